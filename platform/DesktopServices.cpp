// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopServices.h"

#include "platform/AppIdentity.h"

#include "ShellOpen.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace qorvel {

namespace {

// A message box is only as wide as its text, so a short one («Invalid entry») left no room for
// its title beside the title bar's buttons. Room for the title, its icon and three buttons.
void leaveRoomForTitle(QMessageBox &box)
{
    const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
    const int width = qMax(240, 2 * titleWidth + 120);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void DesktopServices::showMessage(QWidget *owner, const QString &prompt,
                                  const std::optional<QString> &title)
{
    QMessageBox box(owner);
    box.setIcon(QMessageBox::NoIcon);
    box.setText(prompt);
    box.setWindowTitle(title.value_or(applicationTitle()));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    leaveRoomForTitle(box);
    box.exec();
}

qint32 DesktopServices::shellExecute(WId owner, const QString &operation, const QString &file,
                                     const QString &parameters, const QString &directory,
                                     int showCommand)
{
    // Every path hands the opener a zero-terminated text, which a NUL would silently cut short:
    // another address would open. Refused instead, as a text the shell cannot open.
    if (file.contains(QChar(u'\0')))
        return shell_result::FileNotFound;
    return shellOpen(owner, operation, file, parameters, directory, showCommand);
}

} // namespace qorvel
