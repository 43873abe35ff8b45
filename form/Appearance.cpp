#include "form/Appearance.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleFactory>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

// Fusion's group-box frame image with its inside cleared: Fusion stretches the image, which
// darkens everything inside the frame line a little, so a frame would not show the colour the
// window gives it. The line itself stays as Fusion draws it.
QPixmap groupBoxOutline()
{
    QImage image(u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"_s);
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y); qGray(pixel) == 0 && qAlpha(pixel) <= 10)
                image.setPixel(x, y, qRgba(0, 0, 0, 0)); // the shade inside the line
    return QPixmap::fromImage(image);
}

// Fusion, with a check box indicator that is never taller than its check box (the window's
// "0/1" box is 13 pixels high, Fusion's indicator 14), and group box frames that keep their
// colour inside the frame line, drawn in bands.
class WindowStyle final : public QProxyStyle
{
public:
    WindowStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
        , outline(groupBoxOutline())
    {}

    // Over about 96 device rows Qt's raster engine splits a stretched image across a pool of
    // threads, four of them started for Frame4 alone. Drawn in bands of fewer rows, the same
    // pixels come from the GUI thread.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox || outline.isNull()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const int band = qMax(1, int(16 / ratio));
        for (int top = option->rect.top(); top <= option->rect.bottom(); top += band) {
            painter->save();
            painter->setClipRect(QRect(option->rect.left(), top, option->rect.width(), band),
                                 Qt::IntersectClip);
            drawGroupBoxFrame(option, painter, widget);
            painter->restore();
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget && (metric == PM_IndicatorHeight || metric == PM_IndicatorWidth))
            return qMin(value, widget->height());
        return value;
    }

private:
    // Where Fusion puts the frame line: below the title, or near the top without one.
    void drawGroupBoxFrame(const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
    {
        constexpr int FusionTopMargin = 3;
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        const bool titled = !box || box->isCheckable() || !box->title().isEmpty();
        const int top = titled ? qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                      option->fontMetrics.height())
                                     + FusionTopMargin
                               : FusionTopMargin;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          outline);
    }

    const QPixmap outline;
};

// Fusion's light palette, as it is with no desktop theme. Written out because under a dark
// desktop theme Fusion's standardPalette() is the theme's dark one.
QPalette lightPalette()
{
    struct Entry
    {
        QPalette::ColorRole role;
        QRgb active, disabled; // inactive is the same as active
    };
    // clang-format off
    static constexpr Entry entries[] = {
        {QPalette::WindowText,      0xFF000000, 0xFFBEBEBE},
        {QPalette::Button,          0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Light,           0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Midlight,        0xFFCACACA, 0xFFCACACA},
        {QPalette::Dark,            0xFF9F9F9F, 0xFFBEBEBE},
        {QPalette::Mid,             0xFFB8B8B8, 0xFFB8B8B8},
        {QPalette::Text,            0xFF000000, 0xFFBEBEBE},
        {QPalette::BrightText,      0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::ButtonText,      0xFF000000, 0xFFBEBEBE},
        {QPalette::Base,            0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::Window,          0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Shadow,          0xFF767676, 0xFFB1B1B1},
        {QPalette::Highlight,       0xFF308CC6, 0xFF919191},
        {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Link,            0xFF0000FF, 0xFF0000FF},
        {QPalette::LinkVisited,     0xFFFF00FF, 0xFFFF00FF},
        {QPalette::AlternateBase,   0xFFF7F7F7, 0xFFF7F7F7},
        {QPalette::NoRole,          0xFF000000, 0xFF000000},
        {QPalette::ToolTipBase,     0xFFFFFFDC, 0xFFFFFFDC},
        {QPalette::ToolTipText,     0xFF000000, 0xFF000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    // clang-format on
    QPalette palette;
    for (const Entry &entry : entries) {
        const QColor active = QColor::fromRgba(entry.active);
        palette.setColor(QPalette::Active, entry.role, active);
        palette.setColor(QPalette::Inactive, entry.role, active);
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.disabled));
    }
    return palette;
}

// Some platform themes (qt6ct) set their own font and palette once the event loop runs; the
// window's font and light palette are put back, so message boxes, menus and tooltips keep them.
class KeepAppearance final : public QObject
{
public:
    KeepAppearance(const QFont &font, const QPalette &palette, QObject *parent)
        : QObject(parent)
        , font(font)
        , palette(palette)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance()) {
            if (event->type() == QEvent::ApplicationFontChange && QApplication::font() != font)
                QApplication::setFont(font);
            if (event->type() == QEvent::ApplicationPaletteChange
                && QApplication::palette() != palette)
                QApplication::setPalette(palette);
        }
        return false;
    }

private:
    const QFont font;
    const QPalette palette;
};

} // namespace

void applyAppearance(const QFont &font)
{
    QApplication::setStyle(new WindowStyle);
    const QPalette palette = lightPalette();
    QApplication::setPalette(palette);
    // Metric-compatible free faces first, then the face every Debian desktop has.
    const QStringList freeSans{u"Liberation Sans"_s, u"DejaVu Sans"_s};
    QFont::insertSubstitutions(u"MS Sans Serif"_s, freeSans);
    QFont::insertSubstitutions(u"Arial"_s, freeSans);
    // The window's font for the whole application, message boxes included: no desktop font
    // reaches it, and no second default face is loaded.
    QApplication::setFont(font);
    QCoreApplication::instance()->installEventFilter(
        new KeepAppearance(font, palette, QCoreApplication::instance()));
}

} // namespace qorvel
