// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellOpen.h"

#include <QDeadlineTimer>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {
// Long enough for an opener to fail on a bad address, short enough not to freeze the window.
constexpr int verdictWaitMs = 1500;
} // namespace

qint32 shellOpen(WId, const QString &, const QString &file, const QString &, const QString &, int)
{
    // The text goes to xdg-open as one argument, never through a shell. xdg-open reads a leading
    // "-" as an option («--help» prints help and reports success); no address starts with "-",
    // so such a text is a relative path, and "./" before it names the same file.
    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({file.startsWith(u'-') ? u"./"_s + file : file});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);

    const QDeadlineTimer deadline(verdictWaitMs);
    process->start();
    if (!process->waitForStarted(int(deadline.remainingTime()))) {
        delete process;
        return shell_result::FileNotFound;
    }
    if (process->waitForFinished(int(deadline.remainingTime()))) {
        const bool accepted =
            process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return accepted ? shell_result::Accepted : shell_result::NoAssociation;
    }
    // Still running: it has taken the request (a browser it started, say). Leave it running:
    // deleting the QProcess would kill it. The keeper is never destroyed, so neither closing
    // the window nor the end of the program kills an opener that is still at work.
    static QObject *const runningOpeners = new QObject;
    process->setParent(runningOpeners);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return shell_result::Accepted;
}

} // namespace qorvel
