// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Components.h"

namespace qorvel {

// The pairs (0, 2) and (1, 3) each multiply as complex numbers: re = left·left' − right·right',
// im = left·right' + right·left'. Each product is rounded on its own (the build forbids
// contraction), so a value whose square rounds up still gives an exact zero difference. A step
// that overflows is infinite, and an infinite term keeps its sum infinite or NaN, so checking
// the four results is checking every step.
Components MultiplyComponents(const Components &x, const Components &y)
{
    Components product{};
    for (int k : {0, 1}) {
        const int i = k + 2;
        const double realLeft = x[k] * y[k];
        const double realRight = x[i] * y[i];
        product[k] = realLeft - realRight;
        const double imaginaryLeft = x[k] * y[i];
        const double imaginaryRight = x[i] * y[k];
        product[i] = imaginaryLeft + imaginaryRight;
    }
    return product;
}

} // namespace qorvel
