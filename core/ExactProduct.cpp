// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExactDecimal.h"
#include "core/Vantoric.h"

namespace qorvel {

// Reads two operands into one row of plain decimal texts, the first operand's components before
// the second's, then multiplies them exactly; ExactProduct relies on plainOperands having accepted
// every text.
std::optional<PlainOperands> plainOperands(const Operand &first, const Operand &second,
                                           const NumberFormat &numbers)
{
    PlainOperands plain;
    for (int f = 0; f < 2 * ComponentCount; ++f) {
        const QString &text = f < ComponentCount ? first[f] : second[f - ComponentCount];
        std::optional<std::string> reduced = textToPlainNumber(text, numbers);
        // checkDecimal returns a value on error: "1e100001" is well formed but past
        // ExactExponentLimit, and one such text rejects both operands.
        if (!reduced || checkDecimal(*reduced))
            return std::nullopt;
        plain[std::size_t(f)] = std::move(*reduced);
    }
    return plain;
}

ProductResult ExactProduct(const PlainOperands &operands)
{
    DecimalTexts x, y;
    for (std::size_t k = 0; k < ComponentCount; ++k) {
        // Views into `operands`, not copies, so `operands` must outlive the multiplication.
        x[k] = operands[k];
        y[k] = operands[ComponentCount + k];
    }
    ExactTexts texts;
    ProductResult result;
    // plainOperands checked every text, so the product is there.
    if (!multiplyExact(x, y, AllDigits, texts))
        for (int k = 0; k < ComponentCount; ++k)
            result[k] = QString::fromLatin1(texts[std::size_t(k)].data(),
                                            qsizetype(texts[std::size_t(k)].size()));
    return result;
}

} // namespace qorvel
