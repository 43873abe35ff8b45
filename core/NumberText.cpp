#include "core/NumberText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

// Qt writes these next to signs in right-to-left locales (never inside an exponent symbol).
bool isBidiMark(char32_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

QString withoutBidiMarks(const QString &text)
{
    QString bare;
    for (char32_t c : text.toUcs4())
        if (!isBidiMark(c))
            bare.append(QString::fromUcs4(&c, 1));
    return bare;
}

QString withAsciiDigits(const QString &text, char32_t zeroDigit)
{
    QString ascii;
    for (char32_t c : text.toUcs4()) {
        if (c >= zeroDigit && c <= zeroDigit + 9)
            c = U'0' + (c - zeroDigit);
        ascii.append(QString::fromUcs4(&c, 1));
    }
    return ascii;
}

// The code point at `i`, and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

using AsciiNumber = QVarLengthArray<char, 64>;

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

NumberFormat::NumberFormat(const QLocale &locale)
    : source(locale)
    , decimalPoint(locale.decimalPoint())
    , negativeSign(locale.negativeSign())
    , positiveSign(locale.positiveSign())
    , exponential(locale.exponential())
{
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    zeroDigit = zero.size() == 1 ? char32_t(zero.front()) : U'0';
    for (char32_t d = 0; d < 10; ++d) {
        const char32_t digit = zeroDigit + d;
        digits[d] = QString::fromUcs4(&digit, 1);
    }

    negativeRead = withoutBidiMarks(negativeSign);
    positiveRead = withoutBidiMarks(positiveSign);
    const QString ownExponent = withoutBidiMarks(exponential);
    exponentsRead = {ownExponent, withAsciiDigits(ownExponent, zeroDigit), u"e"_s, u"E"_s};
    exponentsRead.removeDuplicates();
    exponentsRead.removeAll(QString());
    std::sort(exponentsRead.begin(), exponentsRead.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

const NumberFormat &NumberFormat::system()
{
    static const NumberFormat format(QLocale::system());
    return format;
}

std::optional<double> textToDouble(QStringView text, const NumberFormat &format)
{
    // Blanks and marks around the number, in any mix, as other programs write them.
    const auto isPadding = [](char32_t c) { return QChar::isSpace(c) || isBidiMark(c); };
    while (!text.isEmpty() && isPadding(text.front().unicode()))
        text = text.sliced(1);
    while (!text.isEmpty() && isPadding(text.back().unicode()))
        text.chop(1);

    AsciiNumber number;
    number.reserve(text.size());
    // A mark inside the number is taken only next to a sign, where locales write them. Between
    // digits or by the decimal point it would reorder what the box shows («12‏.‏34» shows
    // «34.12»), so the text would read as a number other than the one on the screen.
    bool marksPending = false;      // marks since the last symbol
    bool marksMustMeetSign = false; // pending marks follow something other than a sign
    const auto isSign = [](char c) { return c == '-' || c == '+'; };
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        if (isBidiMark(c)) {
            if (!marksPending)
                marksMustMeetSign = number.isEmpty() || !isSign(number.back());
            marksPending = true;
            i += units;
            continue;
        }
        const qsizetype before = number.size();
        if (c >= U'0' && c <= U'9') {
            number.append(char(c));
            i += units;
        } else if (c >= format.zeroDigit && c <= format.zeroDigit + 9) {
            number.append(char('0' + (c - format.zeroDigit)));
            i += units;
        } else {
            const QStringView rest = text.sliced(i);
            const auto matches = [&](QStringView symbol) {
                if (symbol.isEmpty() || !rest.startsWith(symbol))
                    return false;
                i += symbol.size();
                return true;
            };
            if (matches(format.decimalPoint)) {
                number.append('.');
            } else if (std::any_of(format.exponentsRead.cbegin(), format.exponentsRead.cend(),
                                   matches)) {
                number.append('e');
            } else if (matches(format.negativeRead) || matches(u"-") || matches(u"\u2212")) {
                number.append('-');
            } else if (matches(format.positiveRead) || matches(u"+")) {
                number.append('+');
            } else {
                return std::nullopt; // a group separator, a blank inside, any other character
            }
        }
        if (marksPending && marksMustMeetSign && !isSign(number[before]))
            return std::nullopt;
        marksPending = false;
    }

    return asciiToDouble(std::string_view(number.cbegin(), std::size_t(number.size())));
}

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

QString doubleToText(double value, const NumberFormat &format, int significantDigits)
{
    char buffer[AsciiNumberCapacity];
    const char *const end = doubleToAscii(value, significantDigits, buffer);

    QString text;
    text.reserve(2 * (end - buffer));
    for (const char *c = buffer; c != end; ++c) {
        switch (*c) {
        case '-':
            text.append(format.negativeSign);
            break;
        case '+':
            text.append(format.positiveSign);
            break;
        case '.':
            text.append(format.decimalPoint);
            break;
        case 'e':
            text.append(format.exponential);
            break;
        default:
            text.append(format.digits[*c - '0']);
        }
    }
    return text;
}

qsizetype exponentIndex(QStringView text, const NumberFormat &format)
{
    if (format.exponential.isEmpty() || !textToDouble(text, format))
        return -1;
    return text.lastIndexOf(format.exponential);
}

} // namespace qorvel
