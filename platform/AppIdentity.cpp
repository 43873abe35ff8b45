#include "AppIdentity.h"

#include <QCoreApplication>

namespace qorvel {

void applyApplicationIdentity()
{
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    QCoreApplication::setOrganizationName(QStringLiteral("Qorvel"));
}

} // namespace qorvel
