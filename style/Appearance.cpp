// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/Appearance.h"

#include "style/Contrast.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFocusFrame>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

// Fusion's group-box frame image with its inside cleared: Fusion stretches the image, which
// darkens everything inside the frame line a little, so a frame would not show the colour the
// window gives it. The line itself stays as Fusion draws it.
QPixmap groupBoxOutline()
{
    // Read as PNG, with no guessing: a reader left to guess asks every image-format plugin
    // first, and loading them costs more than the rest of the start-up's style work.
    QImageReader reader(u":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"_s, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) == 0 && qAlpha(line[x]) <= 10)
                line[x] = qRgba(0, 0, 0, 0); // the shade inside the line
    }
    return QPixmap::fromImage(image);
}

constexpr int FocusRingWidth = 2; // logical pixels: two device pixels or more at any scale
constexpr double TextContrast = 4.5;

// A solid ring just inside `rect`, in the highlight colour: Fusion's own focus marks are a
// one-pixel line or a faint fill that a low-vision user cannot find.
void drawFocusRing(QPainter *painter, const QRect &rect, const QPalette &palette)
{
    const QColor colour = palette.color(QPalette::Highlight);
    const int w = qMin(FocusRingWidth, qMin(rect.width(), rect.height()) / 2);
    painter->fillRect(rect.left(), rect.top(), rect.width(), w, colour);
    painter->fillRect(rect.left(), rect.bottom() - w + 1, rect.width(), w, colour);
    painter->fillRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w, colour);
    painter->fillRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w, colour);
}

// Fusion outlines unchecked indicators in a grey of about 2:1 against their base. A blend of
// text and base has 4.5:1 against the base.
QColor indicatorOutline(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    constexpr double textShare = 0.54;
    const auto mix = [](double a, double b) {
        return int(std::lround(a * textShare + b * (1 - textShare)));
    };
    return QColor(mix(text.red(), base.red()), mix(text.green(), base.green()),
                  mix(text.blue(), base.blue()));
}

// The highlight moved away from its text until selected text and the highlighted menu item
// read at 4.5:1, as body text must.
QColor legibleHighlight(QColor highlight, const QColor &text)
{
    const bool darken = relativeLuminance(text) > relativeLuminance(highlight);
    for (int step = 0; step < 64 && contrastRatio(highlight, text) < TextContrast; ++step)
        highlight = darken ? highlight.darker(105) : highlight.lighter(105);
    return highlight;
}

// Fusion, with:
// - a check box indicator that is never taller than its check box (the window's "0/1" box is
//   13 pixels high, Fusion's indicator 14);
// - group box frames that keep their colour inside the frame line, drawn in bands;
// - a two-pixel focus ring in the highlight colour on text boxes (framed or not) and buttons,
//   and, as a focus frame just outside them, round option buttons and check boxes, whose
//   captions fill their rectangles; whether the focus came by keyboard or by mouse;
// - indicator outlines and highlights with enough contrast.
class WindowStyle final : public QProxyStyle
{
public:
    WindowStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
        , outline(groupBoxOutline())
    {}

    void polish(QPalette &palette) override
    {
        QProxyStyle::polish(palette);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight,
                             legibleHighlight(palette.color(group, QPalette::Highlight),
                                              palette.color(group, QPalette::HighlightedText)));
        }
    }
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const bool focused = option->state & State_HasFocus;
        switch (element) {
        case PE_FrameGroupBox:
            if (!outline.isNull()) {
                drawGroupBoxFrameInBands(option, painter, widget);
                return;
            }
            break;
        case PE_PanelLineEdit:
        case PE_PanelButtonCommand:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            if (focused)
                drawFocusRing(painter, option->rect, option->palette);
            return;
        case PE_FrameFocusRect:
            // Buttons carry a ring on their panel; option buttons and check boxes a focus
            // frame round them.
            if (!qobject_cast<const QAbstractButton *>(widget))
                QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        case PE_IndicatorCheckBox:
        case PE_IndicatorRadioButton:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            redrawIndicatorOutline(element, option, painter);
            return;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The frame is the widget's rectangle grown by the ring's width: the ring fills the
        // margin and leaves the control itself as it was drawn.
        if (element == CE_FocusFrame) {
            drawFocusRing(painter, option->rect, option->palette);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Above the control, the frame is a child of the window: the option group, just as
        // large as its buttons, would clip it.
        if (hint == SH_FocusFrame_AboveWidget && qobject_cast<const QFocusFrame *>(widget))
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget && (metric == PM_IndicatorHeight || metric == PM_IndicatorWidth))
            return qMin(value, widget->height());
        // Only a focus frame's own margins: other controls size themselves by these too.
        if ((metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) && option
            && qobject_cast<const QFocusFrame *>(option->styleObject))
            return FocusRingWidth;
        return value;
    }

private:
    // Over about 96 device rows Qt's raster engine splits a stretched image across a pool of
    // threads, four of them started for Frame4 alone. Drawn in bands of fewer rows, the same
    // pixels come from the GUI thread.
    void drawGroupBoxFrameInBands(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
    {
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

    // The outline Fusion has just drawn, drawn again on the same path in a darker colour.
    static void redrawIndicatorOutline(PrimitiveElement element, const QStyleOption *option,
                                       QPainter *painter)
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRect rect = option->rect;
        painter->setPen(indicatorOutline(option->palette));
        painter->setBrush(Qt::NoBrush);
        if (element == PE_IndicatorCheckBox) {
            painter->translate(0.5, 0.5);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        } else {
            const qreal radius = fusionRadioRadius(rect);
            painter->drawEllipse(QPointF(rect.center() + QPoint(1, 1)), radius, radius);
        }
        painter->restore();
    }

    // The radius of the line Fusion draws an option button's circle on.
    static qreal fusionRadioRadius(const QRect &rect)
    {
        return (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
    }

    const QPixmap outline;
};

} // namespace

// Fusion's light palette, as it is with no desktop theme, with a navy highlight that selected
// text and focus rings stand out in. Written out because under a dark desktop theme Fusion's
// standardPalette() is the theme's dark one.
namespace {

QPalette makeFormPalette()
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
        {QPalette::Highlight,       0xFF000080, 0xFF919191}, // navy: 16:1 with white, 6:1 on orange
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

} // namespace

QPalette formPalette()
{
    static const QPalette palette = makeFormPalette(); // the builder asks for every colour
    return palette;
}

void applyAppearance()
{
    QApplication::setStyle(new WindowStyle);
    // Metric-compatible free faces first, then the face every Debian desktop has.
    const QStringList freeSans{u"Liberation Sans"_s, u"DejaVu Sans"_s};
    QFont::insertSubstitutions(u"MS Sans Serif"_s, freeSans);
    QFont::insertSubstitutions(u"Arial"_s, freeSans);
}

} // namespace qorvel
