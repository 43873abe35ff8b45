#include "AppIdentity.h"
#include "Appearance.h"
#include "DesktopServices.h"
#include "Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qorvel::applyApplicationIdentity();
    qorvel::applyAppearance();

    qorvel::DesktopServices services;
    qorvel::Form1 window(services);
    window.show();
    return QApplication::exec();
}
