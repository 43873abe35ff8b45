// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PlatformServices.h"

namespace qorvel {

// The real services: a QMessageBox, and the shell opener of this platform.
class DesktopServices final : public PlatformServices
{
public:
    void showMessage(QWidget *owner, const QString &prompt,
                     const std::optional<QString> &title) override;
    qint32 shellExecute(WId owner, const QString &operation, const QString &file,
                        const QString &parameters, const QString &directory,
                        int showCommand) override;
};

} // namespace qorvel
