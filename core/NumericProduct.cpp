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
        // An empty or blank component is refused by textToDouble, so it ends the read here instead
        // of counting as 0.
        const auto value = textToDouble(operand[k], numbers);
        if (!value)
            return k;
        values[k] = *value;
    }
    return values;
}

} // namespace

std::optional<int> firstOutOfRange(const Components &product)
{
    // Overflowed terms can also cancel to NaN (1e200·1e200 - 1e200·1e200 is inf - inf), so the
    // test is for finite values, not just against infinity.
    for (int k = 0; k < ComponentCount; ++k)
        if (!std::isfinite(product[k]))
            return k;
    return std::nullopt;
}

ProductOutcome NumericProduct(const Operand &first, const Operand &second,
                              const NumberFormat &numbers)
{
    Components values[2];
    // The first operand is read whole before the second: with x3 and y0 both unreadable, the
    // failure names operand 0, component 3.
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
    // The doubles keep what the 15-digit texts round away: 0.30000000000000004 is written as 0.3.
    return Product{texts, product};
}

} // namespace qorvel
