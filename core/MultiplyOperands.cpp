#include "Vantoric.h"

namespace qorvel {

ProductOutcome MultiplyOperands(EntryMode mode, const Operand &first, const Operand &second)
{
    if (mode == EntryMode::Numeric)
        return NumericProduct(first, second);
    return SymbolicProduct(first, second);
}

} // namespace qorvel
