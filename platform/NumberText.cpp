#include "NumberText.h"

#include "PlainDecimal.h"

#include <cmath>

namespace qorvel {

namespace {

// Group separators are refused when reading: «1,500» meant as 1.5 must not become 1500.
constexpr QLocale::NumberOptions noGroupSeparators =
    QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator;

QLocale withoutGroupSeparators(QLocale locale)
{
    if ((locale.numberOptions() & noGroupSeparators) != noGroupSeparators)
        locale.setNumberOptions(locale.numberOptions() | noGroupSeparators);
    return locale;
}

std::optional<double> readFinite(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // QLocale accepts «inf» and «nan»; neither is a number a user can multiply.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString withDecimalPointOf(QString cText, const QLocale &locale)
{
    return cText.replace(u'.', locale.decimalPoint());
}

struct LocaleTraits
{
    // Some locales write exponents («×10^») or signs with bidi marks that QLocale cannot
    // read back; whether a locale does is a property of its symbols, so one probe tells.
    bool readsItsOwnNumbers = true;
    PlainDecimalLocale plain;
};

LocaleTraits traitsFor(const QLocale &locale)
{
    LocaleTraits traits;
    traits.readsItsOwnNumbers = readFinite(locale.toString(-1.5e-300, 'g', 15), locale)
                                && readFinite(locale.toString(1.5e300, 'g', 15), locale);
    traits.plain = plainDecimalLocale(locale);
    return traits;
}

// The locale rarely changes between calls, so the last one's traits are kept.
const LocaleTraits &traitsOf(const QLocale &locale)
{
    thread_local QLocale lastLocale = QLocale::c();
    thread_local LocaleTraits lastTraits = traitsFor(lastLocale);
    if (locale != lastLocale) {
        lastLocale = locale;
        lastTraits = traitsFor(locale);
    }
    return lastTraits;
}

} // namespace

QLocale numberLocale()
{
    const QLocale current;
    if (current != QLocale::system())
        return withoutGroupSeparators(current);
    // The system locale answers every symbol through a locked query, which made most of a
    // product's time; the locale it takes its number symbols from answers directly.
    static const QLocale numeric = [] {
        for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
            if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
                return withoutGroupSeparators(QLocale(name));
        return withoutGroupSeparators(QLocale::c());
    }();
    return numeric;
}

std::optional<double> textToDouble(const QString &text, const QLocale &locale)
{
    const QLocale reading = withoutGroupSeparators(locale);
    if (const LocaleTraits &traits = traitsOf(reading); traits.plain.usable)
        if (const auto value = readPlainDecimal(text, traits.plain))
            return value;
    return readFinite(text, reading);
}

QString doubleToText(double value, const QLocale &locale)
{
    if (value == 0.0)
        return QStringLiteral("0"); // never «-0»

    // 15 digits round the largest doubles up past the range («1.79769313486232E+308»);
    // there the shortest exact form keeps the text readable as a number.
    constexpr double largestSafeFor15Digits = 1.797693134862314e308;
    const int precision =
        std::fabs(value) > largestSafeFor15Digits ? QLocale::FloatingPointShortest : 15;

    const QLocale writing = withoutGroupSeparators(locale);
    const LocaleTraits &traits = traitsOf(writing);
    if (traits.plain.usable && precision == 15)
        return writePlainDecimal(value, traits.plain);
    if (traits.readsItsOwnNumbers)
        return writing.toString(value, 'g', precision);

    // Plain digits with the locale's decimal point read in every locale; the fixed form
    // covers those that reject even a plain exponent.
    const QLocale c = QLocale::c();
    const QString plainExponent = withDecimalPointOf(c.toString(value, 'g', precision), writing);
    if (readFinite(plainExponent, writing))
        return plainExponent;
    return withDecimalPointOf(c.toString(value, 'f', QLocale::FloatingPointShortest), writing);
}

} // namespace qorvel
