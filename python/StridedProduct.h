// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace qorvel::python {

// One array of numbers as the loop sees it: its first double, and the byte strides of its
// leading axes and of its last axis, the four components.
struct StridedNumbers
{
    const char *data = nullptr;
    std::vector<std::ptrdiff_t> strides;
    std::ptrdiff_t componentStride = 0;
};

// Every product of x and y, number by number, written to out; the three share `shape` (the
// leading axes, any number of them). Each input number is read whole before its product is
// written, so out may be x or y itself. With `check`, returns the position, counted in C
// order, of the first product with a component that is not finite; otherwise, and when every
// product is finite, -1. Touches no Python object: it runs without the interpreter's lock.
std::ptrdiff_t multiplyStrided(const std::vector<std::ptrdiff_t> &shape, const StridedNumbers &x,
                               const StridedNumbers &y, const StridedNumbers &out, bool check);

} // namespace qorvel::python
