#include "Controls.h"

#include "core/TextDirection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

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

// Draws the box's panel and `shown` on it, laid out left to right from the start.
void drawLeftToRight(QLineEdit *box, const QString &shown)
{
    QPainter painter(box);
    const QStyleOptionFrame panel = panelOption(box);
    box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, box);
    painter.setPen(box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        QPalette::Text));
    painter.drawText(textRoom(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     leftToRight(shown));
}

} // namespace

bool TextBox::event(QEvent *event)
{
    return leavesUndoToWindow(this, event) ? QWidget::event(event) : QLineEdit::event(event);
}

void TextBox::paintEvent(QPaintEvent *event)
{
    // While it is edited, or for a text without right-to-left characters, the box draws itself;
    // otherwise it shows the text from its start, left to right, as the product boxes do.
    const QString whole = text();
    if (hasFocus() || !hasRightToLeftCharacter(whole)) {
        QLineEdit::paintEvent(event);
        return;
    }
    drawLeftToRight(this, whole);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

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

QString DisplayBox::shownText(int width) const
{
    constexpr qsizetype FewestLeadingCharacters = 1; // with none, the start matters more
    const QString whole = text();
    // A text of many more characters than pixels cannot fit: not measured, however long it is.
    const bool farTooLong = whole.size() > 4 * qsizetype(qMax(width, 1));
    if (!farTooLong && fontMetrics().horizontalAdvance(leftToRight(whole)) <= width)
        return whole;
    const QString ellipsis(u'\u2026');
    if (const qsizetype tailStart = keepTail ? keepTail(whole) : -1; tailStart > 0) {
        const QStringView head = QStringView(whole).left(tailStart);
        const QString tail = ellipsis + whole.mid(tailStart);
        if (const qsizetype fits = fittingStart(head, tail, width); fits >= FewestLeadingCharacters)
            return head.left(fits).toString() + tail;
    }
    return whole.left(fittingStart(whole, ellipsis, width)) + ellipsis;
}

void DisplayBox::paintEvent(QPaintEvent *)
{
    drawLeftToRight(this, shownText(textRoom(this).width()));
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
