// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Product.h"

#include <QString>

namespace qorvel {

// The application's title: the program's product name and the caption of untitled boxes.
inline QString applicationTitle() { return QString::fromUtf8(ProductName); }

// Names the application before any widget exists. The display name stays unset: on X11 Qt
// appends it to every window title.
void applyApplicationIdentity();

} // namespace qorvel
