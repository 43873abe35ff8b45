#include "core/Vantoric.h"

#include <cmath>
#include <optional>

namespace qorvel {

namespace {

using Values = std::array<double, ComponentCount>;

std::optional<Values> readNumbers(const Operand &operand, const NumberFormat &numbers)
{
    Values values{};
    for (int k = 0; k < ComponentCount; ++k) {
        const auto value = textToDouble(operand[k], numbers);
        if (!value)
            return std::nullopt;
        values[k] = *value;
    }
    return values;
}

// The pairs (0, 2) and (1, 3) each multiply as complex numbers: re = left·left' − right·right',
// im = left·right' + right·left'. Each product is rounded on its own (the build forbids
// contraction), so a value whose square rounds up still gives an exact zero difference.
struct PairProduct
{
    double real;
    double imaginary;
};

std::optional<PairProduct> multiplyPair(double x0, double x2, double y0, double y2)
{
    const double realLeft = x0 * y0;
    const double realRight = x2 * y2;
    const double real = realLeft - realRight;
    const double imaginaryLeft = x0 * y2;
    const double imaginaryRight = x2 * y0;
    const double imaginary = imaginaryLeft + imaginaryRight;
    for (double step : {realLeft, realRight, real, imaginaryLeft, imaginaryRight, imaginary})
        if (!std::isfinite(step))
            return std::nullopt;
    return PairProduct{real, imaginary};
}

} // namespace

ProductOutcome NumericProduct(const Operand &first, const Operand &second,
                              const NumberFormat &numbers)
{
    const auto x = readNumbers(first, numbers);
    const auto y = readNumbers(second, numbers);
    if (!x || !y)
        return ProductFailure{};

    const auto pair02 = multiplyPair((*x)[0], (*x)[2], (*y)[0], (*y)[2]);
    const auto pair13 = multiplyPair((*x)[1], (*x)[3], (*y)[1], (*y)[3]);
    if (!pair02 || !pair13)
        return ProductFailure{};

    return ProductResult{doubleToText(pair02->real, numbers), doubleToText(pair13->real, numbers),
                         doubleToText(pair02->imaginary, numbers),
                         doubleToText(pair13->imaginary, numbers)};
}

} // namespace qorvel
