// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"

#include <QString>

#include <string_view>

namespace qorvel {

// Numbers and formulas as the announcements say them. The announcements are English, so their
// numbers are written as an English voice reads them, whatever the locale the boxes show: ASCII
// digits, "minus", a decimal point and "times ten to the power of" for an exponent. A
// translation of the announcements would bring its own words here with them.

// A component's name: at the punctuation levels most screen-reader users choose, "~" is not
// spoken, and «1~» would sound like «1».
QString spokenComponentName(int k);

// A number in the plain form ("[-+]digits[.digits][e[-+]digits]") in words; none for any other
// text.
std::optional<QString> spokenPlainNumber(std::string_view plain);

// A double as the window shows it (15 significant digits), in words.
QString spokenValue(double value);

// One symbol, a factor of a formula: a number (typed in the locale's form or the plain one) as
// a number, the apostrophe as "prime", "~" as "tilde", a leading sign as a word, blanks kept.
QString spokenSymbol(const QString &text, const NumberFormat &numbers);

// The four components of the symbolic product of `first` and `second`, each from its terms:
// each term's factors apart («a times a prime»), the joiners as words («, minus »), the terms
// the symbolic rule leaves out left out, as the product boxes show them.
ProductResult spokenFormulas(const Operand &first, const Operand &second,
                             const NumberFormat &numbers);

// "Product: 1 is …, 1 tilde is …, …" from the four spoken components; `formulas` are set apart
// by semicolons, since their terms are by commas.
QString spokenProduct(const ProductResult &spokenComponents, bool formulas);

} // namespace qorvel
