// SPDX-License-Identifier: GPL-3.0-or-later
// What one qorvel product's start-up is measured against: a program that loads the libraries
// qorvel loads (QtCore and the C++ runtime) and does nothing else.
#include <QString>

int main(int argc, char **) { return QString::number(argc).isEmpty() ? 1 : 0; }
