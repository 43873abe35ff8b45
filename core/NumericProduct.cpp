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
