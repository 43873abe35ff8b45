// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Options.h"

#include "core/ExactDecimal.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qorvel::cli {

using Fields = std::array<std::string_view, FieldCount>;

// The operand components' names in messages, X1 … Yi~.
inline constexpr std::string_view FieldNames[FieldCount] = {"X1", "X1~", "Xi", "Xi~",
                                                            "Y1", "Y1~", "Yi", "Yi~"};

// A product's four components as pieces of text to be joined: a number's one text, or a
// formula's operand texts and joiners. The pieces may point into the operand texts.
struct ProductPieces
{
    std::array<std::array<std::string_view, 5>, ComponentCount> pieces;
    std::array<int, ComponentCount> counts{};
    bool numbers = true; // JSON numbers, not strings
    // Doubles to be written in the plain form, in place of the pieces.
    bool doubles = false;
    Components values{};
    ExactTexts texts; // a locale's or an exact form
};

// One product from eight UTF-8 texts, read as the options say.
class LineProduct
{
public:
    // `plainOutput`: numbers written in the plain form whatever the locale (for JSON).
    LineProduct(const Options &options, bool plainOutput);

    // The product of the eight fields into `out`; on failure, why, naming the component.
    std::optional<std::string> multiply(const Fields &fields, ProductPieces &out) const;

private:
    std::optional<std::string> multiplyNumbers(const Fields &fields, ProductPieces &out) const;
    std::optional<std::string> multiplyExactly(const Fields &fields, ProductPieces &out) const;
    void multiplySymbols(const Fields &fields, ProductPieces &out) const;
    std::optional<double> read(std::string_view field) const;
    std::string whyNoNumber(int f, std::string_view field) const;
    void write(double value, int k, ProductPieces &out) const;

    const Options &options;
    const bool plainOutput;
    const NumberFormat plain;
    // The locale's decimal point where it is one ASCII byte that means nothing else.
    char asciiDecimalPoint = 0;
};

// Whether `bytes` are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

} // namespace qorvel::cli
