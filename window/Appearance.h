#pragma once

#include "window/FormDescription.h"

#include <QFont>

namespace qorvel {

// Fusion with its standard light palette, whatever the desktop theme: the window's colours
// are fixed light ones and must stay readable. Also maps the window's fonts onto free ones
// where they are missing. Call once, after QApplication exists and before the window.
void applyAppearance();

// The fonts the window's description names.
QFont controlFont(FontKind kind);

} // namespace qorvel
