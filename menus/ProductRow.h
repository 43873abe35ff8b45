// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"

#include <QString>

#include <optional>
#include <utility>

namespace qorvel {

// What the product row shows: the four texts of the last product, with the doubles they were
// written from when it was a numeric one, or nothing after a clearing button. A value: the
// window keeps the row it shows, an undo step the row it replaced, and the menus copy from the
// row they are handed, so texts and doubles never part.
class ProductRow
{
public:
    ProductRow() = default; // the empty row
    // `first` and `second`: the operand texts the product was made from, as typed.
    ProductRow(Product product, Operand first, Operand second)
        : product(std::move(product))
        , first(std::move(first))
        , second(std::move(second))
    {}

    const ProductResult &texts() const { return product.texts; }
    const QString &text(int k) const { return product.texts[k]; }
    // The doubles behind a numeric product's texts; none for a formula or an empty row.
    const std::optional<Components> &values() const { return product.values; }
    // Whether the texts are numbers, to be cut only where they still say them; a formula's
    // text is a formula even where it happens to read as a number.
    bool holdsNumbers() const { return product.values.has_value(); }

    // Tab separated, in component order: it pastes into four spreadsheet cells.
    QString copied() const;
    // The doubles, not the 15 digits shown: every digit that reads back to the same double, in
    // one form whatever the locale, tab separated; none without doubles.
    std::optional<QString> copiedAsPlainNumbers() const;
    // What the exact copy multiplies: the operand texts of a numeric product, in the plain form,
    // while the boxes still hold them (`first` and `second` are what they hold now); none when
    // they were edited since, or for a formula or an empty row.
    std::optional<PlainOperands> exactOperands(const Operand &nowFirst, const Operand &nowSecond,
                                               const NumberFormat &numbers) const;
    // Their exact product, every digit, in one form whatever the locale, tab separated; none
    // where exactOperands gives none.
    std::optional<QString> copiedAsExactDecimals(const Operand &nowFirst, const Operand &nowSecond,
                                                 const NumberFormat &numbers) const;

    friend bool operator==(const ProductRow &, const ProductRow &) = default;

private:
    Product product;
    Operand first, second;
};

} // namespace qorvel
