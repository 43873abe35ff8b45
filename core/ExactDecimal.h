// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact decimal products, without Qt: each component text read as the exact decimal it writes,
// each product component written as the exact decimal it is. The texts are the plain form of
// core/PlainNumber.h: an optional sign ("+" or "-"), ASCII digits with an optional ".", an
// optional exponent ("e" or "E", an optional sign, digits). Any number of digits.

#include "core/Components.h"
#include "core/PlainNumber.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

// A nonzero component's magnitude may not pass 10^±ExactExponentLimit (its exponent in
// scientific notation): the sum of 1e100000 and 1e-100000 already has 200,001 digits, and beyond
// a line would take seconds and megabytes. A zero may carry any exponent ("0e999999999999").
inline constexpr std::int64_t ExactExponentLimit = 100'000;

enum class DecimalError {
    NoNumber,           // not in the plain form, infinities and NaN included
    ExponentOutOfRange, // beyond ExactExponentLimit
};

// Why `text` is no exact decimal, or none when it is one.
std::optional<DecimalError> checkDecimal(std::string_view text);

// Every significant digit: the shorter of the plain and the scientific notation ("1e+05",
// "1.5e-07": an exponent of at least two digits, with its sign), the plain one when both are as
// long, as doubleToAscii writes with ShortestDigits. Otherwise a count of significant digits
// (1 and more): the exact value rounded to them, ties to even, written as doubleToAscii writes
// with that count (an exponent below 1e-04 and from 1e+<count>). Never trailing zeros after the
// point; zero, negative or not, is "0".
inline constexpr int AllDigits = ShortestDigits;

// `text`'s exact value in that form into `out` (replacing what it held); the error when `text`
// is no exact decimal, `out` left as it was.
std::optional<DecimalError> writeDecimal(std::string_view text, int significantDigits,
                                         std::string &out);

using DecimalTexts = std::array<std::string_view, ComponentCount>;
using ExactTexts = std::array<std::string, ComponentCount>;

// The first text that is no exact decimal: `field` 0 to 3 are x's components, 4 to 7 y's.
struct ExactFailure
{
    int field = 0;
    DecimalError error = DecimalError::NoNumber;
    friend bool operator==(const ExactFailure &, const ExactFailure &) = default;
};

// The exact product of the numbers the texts write, `x` the left factor: for each pair of
// components (1, i) and (1~, i~), re = x1·y1 − xi·yi and im = x1·yi + xi·y1, in exact decimals,
// written into `product` (its strings' storage is reused from line to line). Operands of up to
// 18 significant digits take a 128-bit fast path; the result is the same. On failure `product`
// is left as it was.
std::optional<ExactFailure> multiplyExact(const DecimalTexts &x, const DecimalTexts &y,
                                          int significantDigits, ExactTexts &product);

// The same product without the fast path, so that tests and benchmarks can compare the two.
std::optional<ExactFailure> multiplyExactWide(const DecimalTexts &x, const DecimalTexts &y,
                                              int significantDigits, ExactTexts &product);

} // namespace qorvel
