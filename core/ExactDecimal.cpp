// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExactDecimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>

namespace qorvel {

namespace {

using boost::multiprecision::cpp_int;

// A plain text's significant digits, not yet a number: (-1)^negative · digits · 10^exponent.
struct DecimalText
{
    bool negative = false;
    std::string_view digits;   // first to last nonzero digit, a "." perhaps among them
    std::int64_t count = 0;    // of digits, the "." not counted; 0 for zero
    std::int64_t exponent = 0; // of the last digit
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The exponent's digits, saturated far beyond any limit so that no sum below overflows.
constexpr std::int64_t SaturatedExponent = 1'000'000'000'000'000;

// The same texts as asciiToDouble, without its range.
std::optional<DecimalError> readText(std::string_view text, DecimalText &out)
{
    const char *c = text.data();
    const char *const end = c + text.size();
    DecimalText read;
    if (c != end && (*c == '+' || *c == '-'))
        read.negative = *c++ == '-';
    const char *const mantissa = c;
    const char *point = nullptr;
    bool anyDigit = false;
    for (; c != end; ++c) {
        if (isDigit(*c))
            anyDigit = true;
        else if (*c == '.' && !point)
            point = c;
        else
            break;
    }
    if (!anyDigit)
        return DecimalError::NoNumber;
    const char *const mantissaEnd = c;
    std::int64_t exponent = 0;
    if (c != end && (*c == 'e' || *c == 'E')) {
        ++c;
        const bool negative = c != end && *c == '-';
        if (c != end && (*c == '+' || *c == '-'))
            ++c;
        if (c == end)
            return DecimalError::NoNumber;
        for (; c != end && isDigit(*c); ++c)
            exponent = std::min(exponent * 10 + (*c - '0'), SaturatedExponent);
        if (negative)
            exponent = -exponent;
    }
    if (c != end)
        return DecimalError::NoNumber;

    const auto significant = [](char d) { return d >= '1' && d <= '9'; };
    const char *const first = std::find_if(mantissa, mantissaEnd, significant);
    if (first != mantissaEnd) {
        const char *const last = std::find_if(std::make_reverse_iterator(mantissaEnd),
                                              std::make_reverse_iterator(first), significant)
                                     .base()
                                 - 1;
        if (!point)
            point = mantissaEnd;
        read.digits = std::string_view(first, std::size_t(last - first + 1));
        read.count = std::int64_t(read.digits.size()) - (first < point && point < last ? 1 : 0);
        read.exponent = last < point ? exponent + (point - last - 1) : exponent - (last - point);
        const std::int64_t scientific = read.exponent + read.count - 1;
        if (scientific > ExactExponentLimit || scientific < -ExactExponentLimit)
            return DecimalError::ExponentOutOfRange;
    }
    out = read;
    return std::nullopt;
}

cpp_int wideCoefficient(const DecimalText &text)
{
    // Whole chunks of 18 digits: one wide step per chunk instead of per digit.
    cpp_int value = 0;
    std::int64_t chunk = 0, scale = 1;
    for (const char d : text.digits) {
        if (d == '.')
            continue;
        chunk = chunk * 10 + (d - '0');
        scale *= 10;
        if (scale == 1'000'000'000'000'000'000) {
            value = value * scale + chunk;
            chunk = 0;
            scale = 1;
        }
    }
    if (scale > 1)
        value = value * scale + chunk;
    return text.negative ? cpp_int(-value) : value;
}

int decimalLength(std::int64_t n)
{
    int length = 1;
    for (; n >= 10; n /= 10)
        ++length;
    return length;
}

// Rounds `digits` (no leading zeros) to `count` significant digits, ties to even; returns how
// far the exponent of the last digit moves.
std::int64_t roundTo(std::string &digits, std::int64_t count)
{
    const auto size = std::int64_t(digits.size());
    if (count >= size)
        return 0;
    const char dropped = digits[std::size_t(count)];
    const bool beyondHalf =
        dropped > '5'
        || (dropped == '5'
            && digits.find_first_not_of('0', std::size_t(count) + 1) != std::string::npos);
    const bool tie = dropped == '5' && !beyondHalf;
    digits.resize(std::size_t(count));
    if (beyondHalf || (tie && (digits.back() - '0') % 2 == 1)) {
        auto d = digits.rbegin();
        for (; d != digits.rend() && *d == '9'; ++d)
            *d = '0';
        if (d == digits.rend())
            digits.insert(digits.begin(), '1'); // 99.5 to two digits: 100
        else
            ++*d;
    }
    return size - count;
}

// Writes (-1)^negative · digits · 10^exponent; leading and trailing zeros are dropped here.
void write(bool negative, std::string_view digits, std::int64_t exponent, int significantDigits,
           std::string &out)
{
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos) {
        out.clear(); // not assign("0"): MinGW's GCC 12 at -O3 warns of an overlap there
        out.push_back('0');
        return;
    }
    digits.remove_prefix(digits.find_first_not_of('0'));
    exponent += std::int64_t(digits.size() - last - 1);
    digits = digits.substr(0, last + 1);
    std::string rounded;
    if (significantDigits > 0 && std::int64_t(digits.size()) > significantDigits) {
        rounded.assign(digits);
        exponent += roundTo(rounded, significantDigits);
        const std::size_t kept = rounded.find_last_not_of('0');
        exponent += std::int64_t(rounded.size() - kept - 1);
        rounded.resize(kept + 1);
        digits = rounded;
    }
    const auto count = std::int64_t(digits.size());
    const std::int64_t scientific = exponent + count - 1;

