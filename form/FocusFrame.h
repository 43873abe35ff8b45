// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace qorvel {

// Gives the option buttons and check boxes of `form` a focus frame: a ring just outside the
// focused one, round its indicator and its caption, drawn by the application's style. One
// frame follows the focus; it takes no focus and no mouse.
void frameFocusedButtons(QWidget *form);

} // namespace qorvel
