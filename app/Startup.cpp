// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "platform/AppIdentity.h"
#include "style/Appearance.h"

#include <QList>

#include <cstdio>
#include <cstdlib>

namespace qorvel {

namespace {

// What Qt says while it looks for a display, held until it is known whether one was found.
QList<std::pair<QtMsgType, QString>> heldMessages;

// Without a display Qt gives up with a page of text about plugins and aborts; the user is told
// in one line why instead, and the program ends with status 1.
void holdWhileStarting(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, message});
        return;
    }
    QString reason;
    for (const auto &[heldType, held] : std::as_const(heldMessages))
        if (reason.isEmpty() && held.contains(QStringLiteral("display"), Qt::CaseInsensitive))
            reason = held;
    if (reason.isEmpty())
        reason = message.section(u'\n', 0, 0);
    reason = reason.trimmed();
    if (reason.endsWith(QStringLiteral("display"))) // X11's, with no name to give
        reason += QStringLiteral(" (DISPLAY is not set)");
    std::fprintf(stderr, "qorvel-calc: no display to open the window on: %s\n",
                 reason.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

std::unique_ptr<QApplication> startApplication(int argc, char *argv[])
{
    // QApplication keeps references to both for its whole life.
    static int qtArgc = 1;
    static char *qtArgv[] = {argc > 0 ? argv[0] : const_cast<char *>("qorvel-calc"), nullptr};
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(qtArgc, qtArgv);
    qInstallMessageHandler(qtHandler);
    for (const auto &[type, message] : std::as_const(heldMessages)) // a display was found
        qt_message_output(type, QMessageLogContext(), message);
    heldMessages.clear();
    applyApplicationIdentity();
    applyAppearance();
    return application;
}

} // namespace qorvel
