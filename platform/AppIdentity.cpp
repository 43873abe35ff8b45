#include "AppIdentity.h"

#include <QGuiApplication>

namespace qorvel {

void applyApplicationIdentity()
{
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.QorvelCalc"));
}

} // namespace qorvel
