// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/Announcer.h"

#include "Accessibility.h"

#include <QAccessible>

namespace qorvel {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    installFormAccessibility();
    markAsNotification(this);
    setObjectName(QStringLiteral("qt_announcer")); // not a control of the form
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
}

void Announcer::announce(const QString &text)
{
    hide();
    setAccessibleName(text);
    show(); // the notification appearing is what is spoken
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    QAccessible::updateAccessibility(&event);
#endif
    emit announced(text);
}

} // namespace qorvel
