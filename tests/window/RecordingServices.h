// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PlatformServices.h"

#include <QList>

// Records what the window asks of the desktop, instead of showing boxes or opening links.
class RecordingServices final : public qorvel::PlatformServices
{
public:
    struct Message
    {
        QString prompt;
        // Kept optional so that a test can tell "no title given" from an empty title.
        std::optional<QString> title;
    };
    struct ShellCall
    {
        QString operation, file, parameters, directory;
        int showCommand;
    };

    QList<Message> messages;
    QList<ShellCall> shellCalls;
    // Returned by each shellExecute call. 42 is above 32 and so means success; a test sets 32 or
    // less to play a refusal.
    qint32 shellResult = 42;

    // Assigning a fresh object empties both lists and also puts shellResult back to 42.
    void reset() { *this = RecordingServices(); }

    // Returns at once, with no event loop; the owner widget is not recorded.
    void showMessage(QWidget *, const QString &prompt, const std::optional<QString> &title) override
    {
        messages.append({prompt, title});
    }

    qint32 shellExecute(WId, const QString &operation, const QString &file,
                        const QString &parameters, const QString &directory,
                        int showCommand) override
    {
        shellCalls.append({operation, file, parameters, directory, showCommand});
        return shellResult;
    }
};
