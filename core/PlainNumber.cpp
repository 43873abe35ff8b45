// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PlainNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace qorvel {

namespace {

// Whether a plain "[-]digits[.digits]e[sign]digits" text that std::from_chars found out of
// range is too small for a double rather than too large: the decimal exponent of its leading
// digit tells.
bool isUnderflow(std::string_view number)
{
    const char *c = number.data();
    const char *const end = c + number.size();
    if (c != end && *c == '-')
        ++c;
    long long integerDigits = 0, index = 0, firstNonZero = -1;
    bool inFraction = false;
    for (; c != end && *c != 'e' && *c != 'E'; ++c) {
        if (*c == '.') {
            inFraction = true;
            continue;
        }
        if (*c != '0' && firstNonZero < 0)
            firstNonZero = index;
        integerDigits += inFraction ? 0 : 1;
        ++index;
    }
    long long exponent = 0;
    if (c != end) {
        ++c;
        const bool negative = c != end && *c == '-';
        if (c != end && (*c == '-' || *c == '+'))
            ++c;
        for (; c != end; ++c)
            exponent = std::min(exponent * 10 + (*c - '0'), 1'000'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    return integerDigits - 1 - firstNonZero + exponent < 0;
}

// A value that `significantDigits` round past the largest double, cut instead: the 17 digits
// that hold any double exactly enough, truncated, without trailing zeros.
char *roundedTowardZero(double value, int significantDigits, char (&buffer)[AsciiNumberCapacity])
{
    char exact[AsciiNumberCapacity];
    const char *const exactEnd = std::to_chars(exact, exact + sizeof exact, value,
                                               std::chars_format::scientific, MaxDigits - 1)
                                     .ptr;
    const std::string_view text(exact, std::size_t(exactEnd - exact));
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find('e');
    std::string_view mantissa = text.substr(0, std::min(exponent, point + significantDigits));
    while (mantissa.ends_with('0'))
        mantissa.remove_suffix(1);
    if (mantissa.ends_with('.'))
        mantissa.remove_suffix(1);
    char *end = std::copy(mantissa.begin(), mantissa.end(), buffer);
    return std::copy(text.begin() + std::ptrdiff_t(exponent), text.end(), end);
}

} // namespace

std::optional<double> asciiToDouble(std::string_view text)
{
    const char *first = text.data();
    const char *const end = first + text.size();
    if (first != end && *first == '+') {
        ++first; // from_chars takes no plus sign
        if (first != end && (*first == '-' || *first == '+'))
            return std::nullopt;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(first, end, value, std::chars_format::general);
    if (stop != end || first == end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range && isUnderflow(std::string_view(first, end)))
        return *first == '-' ? -0.0 : 0.0;
    if (error != std::errc{} || !std::isfinite(value))
        return std::nullopt;
    return value;
}

char *doubleToAscii(double value, int significantDigits, char (&buffer)[AsciiNumberCapacity])
{
    if (value == 0.0)
        value = 0.0; // never «-0»
    char *const last = buffer + AsciiNumberCapacity;
    if (significantDigits == ShortestDigits)
        return std::to_chars(buffer, last, value).ptr;
    char *const end =
        std::to_chars(buffer, last, value, std::chars_format::general, significantDigits).ptr;
    // Fewer digits can round the largest doubles up past the range; these round toward zero.
    if (std::abs(value) > 1e308 && !asciiToDouble(std::string_view(buffer, end)))
        return roundedTowardZero(value, significantDigits, buffer);
    return end;
}

} // namespace qorvel
