// SPDX-License-Identifier: GPL-3.0-or-later
// MultiplyOperands in both modes, with short texts and with 10,000-character symbols.
#include "core/Vantoric.h"

#include <benchmark/benchmark.h>

#include <QLocale>

using namespace Qt::StringLiterals;

using namespace qorvel;

namespace {

// The user's regional settings, as the window uses them; LC_ALL=sv_SE.UTF-8 and the like
// measure other locales.
const NumberFormat &numbers() { return NumberFormat::system(); }

// The operands are built before the loop, so only the multiplication is timed. The texts mix
// signs, fractions and one exponent.
void numericShort(benchmark::State &state)
{
    const Operand x{u"1.5"_s, u"-2"_s, u"3.25"_s, u"4E-3"_s};
    const Operand y{u"5"_s, u"6.125"_s, u"-7"_s, u"8"_s};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Numeric, x, y, numbers()));
}

// Both operands are zero in all four components, the least the numeric mode can be given in
// digits.
void numericStartState(benchmark::State &state)
{
    const Operand zeros{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Numeric, zeros, zeros, numbers()));
}

void symbolicShort(benchmark::State &state)
{
    const Operand x{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    const Operand y{u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Alphabetic, x, y, numbers()));
}

// One string fills all four entries, and the same operand is passed twice. Copies of a QString
// share their characters, so the 10,000 are stored once however often they are used.
void symbolicLong(benchmark::State &state)
{
    const QString symbol(10000, u'x');
    const Operand x{symbol, symbol, symbol, symbol};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Alphabetic, x, x, numbers()));
}

// Only the first entry is long, so the time shows what one huge symbol costs among short ones.
void symbolicMillion(benchmark::State &state)
{
    const Operand x{QString(1000000, u'x'), u"b"_s, u"c"_s, u"d"_s};
    const Operand y{u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Alphabetic, x, y, numbers()));
}

} // namespace

BENCHMARK(numericShort);
BENCHMARK(numericStartState);
BENCHMARK(symbolicShort);
BENCHMARK(symbolicLong);
// Shown in microseconds, since the library's default of nanoseconds would give unwieldy figures
// for a million characters.
BENCHMARK(symbolicMillion)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
