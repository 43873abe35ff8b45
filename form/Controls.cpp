// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

#include "core/NumberText.h"
#include "core/TextDirection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qorvel {

namespace {

bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A line edit claims Ctrl+Z even with nothing to undo; then it is left to the window's shortcut.
bool leavesUndoToWindow(const QLineEdit *box, QEvent *event)
{
    return event->type() == QEvent::ShortcutOverride && !box->isUndoAvailable()
           && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo);
}

// The options QLineEdit draws its panel with (its own initStyleOption is protected).
QStyleOptionFrame panelOption(const QLineEdit *box)
{
    QStyleOptionFrame panel;
    panel.initFrom(box);
    panel.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    return panel;
}

// Where a line edit puts its text: two pixels beside it, one above and below its contents.
QRect textRoom(const QLineEdit *box)
{
    const QStyleOptionFrame panel = panelOption(box);
    return box->style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, box)
        .marginsRemoved(box->textMargins())
        .adjusted(2, 1, -2, -1);
}

// Draws the box's panel and `shown` on it in `font`, laid out left to right from the start of
// `room`.
void drawLeftToRight(QLineEdit *box, const QString &shown, const QRect &room, const QFont &font)
{
    QPainter painter(box);
    const QStyleOptionFrame panel = panelOption(box);
    box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, box);
    painter.setPen(box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::Text));
    painter.setFont(font);
    if (!shown.isEmpty()) // the direction marks alone would be laid out for nothing
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         leftToRight(shown));
}

} // namespace

bool TextBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        selectIfPending(); // a key typed at once after Tab still replaces the whole text
        break;
    case QEvent::MouseButtonPress:
        selectionPending = false; // the click places the caret
        break;
    default:
        break;
    }
    return leavesUndoToWindow(this, event) ? QWidget::event(event) : QLineEdit::event(event);
}

void TextBox::selectIfPending()
{
    if (std::exchange(selectionPending, false) && hasFocus())
        selectAll();
}

void TextBox::paintEvent(QPaintEvent *event)
{
    // While it is edited, or for a short text without right-to-left characters, the box draws
    // itself; otherwise it shows the text from its start, left to right, as the product boxes
    // do: of a text far longer than the box only as much as can show (a line edit lays out
    // and draws the whole text, a second for a few megabytes).
    const QString whole = text();
    const QRect room = textRoom(this);
    const qsizetype canShow = 4 * qsizetype(qMax(room.width(), 1)); // units: a pixel each at least
    // A selection kept from the last visit (see focusOutEvent) is not shown either.
    if (hasFocus()
        || (!hasSelectedText() && whole.size() <= canShow && !hasRightToLeftCharacter(whole))) {
        QLineEdit::paintEvent(event);
        return;
    }
    QStringView start = QStringView(whole).left(canShow);
    if (start.size() < whole.size() && start.back().isHighSurrogate())
        start.chop(1);
    drawLeftToRight(this, start.toString(), room, font());
}

// Qt selects the text on Tab before it reports the focus, and a screen reader would speak the
// value before the name; selected once the focus is reported, it follows the name.
void TextBox::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent withoutSelecting(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
    selectionPending = true;
    QTimer::singleShot(0, this, &TextBox::selectIfPending);
}

