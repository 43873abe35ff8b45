// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <functional>

// Hands each message box to `handle` once it is shown, however long it takes to come (a slow
// shell call under Wine): no fixed timer that fires before the box, or never sees it.
class ModalBoxWatcher final : public QObject
{
public:
    explicit ModalBoxWatcher(std::function<void(QMessageBox *)> handle)
        : handle(std::move(handle))
    {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(watched))
                // Queued: the box finishes showing and enters its own event loop first.
                QMetaObject::invokeMethod(
                    this,
                    [this, box] {
                        if (box)
                            handle(box);
                    },
                    Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QMessageBox *)> handle;
};
