#include "DesktopServices.h"

#include "AppIdentity.h"
#include "ShellOpen.h"

#include <QMessageBox>

namespace qorvel {

void DesktopServices::showMessage(QWidget *owner, const QString &prompt,
                                  const std::optional<QString> &title)
{
    QMessageBox box(owner);
    box.setIcon(QMessageBox::NoIcon);
    box.setText(prompt);
    box.setWindowTitle(title.value_or(applicationTitle()));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

qint32 DesktopServices::shellExecute(WId owner, const QString &operation, const QString &file,
                                     const QString &parameters, const QString &directory,
                                     int showCommand)
{
    return shellOpen(owner, operation, file, parameters, directory, showCommand);
}

} // namespace qorvel
