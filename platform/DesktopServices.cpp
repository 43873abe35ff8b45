#include "DesktopServices.h"

#include "AppIdentity.h"

#ifdef Q_OS_WIN
#include "WindowsShell.h"
#else
#include "ShellOpen.h"
#endif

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
#ifdef Q_OS_WIN
    return shellExecuteAnsi(std::uintptr_t(owner), operation.toLocal8Bit().constData(),
                            file.toLocal8Bit().constData(), parameters.toLocal8Bit().constData(),
                            directory.toLocal8Bit().constData(), showCommand);
#else
    return shellOpen(owner, operation, file, parameters, directory, showCommand);
#endif
}

} // namespace qorvel
