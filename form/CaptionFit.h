// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace qorvel {

// Whether the control's caption or text shows whole in its fixed size, in its font.
bool captionFits(const QWidget *control);

// The window is laid out for metric-compatible faces (Liberation Sans); where only a wider face
// is installed, a control whose caption would clip gets a smaller size of its font instead.
// Chosen once: when the window is built, or for a control hidden at start when it is first shown.
void fitFontToCaption(QWidget *control);

} // namespace qorvel
