// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

#include <initializer_list>

namespace qorvel {

namespace {

// One component: first term (a·b) joined to second term (c·d). A term with a factor of exactly
// "0" is left out; a difference that loses its first term keeps " - ", a sum drops " + ".
Formula formula(const std::array<bool, 2 * ComponentCount> &isZero, signed char a, signed char b,
                FormulaText joiner, signed char c, signed char d)
{
    const bool firstZero = isZero[std::size_t(a)] || isZero[std::size_t(b)];
    const bool secondZero = isZero[std::size_t(c)] || isZero[std::size_t(d)];
    if (firstZero && secondZero)
        return {{ZeroText}, 1};
    if (secondZero)
        return {{a, b}, 2};
    if (firstZero)
        return joiner == MinusText ? Formula{{joiner, c, d}, 3} : Formula{{c, d}, 2};
    return {{a, b, joiner, c, d}, 5};
}

} // namespace

std::array<Formula, ComponentCount> SymbolicFormulas(
    const std::array<bool, 2 * ComponentCount> &isZero)
{
    return {formula(isZero, 0, 4, MinusText, 2, 6), formula(isZero, 1, 5, MinusText, 3, 7),
            formula(isZero, 0, 6, PlusText, 2, 4), formula(isZero, 1, 7, PlusText, 3, 5)};
}

QStringView formulaText(FormulaText text)
{
    switch (text) {
    case MinusText:
        return u" - ";
    case PlusText:
        return u" + ";
    case ZeroText:
        break;
    }
    return u"0";
}

ProductResult SymbolicProduct(const Operand &x, const Operand &y)
{
    const QString zero = zeroText();
    std::array<bool, 2 * ComponentCount> isZero;
    for (int k = 0; k < ComponentCount; ++k) {
        isZero[std::size_t(k)] = x[std::size_t(k)] == zero;
        isZero[std::size_t(ComponentCount + k)] = y[std::size_t(k)] == zero;
    }
    const auto formulas = SymbolicFormulas(isZero);
    ProductResult product;
    for (int k = 0; k < ComponentCount; ++k) {
        // One allocation for the whole formula; chained operator+ copied long symbols repeatedly.
        const Formula &f = formulas[std::size_t(k)];
        const auto piece = [&](signed char p) -> QStringView {
            if (p < 0)
                return formulaText(FormulaText(p));
            return p < ComponentCount ? x[std::size_t(p)] : y[std::size_t(p - ComponentCount)];
        };
        qsizetype size = 0;
        for (int i = 0; i < f.count; ++i)
            size += piece(f.pieces[std::size_t(i)]).size();
        QString &text = product[std::size_t(k)];
        text.reserve(size);
        for (int i = 0; i < f.count; ++i)
            text.append(piece(f.pieces[std::size_t(i)]));
    }
    return product;
}

} // namespace qorvel
