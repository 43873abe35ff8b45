// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineProduct.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qorvel::cli {

namespace {

constexpr std::string_view FieldNames[FieldCount] = {"X1", "X1~", "Xi", "Xi~",
                                                     "Y1", "Y1~", "Yi", "Yi~"};

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// The plain form in bytes: what asciiToDouble reads exactly as the window's reader does.
bool isPlainNumberByte(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

QString fromUtf8(std::string_view bytes)
{
    // QString drops a byte-order mark at the start; only the input's first one is no text.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(ByteOrderMark))
        return QChar(0xFEFF) + fromUtf8(bytes.substr(ByteOrderMark.size()));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void appendUtf8(const QString &text, std::string &out)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), std::size_t(bytes.size()));
}

// A field quoted for a message: cut to a readable length, control characters escaped.
std::string quoted(std::string_view field)
{
    constexpr int ShownCharacters = 40;
    std::string text = "\"";
    int characters = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if ((c & 0xC0) != 0x80 && ++characters > ShownCharacters) {
            text += "...";
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            constexpr char hex[] = "0123456789abcdef";
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 15];
        } else {
            text += char(c);
        }
    }
    return text + "\"";
}

std::string fieldCountReason(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " field" : " fields") + ", not 8";
}

} // namespace

bool isUtf8(std::string_view bytes)
{
    if (isAscii(bytes))
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

LineProduct::LineProduct(const Options &options)
    : options(options)
    , plain(QLocale::c())
{
    if (!options.locale)
        return;
    const QString point = options.locale->locale().decimalPoint();
    const char c = point.size() == 1 && point[0].unicode() < 0x80 ? char(point[0].unicode()) : 0;
    if (c != 0 && (c == '.' || !isPlainNumberByte(c)))
        asciiDecimalPoint = c;
}

// The common line, eight plain numbers between blanks, in one pass with std::from_chars, as
// asciiToDouble reads them: from_chars takes nothing but the plain form and "inf" or "nan",
// which are not finite. Any other line (a failure included) is left to the full road.
bool LineProduct::answerPlainLine(std::string_view line, std::string &out) const
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const char *p = line.data();
    const char *const end = p + line.size();
    Components x{}, y{};
    for (int f = 0; f < FieldCount; ++f) {
        while (p != end && isBlank(*p))
            ++p;
        if (p != end && *p == '+') {
            ++p; // from_chars takes no plus sign
            if (p != end && (*p == '-' || *p == '+'))
                return false;
        }
        double value = 0;
        const auto [stop, error] = std::from_chars(p, end, value);
        if (error != std::errc{} || (stop != end && !isBlank(*stop)) || !std::isfinite(value))
            return false;
        (f < ComponentCount ? x[f] : y[f - ComponentCount]) = value;
        p = stop;
    }
    while (p != end && isBlank(*p))
        ++p;
    if (p != end)
        return false;
    const Components product = MultiplyComponents(x, y);
    if (firstOutOfRange(product))
        return false;
    for (int k = 0; k < ComponentCount; ++k) {
        if (k > 0)
            out += '\t';
        write(product[k], out);
    }
    return true;
}

std::optional<std::string> LineProduct::answerLine(std::string_view line, std::string &out) const
{
    if (options.mode == EntryMode::Numeric && !options.locale && answerPlainLine(line, out))
        return std::nullopt;
    if (!isUtf8(line))
        return "not UTF-8";
    Fields fields;
    std::size_t count = 0;
    if (options.mode == EntryMode::Numeric) {
        // Any run of blanks separates; blanks at the ends are ignored.
        const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
        std::size_t i = 0;
        for (;;) {
            while (i < line.size() && isBlank(line[i]))
                ++i;
            if (i == line.size())
                break;
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            if (count < FieldCount)
                fields[count] = line.substr(start, i - start);
            ++count;
        }
        if (count == 0)
            return std::nullopt; // a blank line is an empty one
    } else {
        if (line.empty())
            return std::nullopt;
        // Only tabs separate: a formula may hold spaces.
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            if (count < FieldCount)
                fields[count] = line.substr(start, tab - start);
            ++count;
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
    }
    if (count != FieldCount)
        return fieldCountReason(count);
    return multiply(fields, out);
}

std::optional<std::string> LineProduct::answerFields(const Fields &fields, std::string &out) const
{
    for (int f = 0; f < FieldCount; ++f)
        if (!isUtf8(fields[f]))
            return std::string(FieldNames[f]) + " is not UTF-8";
    return multiply(fields, out);
}

std::optional<std::string> LineProduct::multiply(const Fields &fields, std::string &out) const
{
    if (options.mode == EntryMode::Alphabetic) {
        multiplySymbols(fields, out);
        return std::nullopt;
    }
    return multiplyNumbers(fields, out);
}

std::optional<std::string> LineProduct::multiplyNumbers(const Fields &fields,
                                                        std::string &out) const
{
    Components x{}, y{};
    for (int f = 0; f < FieldCount; ++f) {
        const auto value = read(fields[f]);
        if (!value)
            return std::string(FieldNames[f]) + " is no number: " + quoted(fields[f]);
        (f < ComponentCount ? x[f] : y[f - ComponentCount]) = *value;
    }
    const Components product = MultiplyComponents(x, y);
    if (const auto k = firstOutOfRange(product))
        return "the product's component " + ComponentNames[*k].toString().toStdString()
               + " is too large for a double";
    for (int k = 0; k < ComponentCount; ++k) {
        if (k > 0)
            out += '\t';
        write(product[k], out);
    }
    return std::nullopt;
}

void LineProduct::multiplySymbols(const Fields &fields, std::string &out) const
{
    Operand first, second;
    for (int k = 0; k < ComponentCount; ++k) {
        first[k] = fromUtf8(fields[k]);
        second[k] = fromUtf8(fields[ComponentCount + k]);
    }
    const ProductResult product = SymbolicProduct(first, second);
    for (int k = 0; k < ComponentCount; ++k) {
        if (k > 0)
            out += '\t';
        appendUtf8(product[k], out);
    }
}

std::optional<double> LineProduct::read(std::string_view field) const
{
    if (!options.locale) {
        // The plain bytes need no text: the window's reader maps its input to exactly these.
        if (std::all_of(field.begin(), field.end(), isPlainNumberByte))
            return asciiToDouble(field);
        return textToDouble(fromUtf8(field), plain);
    }
    // ASCII digits, signs and "e" or "E" read as themselves in every locale, and a one-byte
    // decimal point as "."; the window's reader takes such a text to the same plain form.
    if (asciiDecimalPoint && field.size() < 64) {
        char number[64];
        bool plainBytes = true;
        for (std::size_t i = 0; i < field.size() && plainBytes; ++i) {
            const char c = field[i];
            plainBytes = c == asciiDecimalPoint || (c != '.' && isPlainNumberByte(c));
            number[i] = c == asciiDecimalPoint ? '.' : c;
        }
        if (plainBytes)
            return asciiToDouble(std::string_view(number, field.size()));
    }
    return textToDouble(fromUtf8(field), *options.locale);
}

void LineProduct::write(double value, std::string &out) const
{
    if (options.locale) {
        appendUtf8(doubleToText(value, *options.locale, options.digits), out);
        return;
    }
    char buffer[AsciiNumberCapacity];
    const char *const end = doubleToAscii(value, options.digits, buffer);
    out.append(buffer, std::size_t(end - buffer));
}

} // namespace qorvel::cli
