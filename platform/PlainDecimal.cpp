/*
 * Converts doubles to and from text through std::from_chars and std::to_chars, for locales that
 * differ from plain ASCII notation only in decimal point and exponent letter. plainDecimalLocale
 * comes first: it collects those two characters and tries both converters on samples. The
 * converters never look at usable, so their caller has to.
 */
#include "PlainDecimal.h"

#include <charconv>
#include <cmath>

namespace qorvel {

namespace {

// Ample for writing: 15 digits with sign, point and an exponent such as e-308 take 22 characters.
constexpr int MaxPlainLength = 64;

bool isSingle(const QString &symbol, std::initializer_list<char16_t> allowed)
{
    if (symbol.size() != 1)
        return false;
    for (char16_t c : allowed)
        if (symbol.front() == QChar(c))
            return true;
    return false;
}

} // namespace

std::optional<double> readPlainDecimal(QStringView text, const PlainDecimalLocale &locale)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    if (end == begin || end - begin > MaxPlainLength)
        return std::nullopt;

    char buffer[MaxPlainLength] = {};
    int length = 0;
    // Rewrites the text in from_chars' notation: with a decimal comma "1,5" becomes "1.5", while
    // "1.5" is left undecided.
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'e' || c == u'E')
            buffer[length++] = char(c);
        else if (c == locale.decimalPoint)
            buffer[length++] = '.';
        else
            return std::nullopt; // a group separator, a blank inside, any other character
    }
    const char *first = buffer;
    if (*first == '+') {
        ++first; // from_chars takes no plus sign
        // Without this check "+-5" would lose its plus and be read as -5.
        if (first == buffer + length || *first == '-' || *first == '+')
            return std::nullopt;
    }
    double value = 0;
    const auto [stop, error] =
        std::from_chars(first, buffer + length, value, std::chars_format::general);
    // Stopping early counts as failure: "1-2" parses as 1 and leaves "-2". "1e999" fails as out of
    // range.
    if (error != std::errc{} || stop != buffer + length || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString writePlainDecimal(double value, const PlainDecimalLocale &locale)
{
    char buffer[MaxPlainLength];
    const auto [end, error] =
        std::to_chars(buffer, buffer + MaxPlainLength, value, std::chars_format::general, 15);
    if (error != std::errc{})
        return {};
    QString text(end - buffer, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *c = buffer; c != end; ++c, ++out)
        *out = *c == '.' ? QChar(locale.decimalPoint) : *c == 'e' ? QChar(locale.exponent) : QLatin1Char(*c);
    return text;
}

PlainDecimalLocale plainDecimalLocale(const QLocale &locale)
{
    PlainDecimalLocale plain;
    // One mismatch returns the defaults, with usable still false.
    if (locale.zeroDigit() != QStringLiteral("0") || !isSingle(locale.negativeSign(), {u'-'})
        || !isSingle(locale.positiveSign(), {u'+'}) || !isSingle(locale.decimalPoint(), {u'.', u','})
        || !isSingle(locale.exponential(), {u'e', u'E'}))
        return plain;
    plain.decimalPoint = locale.decimalPoint().front().unicode();
    plain.exponent = locale.exponential().front().unicode();

    // Both conversions must agree with QLocale's for the locale to qualify.
    for (double sample : {-1.5e-300, 0.25, 1e15, 123456.789, -0.001, 1e-5, 5e-324, 0.1 * 3}) {
        const QString expected = locale.toString(sample, 'g', 15);
        plain.usable = true;
        // Reading is compared with QLocale's reading of the same text, not with the sample,
        // because 15 digits can lose bits: 0.1 * 3 is written "0.3", which reads back as a
        // slightly different double.
        if (writePlainDecimal(sample, plain) != expected
            || readPlainDecimal(expected, plain) != std::optional<double>(locale.toDouble(expected))) {
            plain.usable = false;
            break;
        }
    }
    return plain;
}

} // namespace qorvel
