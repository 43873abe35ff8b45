#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace qorvel {

// The locale numbers are read and written in: the default QLocale, which follows
// LC_ALL / LC_NUMERIC / LANG unless QLocale::setDefault chose another.
QLocale numberLocale();

// Reads a text as a finite double under `locale`. Fails (nullopt) on anything that is no
// number: empty or blank texts, group separators, infinities, NaN, and magnitudes a double
// cannot hold. Leading and trailing white space, a sign and an exponent are accepted.
std::optional<double> textToDouble(const QString &text, const QLocale &locale = numberLocale());

// Writes a double with at most 15 significant digits, no group separator and the locale's
// decimal separator; both zeros read "0". The text always reads back through textToDouble.
QString doubleToText(double value, const QLocale &locale = numberLocale());

} // namespace qorvel
