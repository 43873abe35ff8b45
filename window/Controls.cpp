/*
 * Mouse handlers that let QLineEdit finish its own work first, then signal left-button events, a
 * release counting only inside the box.
 */
#include "Controls.h"

#include <QMouseEvent>

namespace qorvel {

void OperandBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void LinkBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace qorvel
