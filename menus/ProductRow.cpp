// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductRow.h"

#include <QStringList>

namespace qorvel {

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
        components << QString::fromLatin1(buffer, end - buffer);
    }
    return components.join(u'\t');
}

} // namespace qorvel
