// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"
#include "platform/DesktopServices.h"
#include "window/Form1.h"

// Starts Qt, the services and the window in that order, so they are destroyed in reverse after the
// event loop.
int main(int argc, char *argv[])
{
    const auto application = qorvel::startApplication(argc, argv);
    qorvel::DesktopServices services;
    qorvel::Form1 window(services);
    window.show();
    return QApplication::exec();
}
