// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPalette;

namespace qorvel {

// Fusion for the whole application, with focus rings, indicator outlines and highlights that
// stay visible; the window's fonts mapped onto free faces where they are missing. Message
// boxes, menus and tooltips keep the desktop's font and palette. Call once, after QApplication
// exists and before the window.
void applyAppearance();

// The palette of a form window: fixed light colours, the same under every desktop theme.
QPalette formPalette();

} // namespace qorvel
