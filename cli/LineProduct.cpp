// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineProduct.h"

#include "Messages.h"

#include "core/ExactDecimal.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace qorvel::cli {

namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// The plain form in bytes: what asciiToDouble reads exactly as the window's reader does.
bool isPlainNumberByte(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

bool isBlank(std::string_view field)
{
    return field.find_first_not_of(" \t") == std::string_view::npos;
}

QString fromUtf8(std::string_view bytes)
{
    // QString drops a byte-order mark at the start; only the input's first one is no text.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(ByteOrderMark))
        return QChar(0xFEFF) + fromUtf8(bytes.substr(ByteOrderMark.size()));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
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

LineProduct::LineProduct(const Options &options, bool plainOutput)
    : options(options)
    , plainOutput(plainOutput)
    , plain(QLocale::c())
{
    if (!options.locale)
        return;
    const QString point = options.locale->locale().decimalPoint();
    const char c = point.size() == 1 && point[0].unicode() < 0x80 ? char(point[0].unicode()) : 0;
    if (c != 0 && (c == '.' || !isPlainNumberByte(c)))
        asciiDecimalPoint = c;
}

std::optional<std::string> LineProduct::multiply(const Fields &fields, ProductPieces &out) const
{
    if (options.mode == EntryMode::Alphabetic) {
        multiplySymbols(fields, out);
        return std::nullopt;
    }
    if (options.exact)
        return multiplyExactly(fields, out);
    return multiplyNumbers(fields, out);
}

std::optional<std::string> LineProduct::multiplyExactly(const Fields &fields,
                                                        ProductPieces &out) const
{
    const auto trimmed = [](std::string_view text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos
                   ? text.substr(0, 0)
                   : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    // Plain bytes as they are; in a locale's form ASCII digits, signs and "e" with a one-byte
    // decimal point as the reader for doubles takes them; any other text through the window's
    // reader, reduced to the plain form.
    std::array<std::string, FieldCount> mapped;
    const auto plainText = [&](int f) {
        const std::string_view field = trimmed(fields[std::size_t(f)]);
        std::string &text = mapped[std::size_t(f)];
        const bool plainBytes = std::all_of(field.begin(), field.end(), [&](char c) {
            return options.locale ? c == asciiDecimalPoint || (c != '.' && isPlainNumberByte(c))
                                  : isPlainNumberByte(c);
        });
        if (plainBytes && (!options.locale || asciiDecimalPoint)) {
            if (!options.locale)
                return field;
            for (const char c : field)
                text += c == asciiDecimalPoint ? '.' : c;
            return std::string_view(text);
        }
        const auto reduced =
            isUtf8(field) ? textToPlainNumber(fromUtf8(field), options.locale.value_or(plain))
                          : std::nullopt;
        text = reduced.value_or("?"); // "?" is no number: the failure names the field
        return std::string_view(text);
    };
    DecimalTexts x, y;
    const auto text = [&](int f) -> std::string_view & {
        return f < ComponentCount ? x[std::size_t(f)] : y[std::size_t(f - ComponentCount)];
    };
    // Plain fields go to the kernel as they are; only a field it refuses is reduced, once.
    std::array<bool, FieldCount> reduced{};
    for (int f = 0; f < FieldCount; ++f) {
        reduced[std::size_t(f)] = options.locale.has_value();
        text(f) = options.locale ? plainText(f) : trimmed(fields[std::size_t(f)]);
    }
    std::optional<ExactFailure> failure;
    while ((failure = multiplyExact(x, y, options.digits, out.texts))
           && !reduced[std::size_t(failure->field)]) {
        reduced[std::size_t(failure->field)] = true;
        text(failure->field) = plainText(failure->field);
    }
    if (failure) {
        const std::string_view field = fields[std::size_t(failure->field)];
        const std::string name(FieldNames[failure->field]);
        if (isBlank(field))
            return name + " is empty";
        if (failure->error == DecimalError::ExponentOutOfRange)
            return name + " is out of range for --exact (beyond 1e+100000): " + quoted(field);
        return name + " is no number: " + quoted(field);
    }
    out.numbers = true;
    out.doubles = false;
    for (int k = 0; k < ComponentCount; ++k) {
        const auto slot = std::size_t(k);
        out.counts[slot] = 1;
        if (options.locale && !plainOutput) {
            const QByteArray text = inLocaleSymbols(out.texts[slot], *options.locale).toUtf8();
            out.texts[slot].assign(text.constData(), std::size_t(text.size()));
        }
        out.pieces[slot][0] = out.texts[slot];
    }
    return std::nullopt;
}

std::optional<std::string> LineProduct::multiplyNumbers(const Fields &fields,
                                                        ProductPieces &out) const
{
    Components x{}, y{};
    for (int f = 0; f < FieldCount; ++f) {
        // The common field, a plain number, read at once (see read()).
        auto value = options.locale ? std::nullopt : asciiToDouble(fields[std::size_t(f)]);
        if (!value)
            value = read(fields[std::size_t(f)]);
        if (!value)
            return whyNoNumber(f, fields[std::size_t(f)]);
        (f < ComponentCount ? x[std::size_t(f)] : y[std::size_t(f - ComponentCount)]) = *value;
    }
    const Components product = MultiplyComponents(x, y);
    if (const auto k = firstOutOfRange(product))
        return "the product's component " + ComponentNames[*k].toString().toStdString()
               + " is too large for a double";
    out.numbers = true;
    out.doubles = !options.locale || plainOutput;
    if (out.doubles)
        out.values = product;
    else
        for (int k = 0; k < ComponentCount; ++k)
            write(product[std::size_t(k)], k, out);
    return std::nullopt;
}

std::string LineProduct::whyNoNumber(int f, std::string_view field) const
{
    const std::string name(FieldNames[f]);
    if (isBlank(field))
        return name + " is empty";
    if (!isUtf8(field))
        return name + " is not UTF-8";
    // A number the reader takes but a double cannot hold. Plain bytes are their own plain form:
    // checked where they stand, so a long field is never copied into a text.
    const bool plainBytes =
        !options.locale && std::all_of(field.begin(), field.end(), isPlainNumberByte);
    if (plainBytes ? checkDecimal(field) != DecimalError::NoNumber
                   : textToPlainNumber(fromUtf8(field), options.locale.value_or(plain)).has_value())
        return name + " is out of range: " + quoted(field);
    std::string why = name + " is no number: " + quoted(field);
    if (!options.locale && field.find(',') != std::string_view::npos) {
        std::string withPoint(field);
        std::replace(withPoint.begin(), withPoint.end(), ',', '.');
        if (read(withPoint))
            why += " (for a decimal comma use --locale)";
    }
    return why;
}

void LineProduct::multiplySymbols(const Fields &fields, ProductPieces &out) const
{
    std::array<bool, FieldCount> isZero;
    for (int f = 0; f < FieldCount; ++f)
        isZero[std::size_t(f)] = fields[std::size_t(f)] == "0";
    const auto formulas = SymbolicFormulas(isZero);
    out.numbers = false;
    out.doubles = false;
    for (int k = 0; k < ComponentCount; ++k) {
        const Formula &formula = formulas[std::size_t(k)];
        out.counts[std::size_t(k)] = formula.count;
        for (int i = 0; i < formula.count; ++i) {
            const signed char piece = formula.pieces[std::size_t(i)];
            out.pieces[std::size_t(k)][std::size_t(i)] = piece >= 0 ? fields[std::size_t(piece)]
                                                                    : (piece == MinusText  ? " - "
                                                                       : piece == PlusText ? " + "
                                                                                           : "0");
        }
    }
}

std::optional<double> LineProduct::read(std::string_view field) const
{
    if (!options.locale) {
        // The plain bytes need no text: the window's reader maps its input to exactly these.
        // What asciiToDouble takes is in the plain form, so the common field is read at once.
        if (const auto value = asciiToDouble(field))
            return value;
        if (std::all_of(field.begin(), field.end(), isPlainNumberByte))
            return std::nullopt;
        if (!isUtf8(field))
            return std::nullopt;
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
    if (!isUtf8(field))
        return std::nullopt;
    return textToDouble(fromUtf8(field), *options.locale);
}

void LineProduct::write(double value, int k, ProductPieces &out) const
{
    const auto slot = std::size_t(k);
    out.counts[slot] = 1;
    const QByteArray text = doubleToText(value, *options.locale, options.digits).toUtf8();
    out.texts[slot].assign(text.constData(), std::size_t(text.size()));
    out.pieces[slot][0] = out.texts[slot];
}

} // namespace qorvel::cli
