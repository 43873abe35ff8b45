#pragma once

class QFont;

namespace qorvel {

// Fusion with its light palette written out, whatever the desktop theme: the window's colours
// are fixed light ones and must stay readable. Also maps the window's fonts onto free ones
// where they are missing; `font`, the window's, becomes the application's. Call once, after
// QApplication exists and before the window.
void applyAppearance(const QFont &font);

} // namespace qorvel
