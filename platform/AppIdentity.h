#pragma once

#include "platform/Product.h"

#include <QString>

namespace qorvel {

// The application's title: the program's product name and the caption of untitled boxes.
inline QString applicationTitle() { return QString::fromUtf8(ProductName); }

// Names the application before any widget exists. The display name stays unset: on X11 Qt
// appends it to every window title.
void applyApplicationIdentity();

// Lets the installer and uninstaller see that the program runs, so they never replace or remove
// its files under it. On Windows a named mutex, held until the process ends; elsewhere, where
// packages are replaced by the package manager, nothing.
void markProgramRunning();

} // namespace qorvel
