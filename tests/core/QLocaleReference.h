// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <cmath>
#include <optional>

// What Qt's own reader makes of a text, as the program's reader must at least accept it:
// group separators refused, infinities and NaN are no numbers.
inline std::optional<double> qlocaleReading(const QString &text, QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
