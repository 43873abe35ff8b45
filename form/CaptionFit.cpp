// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace qorvel {

namespace {

constexpr int GroupTitleRoom = 16; // the frame's line and padding on both sides of its title
constexpr double SmallestPointSize = 6.0;
constexpr double PointSizeStep = 0.25;

// The width of a text in a font, measured once: many captions repeat (" 1 " on three labels,
// "0" in eight boxes), and shaping a text is most of what fitting costs at start.
// Keyed by the font itself: a font's key() text costs more to build than a hash of the font.
int advance(const QFont &font, const QString &text)
{
    static QHash<QFont, QHash<QString, int>> measured;
    QHash<QString, int> &widths = measured[font];
    const auto found = widths.constFind(text);
    if (found != widths.cend())
        return *found;
    return *widths.insert(text, QFontMetrics(font).horizontalAdvance(text));
}

bool buttonCaptionFits(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents =
        qobject_cast<const QPushButton *>(button)    ? QStyle::SE_PushButtonContents
        : qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return advance(button->font(), button->text()) <= room.width()
           && QFontMetrics(button->font()).height() <= button->height();
}

bool labelTextFits(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    if (!label->wordWrap())
        return advance(label->font(), label->text()) <= room.width()
               && metrics.height() <= room.height();
    const int flags = int(label->alignment()) | Qt::TextWordWrap;
    const QRect needed = metrics.boundingRect(room, flags, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

void shrinkUntilItFits(QWidget *control)
{
    QFont font = control->font();
    while (!captionFits(control) && font.pointSizeF() - PointSizeStep >= SmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - PointSizeStep);
        control->setFont(font);
    }
}

// Fits a control that is hidden at start when it is first shown: the window needs nothing of it
// before then.
class FitWhenFirstShown final : public QObject
{
public:
    explicit FitWhenFirstShown(QWidget *control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            shrinkUntilItFits(static_cast<QWidget *>(watched));
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

bool captionFits(const QWidget *control)
{
    const QFontMetrics metrics(control->font());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonCaptionFits(button);
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelTextFits(label);
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return advance(frame->font(), frame->title()) + GroupTitleRoom <= frame->width();
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        // A frameless box (the link) must show its whole text; the others scroll.
        const bool wholeText = !box->hasFrame();
        return metrics.height() <= box->height() - 2
               && (!wholeText || advance(box->font(), box->text()) <= box->width() - 4);
    }
    return true;
}

void fitFontToCaption(QWidget *control)
{
    if (control->isHidden())
        new FitWhenFirstShown(control);
    else
        shrinkUntilItFits(control);
}

} // namespace qorvel
