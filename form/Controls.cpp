#include "Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qorvel {

namespace {

bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

QRect DisplayBox::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // QLineEdit's own room around its text: two pixels beside it, one above and below.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 1, -2, -1);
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

QString DisplayBox::leftToRight(const QString &text)
{
    // Left to right character by character (a left-to-right override), with each word of a
    // right-to-left script embedded whole: «−١٢٣» shows its sign first, «اس» stays readable.
    QString shown(u'\u202D');
    bool inWord = false;
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        const bool rightToLeft = direction == QChar::DirR || direction == QChar::DirAL;
        if (rightToLeft != inWord)
            shown += rightToLeft ? u'\u202B' : u'\u202C';
        inWord = rightToLeft;
        shown += c;
    }
    if (inWord)
        shown += u'\u202C';
    return shown + u'\u202C';
}

void DisplayBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect room = textRect();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     leftToRight(shownText(room.width())));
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
