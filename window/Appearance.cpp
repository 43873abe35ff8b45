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
    // The window's font for the whole application, so no second default face is loaded.
    QApplication::setFont(controlFont(FontKind::Window));
}

QFont controlFont(FontKind kind)
{
    const bool link = kind == FontKind::Link;
    QFont font(link ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kind == FontKind::Product || link ? 9.75 : 8.25);
    font.setBold(kind == FontKind::ComponentLabel);
    font.setUnderline(link);
    return font;
}

} // namespace qorvel
