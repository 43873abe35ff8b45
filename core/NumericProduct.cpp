// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

namespace {

std::optional<Components> readNumbers(const Operand &operand, const NumberFormat &numbers)
{
    Components values{};
    for (int k = 0; k < ComponentCount; ++k) {
        const auto value = textToDouble(operand[k], numbers);
        if (!value)
            return std::nullopt;
        values[k] = *value;
    }
    return values;
}

} // namespace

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

std::optional<Components> NumericProductValues(const Operand &first, const Operand &second,
                                               const NumberFormat &numbers)
{
    const auto x = readNumbers(first, numbers);
    const auto y = readNumbers(second, numbers);
    if (!x || !y)
        return std::nullopt;
    const Components product = MultiplyComponents(*x, *y);
    if (!std::all_of(product.begin(), product.end(), [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    return product;
}

ProductOutcome NumericProduct(const Operand &first, const Operand &second,
                              const NumberFormat &numbers)
{
    const auto product = NumericProductValues(first, second, numbers);
    if (!product)
        return ProductFailure{};
    ProductResult texts;
    for (int k = 0; k < ComponentCount; ++k)
        texts[k] = doubleToText((*product)[k], numbers);
    return texts;
}

} // namespace qorvel
