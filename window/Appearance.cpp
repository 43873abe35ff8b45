#include "Appearance.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

namespace qorvel {

void applyAppearance()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Metric-compatible free faces first, then the face every Debian desktop has.
    const QStringList freeSans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), freeSans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), freeSans);
}

} // namespace qorvel
