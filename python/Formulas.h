// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace qorvel::python {

using FormulaTexts = std::array<std::string, 4>;

// The window's formulas for the product of two numbers of four symbols each, in UTF-8: the
// core's own symbolic product, which is written over Qt's strings.
FormulaTexts symbolicProduct(const FormulaTexts &x, const FormulaTexts &y);

} // namespace qorvel::python
