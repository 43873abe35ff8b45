// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Components.h"
#include "core/NumberText.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace qorvel {

// The components' names, in the order of core/Components.h.
inline constexpr QStringView ComponentNames[ComponentCount] = {u"1", u"1~", u"i", u"i~"};

enum class EntryMode { Numeric, Alphabetic };

// The four component texts of one operand, exactly as typed: not trimmed, possibly empty.
using Operand = std::array<QString, ComponentCount>;

// The four component texts of a product; there is never a partial one.
using ProductResult = std::array<QString, ComponentCount>;

// The core's only failure; it carries nothing, since every cause gets the same message.
struct ProductFailure
{
    friend bool operator==(ProductFailure, ProductFailure) = default;
};

using ProductOutcome = std::variant<ProductResult, ProductFailure>;

// The text the clearing buttons write, and the only text the symbolic rule counts as zero.
inline QString zeroText() { return QStringLiteral("0"); }

// Dispatches on the mode; `first` is always the left factor. `numbers` is the format numeric
// texts are read and written in; the symbolic rule does not use it.
ProductOutcome MultiplyOperands(EntryMode mode, const Operand &first, const Operand &second,
                                const NumberFormat &numbers);

// NumericProduct's values before they become texts: none when a text is no finite number or a
// component leaves the range of a double.
std::optional<Components> NumericProductValues(const Operand &first, const Operand &second,
                                               const NumberFormat &numbers);

// Reads the texts as numbers in `numbers`' format. Fails when a text is no finite number or a
// product, difference or sum leaves the range of a double.
ProductOutcome NumericProduct(const Operand &first, const Operand &second,
                              const NumberFormat &numbers);

// Builds each component as a formula of the symbols, leaving out terms with a "0" factor.
// Never fails.
ProductResult SymbolicProduct(const Operand &first, const Operand &second);

} // namespace qorvel
