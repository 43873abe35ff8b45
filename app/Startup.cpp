// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "platform/AppIdentity.h"
#include "style/Appearance.h"

namespace qorvel {

std::unique_ptr<QApplication> startApplication(int argc, char *argv[])
{
    // QApplication keeps references to both for its whole life.
    static int qtArgc = 1;
    static char *qtArgv[] = {argc > 0 ? argv[0] : const_cast<char *>("qorvel-calc"), nullptr};
    auto application = std::make_unique<QApplication>(qtArgc, qtArgv);
    applyApplicationIdentity();
    applyAppearance();
    return application;
}

} // namespace qorvel
