// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

namespace qorvel {

// Starts Qt for a program of one fixed window: names the application and applies the look. The
// program takes no command line, so Qt
// is given only the program's name and none of its own options (-style, -reverse,
// -qwindowtitle …) can change the window; QT_* variables still work.
std::unique_ptr<QApplication> startApplication(int argc, char *argv[]);

} // namespace qorvel
