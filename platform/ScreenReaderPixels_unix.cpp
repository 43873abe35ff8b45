/*
 * Fixed answer for Unix builds: positions go out in device pixels.
 */
#include "ScreenReaderPixels.h"

namespace qorvel {

bool screenReadersTakeDevicePixels() { return true; }

} // namespace qorvel
