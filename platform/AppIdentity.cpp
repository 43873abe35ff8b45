#include "platform/AppIdentity.h"

#include "AppVersion.h"

#include <QGuiApplication>

namespace qorvel {

void applyApplicationIdentity()
{
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ApplicationVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
}

} // namespace qorvel