// Qt clears the selection of a box it leaves, and a screen reader says "Text unselected" for
// it on every Tab, whenever it comes. The selection is kept, not drawn (see paintEvent), and
// replaced when the box is next entered.
void TextBox::focusOutEvent(QFocusEvent *event)
{
    QFocusEvent keepingSelection(event->type(), Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&keepingSelection);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

namespace {

// A text that fits whole but for these pixels takes the box's inner margin on the right (a
// number's narrowest form: «-1…e-204» in 57 pixels) rather than be cut.
constexpr int RightMargin = 2;

// Where a cut start of a number ends on a digit, not on a decimal point or a mark («-1…», not
// «-1.…»), `fewest` units at least.
qsizetype endOnDigit(QStringView head, qsizetype fits, qsizetype fewest)
{
    while (fits > fewest && !head[fits - 1].isDigit() && !head[fits - 1].isLowSurrogate())
        --fits;
    return fits;
}

} // namespace

// The longest start of `head` that fits in `width` beside `tail`; every character is a pixel
// wide at least, so no more than `width` characters are measured, however long the text.
qsizetype DisplayBox::fittingStart(QStringView head, const QString &tail, int width) const
{
    const QFontMetrics metrics = fontMetrics();
    qsizetype fits = 0;
    for (qsizetype low = 1, high = qMin<qsizetype>(head.size(), width); low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (metrics.horizontalAdvance(leftToRight(head.left(middle).toString() + tail)) <= width) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (fits > 0 && head[fits - 1].isHighSurrogate())
        --fits;
    return fits;
}

void DisplayBox::showNumber(const QString &text)
{
    cuts = numbers ? numberCuts(text, *numbers) : std::vector<NumberCut>{};
    number = cuts.empty() ? QString() : text;
    setText(text);
}

QString DisplayBox::shownText(int width) const
{
    const QString whole = text();
    // Empty (every product box at start), it fits unmeasured: its direction marks take no room.
    if (whole.isEmpty() && width + RightMargin >= 0)
        return whole;
    // A text of many more characters than pixels cannot fit: not measured, however long it is.
    const bool farTooLong = whole.size() > 4 * qsizetype(qMax(width, 1));
    if (!farTooLong && fontMetrics().horizontalAdvance(leftToRight(whole)) <= width + RightMargin)
        return whole;
    const QString ellipsis(u'\u2026');
    // Only the number showNumber was given is a number; its forms stay with it.
    static const std::vector<NumberCut> none;
    const std::vector<NumberCut> &cuts = !this->cuts.empty() && whole == number ? this->cuts : none;
    for (const NumberCut &cut : cuts) {
        for (const QString &tail : cut.tails) {
            // A shorter exponent may let the whole mantissa show: nothing is cut then.
            if (!tail.isEmpty()
                && fontMetrics().horizontalAdvance(leftToRight(cut.head + tail)) <= width)
                return cut.head + tail;
            if (const qsizetype fits = fittingStart(cut.head, ellipsis + tail, width);
                fits >= cut.fewest)
                return cut.head.left(endOnDigit(cut.head, fits, cut.fewest)) + ellipsis + tail;
        }
    }
    // A number too long for any of its forms still shows the narrowest, whole in all but the
    // narrowest boxes, where the box's edge cuts it rather than it show another number.
    if (!cuts.empty()) {
        const NumberCut &shortest = cuts.back();
        const bool cut = shortest.fewest < shortest.head.size();
        return shortest.head.left(shortest.fewest) + (cut ? ellipsis : QString())
               + shortest.tails.back();
    }
    return whole.left(fittingStart(whole, ellipsis, width)) + ellipsis;
}

QString DisplayBox::shownText() const { return shownText(textWidth()); }

int DisplayBox::textWidth() const { return textRoom(this).width(); }

QFont DisplayBox::shownFont() const
{
    // Only a number's narrowest form can be wider than the room (in a wide face): it is drawn
    // smaller rather than cut off into another number.
    const QString shown = shownText();
    if (shown.isEmpty() && textWidth() + RightMargin >= 0)
        return this->font(); // nothing to fit
    const QString laidOut = leftToRight(shown);
    QFont font = this->font();
    for (int step = 0;
         step < 8 && QFontMetrics(font).horizontalAdvance(laidOut) > textWidth() + RightMargin;
         ++step)
        font.setPointSizeF(font.pointSizeF() * 0.92);
    return font;
}

void DisplayBox::paintEvent(QPaintEvent *)
{
    drawLeftToRight(this, shownText(), textRoom(this).adjusted(0, 0, RightMargin, 0), shownFont());
}

bool LinkBox::event(QEvent *event)
{
    return leavesUndoToWindow(this, event) ? QWidget::event(event) : QLineEdit::event(event);
}

void LinkBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        pressPending = true;
        pressPosition = event->position().toPoint();
    }
}

void LinkBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    pressPending = false; // the release that follows ends a double click, not a click
}

void LinkBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    const bool inPlace =
        (position - pressPosition).manhattanLength() < QApplication::startDragDistance();
    const bool click = pressPending && inPlace && rect().contains(position) && !hasSelectedText();
    pressPending = false;
    if (click)
        emit clicked();
}

void LinkBox::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        emit clicked();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace qorvel
