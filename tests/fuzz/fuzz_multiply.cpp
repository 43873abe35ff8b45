// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: eight arbitrary texts into MultiplyOperands, in both modes, in the C, a
// German and a Swedish number format; checks properties rather than examples.
#include "../core/QLocaleReference.h"
#include "core/NumberText.h"
#include "core/Vantoric.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace qorvel;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Splits the input at 0x1F bytes into (up to) eight UTF-8 pieces; missing pieces are "0".
void split(const uint8_t *data, size_t size, Operand &x, Operand &y)
{
    QString pieces[8];
    int piece = 0;
    size_t start = 0;
    for (size_t i = 0; i <= size && piece < 8; ++i) {
        if (i == size || data[i] == 0x1F) {
            pieces[piece++] = QString::fromUtf8(reinterpret_cast<const char *>(data + start),
                                                qsizetype(i - start));
            start = i + 1;
        }
    }
    for (int k = piece; k < 8; ++k)
        pieces[k] = zeroText();
    for (int k = 0; k < 4; ++k) {
        x[k] = pieces[k];
        y[k] = pieces[4 + k];
    }
}

// The symbolic rule as four assignments, each replacing what the earlier ones gave when its
// condition holds; the product code decides by cases instead, so the two must agree.
QString expectedFormula(const QString &a, const QString &b, bool difference, const QString &c,
                        const QString &d)
{
    const QString zero = QStringLiteral("0");
    const QString firstTerm = a + b, secondTerm = c + d;
    const QString joiner = difference ? QStringLiteral(" - ") : QStringLiteral(" + ");
    const bool firstIsZero = a == zero || b == zero;
    const bool secondIsZero = c == zero || d == zero;

    QString result = firstTerm + joiner + secondTerm;
    if (firstIsZero)
        result = difference ? joiner + secondTerm : secondTerm;
    if (secondIsZero)
        result = firstTerm;
    if (firstIsZero && secondIsZero)
        result = zero;
    return result;
}

// Whatever Qt's reader reads, ours reads to the same value.
void checkReading(const QString &text, const NumberFormat &numbers)
{
    if (const auto expected = qlocaleReading(text, numbers.locale()))
        require(textToDouble(text, numbers) == expected);
}

void checkSymbolic(const Operand &x, const Operand &y, const NumberFormat &numbers)
{
    const ProductOutcome outcome = MultiplyOperands(EntryMode::Alphabetic, x, y, numbers);
    const auto *product = std::get_if<Product>(&outcome);
    require(product != nullptr && !product->values);
    const ProductResult *r = &product->texts;
    require((*r)[0] == expectedFormula(x[0], y[0], true, x[2], y[2]));
    require((*r)[1] == expectedFormula(x[1], y[1], true, x[3], y[3]));
    require((*r)[2] == expectedFormula(x[0], y[2], false, x[2], y[0]));
    require((*r)[3] == expectedFormula(x[1], y[3], false, x[3], y[1]));
}

void checkNumeric(const Operand &x, const Operand &y, const NumberFormat &numbers)
{
    const ProductOutcome outcome = MultiplyOperands(EntryMode::Numeric, x, y, numbers);
    const ProductOutcome swapped = MultiplyOperands(EntryMode::Numeric, y, x, numbers);
    require(outcome.index() == swapped.index());
    const auto *product = std::get_if<Product>(&outcome);
    if (!product)
        return;
    const ProductResult *r = &product->texts;
    require(*product == std::get<Product>(swapped));
    for (const QString &text : *r)
        require(textToDouble(text, numbers).has_value());

    // Changing one pair's components to other numbers leaves the other pair's results alone.
    for (int changed : {0, 1}) {
        Operand x2 = x, y2 = y;
        x2[changed] = x2[changed + 2] = QStringLiteral("3");
        y2[changed] = y2[changed + 2] = QStringLiteral("-7");
        const ProductOutcome other = MultiplyOperands(EntryMode::Numeric, x2, y2, numbers);
        if (const auto *o = std::get_if<Product>(&other)) {
            const int kept = 1 - changed;
            require(o->texts[kept] == (*r)[kept]);
            require(o->texts[kept + 2] == (*r)[kept + 2]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const NumberFormat formats[] = {
        NumberFormat(QLocale::c()), NumberFormat(QLocale(QLocale::German, QLocale::Germany)),
        NumberFormat(QLocale(QLocale::Swedish, QLocale::Sweden))};
    Operand x, y;
    split(data, size, x, y);
    for (const NumberFormat &numbers : formats) {
        for (int k = 0; k < 4; ++k) {
            checkReading(x[k], numbers);
            checkReading(y[k], numbers);
        }
        checkNumeric(x, y, numbers);
        checkSymbolic(x, y, numbers);
    }
    return 0;
}
