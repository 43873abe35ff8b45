/*
 * Fixed answer for Windows builds: positions stay in logical pixels.
 */
#include "ScreenReaderPixels.h"

namespace qorvel {

bool screenReadersTakeDevicePixels() { return false; }

} // namespace qorvel
