// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Options.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qorvel::cli {

using Fields = std::array<std::string_view, FieldCount>;

// One product from eight UTF-8 texts, read and written as the options say.
class LineProduct
{
public:
    explicit LineProduct(const Options &options);

    // Appends the product of one input line (without its line end) to `out`, the four
    // components tab separated, without a line end. On failure appends nothing and returns why.
    std::optional<std::string> answerLine(std::string_view line, std::string &out) const;

    // The same for eight fields, named X1 … Yi~ in the reason.
    std::optional<std::string> answerFields(const Fields &fields, std::string &out) const;

private:
    bool answerPlainLine(std::string_view line, std::string &out) const;
    std::optional<std::string> multiply(const Fields &fields, std::string &out) const;
    std::optional<std::string> multiplyNumbers(const Fields &fields, std::string &out) const;
    void multiplySymbols(const Fields &fields, std::string &out) const;
    std::optional<double> read(std::string_view field) const;
    void write(double value, std::string &out) const;

    const Options &options;
    const NumberFormat plain;
    // The locale's decimal point where it is one ASCII byte that means nothing else.
    char asciiDecimalPoint = 0;
};

// Whether `bytes` are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

} // namespace qorvel::cli
