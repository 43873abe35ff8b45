// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QRadioButton>

namespace qorvel {

// Moves a single QFocusFrame from the application's focusChanged signal, attaching it to the newly
// focused button or detaching it.
void frameFocusedButtons(QWidget *form)
{
    auto *frame = new QFocusFrame(form);
    frame->hide();
    // The frame as context ends the connection when it is destroyed with the form.
    QObject::connect(qApp, &QApplication::focusChanged, frame,
                     [form, frame](QWidget *, QWidget *now) {
                         // Focus leaving the application gives a null `now`: both casts yield null
                         // and the frame detaches.
                         const bool framed =
                             (qobject_cast<QRadioButton *>(now) || qobject_cast<QCheckBox *>(now))
                             && form->isAncestorOf(now);
                         frame->setWidget(framed ? now : nullptr);
                     });
}

} // namespace qorvel
