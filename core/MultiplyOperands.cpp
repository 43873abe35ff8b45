// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

namespace qorvel {

// Picks the product by entry mode: Numeric reads the operands with `numbers`, any other mode
// multiplies symbolically without it.
ProductOutcome MultiplyOperands(EntryMode mode, const Operand &first, const Operand &second,
                                const NumberFormat &numbers)
{
    if (mode == EntryMode::Numeric)
        return NumericProduct(first, second, numbers);
    return Product{SymbolicProduct(first, second), std::nullopt};
}

} // namespace qorvel
