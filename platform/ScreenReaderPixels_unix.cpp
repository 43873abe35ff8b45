// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReaderPixels.h"

namespace qorvel {

bool screenReadersTakeDevicePixels() { return true; }

} // namespace qorvel
