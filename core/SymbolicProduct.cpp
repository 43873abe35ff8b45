// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

#include <initializer_list>

namespace qorvel {

namespace {

enum class Joiner { Minus, Plus };

// One allocation for the whole formula; chained operator+ copied long symbols repeatedly.
QString concatenated(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (QStringView part : parts)
        text.append(part);
    return text;
}

// One component: first term (a·b) joined to second term (c·d). A term with a factor of exactly
// "0" is left out; a difference that loses its first term keeps " - ", a sum drops " + ".
QString formula(const QString &a, const QString &b, Joiner joiner, const QString &c,
                const QString &d)
{
    const QString zero = zeroText();
    const bool firstZero = a == zero || b == zero;
    const bool secondZero = c == zero || d == zero;
    const QStringView joinText = joiner == Joiner::Minus ? u" - " : u" + ";

    if (firstZero && secondZero)
        return zero;
    if (secondZero)
        return concatenated({a, b});
    if (firstZero)
        return joiner == Joiner::Minus ? concatenated({joinText, c, d}) : concatenated({c, d});
    return concatenated({a, b, joinText, c, d});
}

} // namespace

ProductResult SymbolicProduct(const Operand &x, const Operand &y)
{
    return ProductResult{formula(x[0], y[0], Joiner::Minus, x[2], y[2]),
                         formula(x[1], y[1], Joiner::Minus, x[3], y[3]),
                         formula(x[0], y[2], Joiner::Plus, x[2], y[0]),
                         formula(x[1], y[3], Joiner::Plus, x[3], y[1])};
}

} // namespace qorvel
