#include "CaptionFit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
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
    const QFontMetrics metrics(button->font());
    return metrics.horizontalAdvance(button->text()) <= room.width()
           && metrics.height() <= button->height();
}

bool labelTextFits(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect();
    const QRect needed = metrics.boundingRect(room, flags, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

bool captionFits(const QWidget *control)
{
    const QFontMetrics metrics(control->font());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonCaptionFits(button);
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelTextFits(label);
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return metrics.horizontalAdvance(frame->title()) + GroupTitleRoom <= frame->width();
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        // A frameless box (the link) must show its whole text; the others scroll.
        const bool wholeText = !box->hasFrame();
        return metrics.height() <= box->height() - 2
               && (!wholeText || metrics.horizontalAdvance(box->text()) <= box->width() - 4);
    }
    return true;
}

void fitFontToCaption(QWidget *control)
{
    QFont font = control->font();
    while (!captionFits(control) && font.pointSizeF() - PointSizeStep >= SmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - PointSizeStep);
        control->setFont(font);
    }
}

} // namespace qorvel
