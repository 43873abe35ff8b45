#include "DesktopServices.h"
#include "Form1.h"
#include "Startup.h"

int main(int argc, char *argv[])
{
    const auto application = qorvel::startApplication(argc, argv);
    qorvel::DesktopServices services;
    qorvel::Form1 window(services);
    window.show();
    return QApplication::exec();
}