    bool withExponent = false;
    if (significantDigits > 0) {
        withExponent = scientific < -4 || scientific >= significantDigits;
    } else {
        const std::int64_t plainLength =
            scientific >= count - 1 ? scientific + 1
                                    : (scientific >= 0 ? count + 1 : count + 1 - scientific);
        const std::int64_t scientificLength =
            count + (count > 1 ? 1 : 0) + 2 + std::max(2, decimalLength(std::abs(scientific)));
        withExponent = scientificLength < plainLength;
    }

    out.clear();
    if (negative)
        out.push_back('-');
    if (withExponent) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.append(scientific < 0 ? "e-" : "e+");
        if (std::abs(scientific) < 10)
            out.push_back('0');
        char exponent[24];
        out.append(exponent,
                   std::to_chars(exponent, exponent + sizeof exponent, std::abs(scientific)).ptr);
    } else if (scientific >= count - 1) {
        out.append(digits);
        out.append(std::size_t(scientific - count + 1), '0');
    } else if (scientific >= 0) {
        out.append(digits, 0, std::size_t(scientific + 1));
        out.push_back('.');
        out.append(digits, std::size_t(scientific + 1));
    } else {
        out.append("0.");
        out.append(std::size_t(-scientific - 1), '0');
        out.append(digits);
    }
}

// A term or a sum in the wide integers: coefficient · 10^exponent.
struct Wide
{
    cpp_int coefficient;
    std::int64_t exponent = 0;
};

// a + sign·b, exact: the term with the larger exponent is scaled to the other's.
Wide add(Wide a, Wide b, int sign)
{
    if (sign < 0)
        b.coefficient = -b.coefficient;
    if (a.coefficient == 0)
        return b;
    if (b.coefficient == 0)
        return a;
    if (a.exponent < b.exponent)
        std::swap(a, b);
    const auto shift = unsigned(a.exponent - b.exponent);
    a.coefficient *= boost::multiprecision::pow(cpp_int(10), shift);
    return {a.coefficient + b.coefficient, b.exponent};
}

void writeWide(const Wide &value, int significantDigits, std::string &out)
{
    const std::string digits = cpp_int(abs(value.coefficient)).str();
    write(value.coefficient < 0, digits, value.exponent, significantDigits, out);
}

// The component pairs: re = x[k]·y[k] − x[i]·y[i], im = x[k]·y[i] + x[i]·y[k].
struct Step
{
    int component, left, right, otherLeft, otherRight, sign;
};
constexpr Step Steps[ComponentCount] = {
    {0, 0, 0, 2, 2, -1}, {2, 0, 2, 2, 0, +1}, {1, 1, 1, 3, 3, -1}, {3, 1, 3, 3, 1, +1}};

void productWide(const std::array<DecimalText, 8> &texts, int significantDigits,
                 ExactTexts &product, const Step &step)
{
    const auto term = [&](int left, int right) {
        const DecimalText &a = texts[std::size_t(left)];
        const DecimalText &b = texts[std::size_t(ComponentCount + right)];
        return Wide{wideCoefficient(a) * wideCoefficient(b), a.exponent + b.exponent};
    };
    writeWide(add(term(step.left, step.right), term(step.otherLeft, step.otherRight), step.sign),
              significantDigits, product[std::size_t(step.component)]);
}

#ifdef __SIZEOF_INT128__
// The numbers of significant digits that a signed 64-bit integer, and a product of two of them
// in a signed 128-bit one, always hold.
constexpr std::int64_t FastDigits = 18;

std::int64_t smallCoefficient(const DecimalText &text)
{
    std::int64_t value = 0;
    for (const char d : text.digits)
        if (d != '.')
            value = value * 10 + (d - '0');
    return text.negative ? -value : value;
}

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Sums whose magnitude stays below 2^127: one summand below 2^126, the other (a product of two
// 18-digit coefficients) below 10^36.
constexpr UInt128 ScaledLimit = UInt128(1) << 126;

// 10^0 to 10^38, the powers a 128-bit integer holds.
constexpr int Powers = 39;
constexpr std::array<UInt128, Powers> PowersOfTen = [] {
    std::array<UInt128, Powers> powers{};
    UInt128 power = 1;
    for (UInt128 &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(0) - UInt128(v) : UInt128(v); }

// The decimal digits of `m`, zero-padded to `width`, at `out`; returns their end. From two
// 64-bit halves: to_chars has no 128-bit form.
char *digitsOf(UInt128 m, char *out, int width = 1)
{
    constexpr std::uint64_t Half = 10'000'000'000'000'000'000u;
    char buffer[48];
    char *end = buffer;
    if (m >> 64) {
        end = std::to_chars(buffer, buffer + 24, std::uint64_t(m / Half)).ptr;
        char low[24];
        const char *const lowEnd =
            std::to_chars(low, low + sizeof low, std::uint64_t(m % Half)).ptr;
        end = std::fill_n(end, 19 - (lowEnd - low), '0');
        end = std::copy(static_cast<const char *>(low), lowEnd, end);
    } else {
        end = std::to_chars(buffer, buffer + sizeof buffer, std::uint64_t(m)).ptr;
    }
    out = std::fill_n(out, std::max<std::ptrdiff_t>(0, width - (end - buffer)), '0');
    return std::copy(buffer, end, out);
}

void writeSmall(Int128 coefficient, std::int64_t exponent, int significantDigits, std::string &out)
{
    char buffer[48];
    const char *const end = digitsOf(magnitude(coefficient), buffer);
    write(coefficient < 0, std::string_view(buffer, std::size_t(end - buffer)), exponent,
          significantDigits, out);
}

// a·10^shift + b for a and b of different magnitudes whose digits do not overlap (|b| <
// 10^shift), as digits: a's, then b's in the last `shift` places, or, when the signs differ,
// (|a| − 1)'s and 10^shift − |b|'s. Each part is a 128-bit integer; only the text is wide.
void writeApart(Int128 a, std::int64_t shift, Int128 b, std::int64_t exponent,
                int significantDigits, std::string &out)
{
    const UInt128 high = magnitude(a), low = magnitude(b);
    const bool sameSign = (a < 0) == (b < 0);
    // On the stack for the shifts of ordinary tables (a product of 1e-150 and 1e150 is 300).
    char onStack[1024];
    std::string onHeap;
    const std::size_t size = std::size_t(2 * Powers + shift);
    if (size > sizeof onStack)
        onHeap.resize(size);
    char *const digits = size > sizeof onStack ? onHeap.data() : onStack;
    char *end = digitsOf(sameSign ? high : high - 1, digits);
    if (sameSign) {
        end = digitsOf(low, end, int(shift));
    } else if (shift < Powers) {
        end = digitsOf(PowersOfTen[std::size_t(shift)] - low, end, int(shift));
    } else {
        // 10^shift − |b| = 99…9 followed by the 38 digits of 10^38 − |b|.
        end = std::fill_n(end, shift - (Powers - 1), '9');
        end = digitsOf(PowersOfTen[Powers - 1] - low, end, Powers - 1);
    }
    write(a < 0, std::string_view(digits, std::size_t(end - digits)), exponent, significantDigits,
          out);
}

// The pair's sum from 128-bit integers.
void productSmall(const std::array<DecimalText, 8> &texts,
                  const std::array<std::int64_t, 8> &coefficients, int significantDigits,
                  ExactTexts &product, const Step &step)
{
    const auto term = [&](int left, int right, Int128 &coefficient, std::int64_t &exponent) {
        const DecimalText &a = texts[std::size_t(left)];
        const DecimalText &b = texts[std::size_t(ComponentCount + right)];
        coefficient = Int128(coefficients[std::size_t(left)])
                      * coefficients[std::size_t(ComponentCount + right)];
        exponent = a.exponent + b.exponent;
    };
    Int128 a = 0, b = 0;
    std::int64_t aExponent = 0, bExponent = 0;
    term(step.left, step.right, a, aExponent);
    term(step.otherLeft, step.otherRight, b, bExponent);
    if (step.sign < 0)
        b = -b;
    std::string &out = product[std::size_t(step.component)];
    if (a == 0 || b == 0) {
        writeSmall(a + b, a == 0 ? bExponent : aExponent, significantDigits, out);
        return;
    }
    if (aExponent < bExponent) {
        std::swap(a, b);
        std::swap(aExponent, bExponent);
    }
    const std::int64_t shift = aExponent - bExponent;
    if (shift < Powers && magnitude(a) < ScaledLimit / PowersOfTen[std::size_t(shift)]) {
        writeSmall(a * Int128(PowersOfTen[std::size_t(shift)]) + b, bExponent, significantDigits,
                   out);
        return;
    }
    if (shift < Powers && magnitude(b) >= PowersOfTen[std::size_t(shift)]) {
        // The digits overlap: b's above the last `shift` places go to a, which stays small.
        const auto power = Int128(PowersOfTen[std::size_t(shift)]);
        a += b / power;
        b %= power;
        if (a == 0 || b == 0) {
            writeSmall(a + b, a == 0 ? bExponent : aExponent, significantDigits, out);
            return;
        }
    }
    writeApart(a, shift, b, bExponent, significantDigits, out);
}
#endif

std::optional<ExactFailure> read(const DecimalTexts &x, const DecimalTexts &y,
                                 std::array<DecimalText, 8> &texts)
{
    for (int f = 0; f < 2 * ComponentCount; ++f) {
        const std::string_view text =
            f < ComponentCount ? x[std::size_t(f)] : y[std::size_t(f - ComponentCount)];
        if (const auto error = readText(text, texts[std::size_t(f)]))
            return ExactFailure{f, *error};
    }
    return std::nullopt;
}

} // namespace

std::optional<DecimalError> checkDecimal(std::string_view text)
{
    DecimalText read;
    return readText(text, read);
}

std::optional<DecimalError> writeDecimal(std::string_view text, int significantDigits,
                                         std::string &out)
{
    DecimalText read;
    if (const auto error = readText(text, read))
        return error;
    std::string digits;
    digits.reserve(std::size_t(read.count));
    std::copy_if(read.digits.begin(), read.digits.end(), std::back_inserter(digits),
                 [](char d) { return d != '.'; });
    write(read.negative, digits, read.exponent, significantDigits, out);
    return std::nullopt;
}

std::optional<ExactFailure> multiplyExact(const DecimalTexts &x, const DecimalTexts &y,
                                          int significantDigits, ExactTexts &product)
{
#ifdef __SIZEOF_INT128__
    std::array<DecimalText, 8> texts;
    if (const auto failure = read(x, y, texts))
        return failure;
    const bool small = std::all_of(texts.begin(), texts.end(),
                                   [](const DecimalText &t) { return t.count <= FastDigits; });
    if (!small) {
        for (const Step &step : Steps)
            productWide(texts, significantDigits, product, step);
        return std::nullopt;
    }
    std::array<std::int64_t, 8> coefficients;
    std::transform(texts.begin(), texts.end(), coefficients.begin(), smallCoefficient);
    for (const Step &step : Steps)
        productSmall(texts, coefficients, significantDigits, product, step);
    return std::nullopt;
#else
    return multiplyExactWide(x, y, significantDigits, product);
#endif
}

std::optional<ExactFailure> multiplyExactWide(const DecimalTexts &x, const DecimalTexts &y,
                                              int significantDigits, ExactTexts &product)
{
    std::array<DecimalText, 8> texts;
    if (const auto failure = read(x, y, texts))
        return failure;
    for (const Step &step : Steps)
        productWide(texts, significantDigits, product, step);
    return std::nullopt;
}

} // namespace qorvel
