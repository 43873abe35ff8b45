#pragma once

#include <QApplication>

#include <memory>

namespace qorvel {

// Starts Qt for the calculator: names the application and applies its look. The program takes
// no command line, so Qt is given only the program's name and none of its own options
// (-style, -reverse, -qwindowtitle …) can change the window; QT_* variables still work.
std::unique_ptr<QApplication> startApplication(int argc, char *argv[]);

} // namespace qorvel
