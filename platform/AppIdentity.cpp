// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AppIdentity.h"

#include "platform/Product.h"

#include <QGuiApplication>

namespace qorvel {

// Hands the title, version, publisher and application id to Qt's static setters, which can be
// called before the application object is constructed.
void applyApplicationIdentity()
{
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ApplicationVersion));
    QCoreApplication::setOrganizationName(QString::fromUtf8(Publisher));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
}

} // namespace qorvel
