// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <qwindowdefs.h> // WId

#include <optional>

class QWidget;

namespace qorvel {

// The desktop services the window uses, behind an interface so tests can record them.
class PlatformServices
{
public:
    virtual ~PlatformServices() = default;

    // An application-modal box with one OK button and no icon; returns when it is closed.
    // Without a title it shows the application's title.
    virtual void showMessage(QWidget *owner, const QString &prompt,
                             const std::optional<QString> &title) = 0;

    // The shell's document/URL opener. A result from 0 to 32 is a refusal, anything else
    // success.
    virtual qint32 shellExecute(WId owner, const QString &operation, const QString &file,
                                const QString &parameters, const QString &directory,
                                int showCommand) = 0;
};

} // namespace qorvel
