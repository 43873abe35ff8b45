// SPDX-License-Identifier: GPL-3.0-or-later
#include "Formulas.h"

#include "core/Vantoric.h"

namespace qorvel::python {

namespace {

// Converts UTF-8 texts to Qt strings, has the core multiply them symbolically, and returns its
// formulas as UTF-8.
QString fromUtf8(const std::string &text)
{
    // Passing the size keeps a text with an embedded null character whole.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

FormulaTexts symbolicProduct(const FormulaTexts &x, const FormulaTexts &y)
{
    Operand first, second;
    // FormulaTexts holds four texts, so ComponentCount must not exceed 4.
    for (int k = 0; k < ComponentCount; ++k) {
        first[k] = fromUtf8(x[std::size_t(k)]);
        second[k] = fromUtf8(y[std::size_t(k)]);
    }
    const ProductResult product = SymbolicProduct(first, second);
    FormulaTexts texts;
    for (int k = 0; k < ComponentCount; ++k)
        texts[std::size_t(k)] = product[k].toStdString();
    return texts;
}

} // namespace qorvel::python
