// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Components.h"
#include "core/NumberText.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace qorvel {

// The components' names, in the order of core/Components.h.
inline constexpr QStringView ComponentNames[ComponentCount] = {u"1", u"1~", u"i", u"i~"};

enum class EntryMode { Numeric, Alphabetic };

// The four component texts of one operand, exactly as typed: not trimmed, possibly empty.
using Operand = std::array<QString, ComponentCount>;

// The four component texts of a product; there is never a partial one.
using ProductResult = std::array<QString, ComponentCount>;

// A complete product: its texts and, for a numeric product, the doubles they were written from.
struct Product
{
    ProductResult texts;
    std::optional<Components> values; // none for a product of symbols

    friend bool operator==(const Product &, const Product &) = default;
};

// Why the numeric rule refused, and where: the first operand component (x0 to x3, then y0 to
// y3) that is no finite number, or else the first product component that leaves the range of a
// double.
struct ProductFailure
{
    enum class Cause { NoNumber, OutOfRange };
    Cause cause = Cause::NoNumber;
    int operand = 0;   // NoNumber: 0 for the first operand, 1 for the second
    int component = 0; // of that operand, or of the product

    static ProductFailure noNumber(int operand, int component)
    {
        return {Cause::NoNumber, operand, component};
    }
    static ProductFailure outOfRange(int component) { return {Cause::OutOfRange, 0, component}; }

    friend bool operator==(const ProductFailure &, const ProductFailure &) = default;
};

using ProductOutcome = std::variant<Product, ProductFailure>;

// The text the clearing buttons write, and the only text the symbolic rule counts as zero.
inline QString zeroText() { return QStringLiteral("0"); }

// Dispatches on the mode; `first` is always the left factor. `numbers` is the format numeric
// texts are read and written in; the symbolic rule does not use it.
ProductOutcome MultiplyOperands(EntryMode mode, const Operand &first, const Operand &second,
                                const NumberFormat &numbers);

// The first component of MultiplyComponents' product that left the range of a double: the one
// check of the range, so every caller refuses the same products.
std::optional<int> firstOutOfRange(const Components &product);

// Reads the texts as numbers in `numbers`' format and gives the product's texts with its doubles.
// Fails when a text is no finite number or a product, difference or sum leaves the range of a
// double.
ProductOutcome NumericProduct(const Operand &first, const Operand &second,
                              const NumberFormat &numbers);

// The eight texts (the first operand's, then the second's) in the plain form, as the numeric
// rule reads them in `numbers`' format: what the exact product multiplies. None when a text is no
// number there, or is beyond the exact product's range (core/ExactDecimal.h).
using PlainOperands = std::array<std::string, 2 * ComponentCount>;
std::optional<PlainOperands> plainOperands(const Operand &first, const Operand &second,
                                           const NumberFormat &numbers);

// The exact product of those texts, every digit, in the plain form ("-", ".", "e").
ProductResult ExactProduct(const PlainOperands &operands);

// Builds each component as a formula of the symbols, leaving out terms with a "0" factor.
// Never fails.
ProductResult SymbolicProduct(const Operand &first, const Operand &second);

// The same rule as the pieces of each formula, for writers that join texts of their own (bytes
// straight from a long input, say): each piece an operand text, 0–3 the left factor's and 4–7
// the right's, or one of the texts below.
enum FormulaText : signed char { MinusText = -1, PlusText = -2, ZeroText = -3 };
struct Formula
{
    std::array<signed char, 5> pieces{};
    int count = 0;
};
// `isZero[f]`: whether operand text f is exactly "0".
std::array<Formula, ComponentCount> SymbolicFormulas(
    const std::array<bool, 2 * ComponentCount> &isZero);
// What the joining texts are: " - ", " + " and "0".
QStringView formulaText(FormulaText text);

} // namespace qorvel
