#include "Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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
