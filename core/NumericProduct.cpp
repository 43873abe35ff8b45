// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

#include <cmath>
#include <variant>

namespace qorvel {

namespace {

// The operand's values, or the first component that is no number.
std::variant<Components, int> readNumbers(const Operand &operand, const NumberFormat &numbers)
{
    Components values{};
    for (int k = 0; k < ComponentCount; ++k) {
        const auto value = textToDouble(operand[k], numbers);
        if (!value)
            return k;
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

std::optional<int> firstOutOfRange(const Components &product)
{
    for (int k = 0; k < ComponentCount; ++k)
        if (!std::isfinite(product[k]))
            return k;
    return std::nullopt;
}

ProductOutcome NumericProduct(const Operand &first, const Operand &second,
                              const NumberFormat &numbers)
{
    Components values[2];
    for (int operand : {0, 1}) {
        auto read = readNumbers(operand == 0 ? first : second, numbers);
        if (const int *component = std::get_if<int>(&read))
            return ProductFailure::noNumber(operand, *component);
        values[operand] = std::get<Components>(read);
    }
    const Components product = MultiplyComponents(values[0], values[1]);
    if (const auto component = firstOutOfRange(product))
        return ProductFailure::outOfRange(*component);
    ProductResult texts;
    for (int k = 0; k < ComponentCount; ++k)
        texts[k] = doubleToText(product[k], numbers);
    return Product{texts, product};
}

} // namespace qorvel
