// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductRow.h"

#include <QStringList>

namespace qorvel {

// Turns the row into tab-separated text in three forms: the texts as shown, the doubles behind
// them, and a product worked out anew from the operands. The last two give none without stored
// doubles. The exact copy goes through exactOperands, so a menu that asks it first offers the copy
// on the same test.
QString ProductRow::copied() const
{
    return QStringList(product.texts.begin(), product.texts.end()).join(u'\t');
}

std::optional<QString> ProductRow::copiedAsPlainNumbers() const
{
    if (!product.values)
        return std::nullopt;
    QStringList components;
    for (double value : *product.values) {
        char buffer[AsciiNumberCapacity];
        const char *const end = doubleToAscii(value, ShortestDigits, buffer);
        // The length comes from `end`, so no terminator is needed in the buffer.
        components << QString::fromLatin1(buffer, end - buffer);
    }
    return components.join(u'\t');
}

std::optional<PlainOperands> ProductRow::exactOperands(const Operand &nowFirst,
                                                       const Operand &nowSecond,
                                                       const NumberFormat &numbers) const
{
    // Compared as typed, not by value: 1 changed to 1.0 counts as edited, and typing 1 again
    // restores the match.
    if (!product.values || nowFirst != first || nowSecond != second)
        return std::nullopt;
    return plainOperands(first, second, numbers);
}

std::optional<QString> ProductRow::copiedAsExactDecimals(const Operand &nowFirst,
                                                         const Operand &nowSecond,
                                                         const NumberFormat &numbers) const
{
    const std::optional<PlainOperands> operands = exactOperands(nowFirst, nowSecond, numbers);
    if (!operands)
        return std::nullopt;
    const ProductResult exact = ExactProduct(*operands);
    return QStringList(exact.begin(), exact.end()).join(u'\t');
}

} // namespace qorvel
