// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/FormDescription.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace qorvel {

namespace {

// The face itself where it is installed, else its first installed substitute: asked for by
// name, a missing face costs a failed lookup and a list of fallbacks of its own at start.
QString lookUpInstalledFamily(const QString &family)
{
    static const QStringList installed = QFontDatabase::families();
    const auto named = [](const QString &face) {
        const auto found =
            std::find_if(installed.begin(), installed.end(), [&](const QString &name) {
                return name.compare(face, Qt::CaseInsensitive) == 0;
            });
        return found == installed.end() ? QString() : *found;
    };
    if (const QString face = named(family); !face.isEmpty())
        return face;
    for (const QString &substitute : QFont::substitutes(family))
        if (const QString face = named(substitute); !face.isEmpty())
            return face;
    return family;
}

// Every control asks for one of a few families: each is looked up in the whole list once.
QString installedFamily(const QString &family)
{
    static QHash<QString, QString> found;
    const auto known = found.constFind(family);
    if (known != found.cend())
        return *known;
    return *found.insert(family, lookUpInstalledFamily(family));
}

} // namespace

QFont fontOf(const FontSpec &spec)
{
    QFont font(installedFamily(spec.family.toString()));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    if (spec.unshaped)
        font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace qorvel
