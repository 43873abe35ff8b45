// MultiplyOperands in both modes, with short texts and with 10,000-character symbols.
#include "core/Vantoric.h"

#include <benchmark/benchmark.h>

#include <QLocale>

using namespace qorvel;

namespace {

// The user's regional settings, as the window uses them; LC_ALL=sv_SE.UTF-8 and the like
// measure other locales.
const NumberFormat &numbers() { return NumberFormat::system(); }

void numericShort(benchmark::State &state)
{
    const Operand x{u"1.5"_qs, u"-2"_qs, u"3.25"_qs, u"4E-3"_qs};
    const Operand y{u"5"_qs, u"6.125"_qs, u"-7"_qs, u"8"_qs};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Numeric, x, y, numbers()));
}

void numericStartState(benchmark::State &state)
{
    const Operand zeros{u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Numeric, zeros, zeros, numbers()));
}

void symbolicShort(benchmark::State &state)
{
    const Operand x{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    const Operand y{u"a'"_qs, u"b'"_qs, u"c'"_qs, u"d'"_qs};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Alphabetic, x, y, numbers()));
}

void symbolicLong(benchmark::State &state)
{
    const QString symbol(10000, u'x');
    const Operand x{symbol, symbol, symbol, symbol};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Alphabetic, x, x, numbers()));
}

void symbolicMillion(benchmark::State &state)
{
    const Operand x{QString(1000000, u'x'), u"b"_qs, u"c"_qs, u"d"_qs};
    const Operand y{u"a'"_qs, u"b'"_qs, u"c'"_qs, u"d'"_qs};
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyOperands(EntryMode::Alphabetic, x, y, numbers()));
}

} // namespace

BENCHMARK(numericShort);
BENCHMARK(numericStartState);
BENCHMARK(symbolicShort);
BENCHMARK(symbolicLong);
BENCHMARK(symbolicMillion)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
