// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qorvel {

// Whether screen readers here take positions in device pixels from the program. Where Qt speaks
// AT-SPI it passes its logical pixels on unchanged, so the program scales them itself; Windows'
// UI Automation bridge in Qt scales them already.
bool screenReadersTakeDevicePixels();

} // namespace qorvel
