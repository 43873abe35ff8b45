// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numeric product on doubles, without Qt: the window, qorvel and the Python module all
// multiply through this one function.

#include <array>

namespace qorvel {

// Component k of every number, in the order "1", "1~", "i", "i~". The pairs (0, 2) and
// (1, 3) multiply as complex numbers and never mix.
inline constexpr int ComponentCount = 4;

// The values of a number's four components.
using Components = std::array<double, ComponentCount>;

// The numeric product of two numbers' values, `x` the left factor: each product and each
// difference or sum rounded to a double on its own, never fused. A component that left the range
// of a double on the way is infinite or NaN, never finite.
Components MultiplyComponents(const Components &x, const Components &y);

} // namespace qorvel
