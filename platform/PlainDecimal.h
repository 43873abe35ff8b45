#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace qorvel {

// Locales whose numbers are plain ASCII digits with a single-character decimal point, "-",
// "+" and "e"/"E" (English, German, C and most others) are converted with std::from_chars /
// std::to_chars: QLocale's own conversions took most of a product's time. Anything else goes
// to QLocale.
struct PlainDecimalLocale
{
    bool usable = false;
    char16_t decimalPoint = u'.';
    char16_t exponent = u'e';
};

// Whether `locale` qualifies; checked against QLocale's own output on sample values.
PlainDecimalLocale plainDecimalLocale(const QLocale &locale);

// The number, when `text` is a plain decimal that std::from_chars reads whole and in range;
// nullopt means "not decided here", never "no number".
std::optional<double> readPlainDecimal(QStringView text, const PlainDecimalLocale &locale);

// The same text as QLocale::toString(value, 'g', 15) in a usable locale.
QString writePlainDecimal(double value, const PlainDecimalLocale &locale);

} // namespace qorvel
