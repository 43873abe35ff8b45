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

// What std::to_chars writes for a value of a few decimals (30.25, -12.282) with up to 15
// significant digits, made from the integer it is scaled to: where value·10^d rounds to an
// integer N of up to 15 digits, value lies within 2^-53 of itself of N·10^-d, inside half a
// unit of its 15th digit (5·10^-16 of itself at least), so N·10^-d is value rounded to those
// digits. Rounding a double to a precision costs four times as much. None for other values.
std::optional<char *> fromScaledInteger(double value, int significantDigits,
                                        char (&buffer)[AsciiNumberCapacity])
{
    constexpr int MostDecimals = 6;
    const double magnitude = std::abs(value);
    if (magnitude < 1e-4 || magnitude >= 1e15) // written with an exponent, or too many digits
        return std::nullopt;
    double scale = 1;
    for (int decimals = 0; decimals <= MostDecimals; ++decimals, scale *= 10) {
        const double scaled = magnitude * scale;
        if (scaled >= 1e15)
            return std::nullopt;
        if (scaled != std::trunc(scaled))
            continue;
        char digits[24];
        const auto integer = static_cast<long long>(scaled);
        char *digitsEnd = std::to_chars(digits, digits + sizeof digits, integer).ptr;
        for (; decimals > 0 && digitsEnd[-1] == '0'; --decimals)
            --digitsEnd; // 1.20: a scaled value can be whole where the one before was not
        const int count = int(digitsEnd - digits);
        // Significant digits: leading zeros of a fraction (0.0025) are none.
        if (count > significantDigits)
            return std::nullopt;
        char *out = buffer;
        if (value < 0)
            *out++ = '-';
        if (count <= decimals) { // 0.00dd
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, decimals - count, '0');
            return std::copy(digits, digitsEnd, out);
        }
        out = std::copy(digits, digitsEnd - decimals, out);
        if (decimals > 0) {
            *out++ = '.';
            out = std::copy(digitsEnd - decimals, digitsEnd, out);
        }
        return out;
    }
    return std::nullopt;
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
    if (value == 0.0) { // never «-0»
        buffer[0] = '0';
        return buffer + 1;
    }
    char *const last = buffer + AsciiNumberCapacity;
    if (significantDigits == ShortestDigits)
        return std::to_chars(buffer, last, value).ptr;
    if (significantDigits <= 15)
        if (const auto end = fromScaledInteger(value, significantDigits, buffer))
            return *end;
    char *const end =
        std::to_chars(buffer, last, value, std::chars_format::general, significantDigits).ptr;
    // Fewer digits can round the largest doubles up past the range; these round toward zero.
    if (std::abs(value) > 1e308 && !asciiToDouble(std::string_view(buffer, end)))
        return roundedTowardZero(value, significantDigits, buffer);
    return end;
}

} // namespace qorvel
