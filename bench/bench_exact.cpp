// SPDX-License-Identifier: GPL-3.0-or-later
// One line's product in the kernel: doubles read, multiplied and written shortest, against the
// exact decimal product of the same texts (with and without its 128-bit fast path), on lines
// like the batch tool's (shortest texts of doubles, a fifth of them from 1e-150 to 1e150) and
// on operands of 60 digits.
#include "core/Components.h"
#include "core/ExactDecimal.h"
#include "core/PlainNumber.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace qorvel;

namespace {

using Line = std::array<std::string, 8>;

// The fixed seed gives the same 4096 lines in every run, so the timings with and without the fast
// path cover the same work.
std::vector<Line> batchLines()
{
    std::mt19937_64 random(30);
    std::uniform_real_distribution<double> ordinary(-1e3, 1e3), unit(0, 1);
    std::uniform_int_distribution<int> power(-150, 150), integer(-99, 99);
    std::vector<Line> lines(4096);
    for (Line &line : lines) {
        for (std::string &text : line) {
            // Below 0.7 the value is an ordinary one within 1000 of zero, from 0.7 to 0.9 a
            // fraction scaled by a power of ten, and above that a whole number from -99 to 99.
            const double kind = unit(random);
            const double value = kind < 0.7   ? ordinary(random)
                                 : kind < 0.9 ? unit(random) * std::pow(10.0, power(random))
                                              : double(integer(random));
            char buffer[AsciiNumberCapacity];
            text.assign(buffer, doubleToAscii(value, ShortestDigits, buffer));
        }
    }
    return lines;
}

// Each text has one digit before the point, 59 after it and an exponent from -400 to 400, which
// goes beyond what a double can hold.
std::vector<Line> longLines()
{
    std::mt19937_64 random(60);
    std::uniform_int_distribution<int> digit(0, 9), power(-400, 400);
    std::vector<Line> lines(256);
    for (Line &line : lines) {
        for (std::string &text : line) {
            // The remainder is 0 to 8, so the leading digit is 1 to 9 and the text really has 60
            // significant digits; a draw of 9 gives 1 again.
            text = std::to_string(1 + digit(random) % 9) + ".";
            for (int d = 1; d < 60; ++d)
                text += char('0' + digit(random));
            text += "e" + std::to_string(power(random));
        }
    }
    return lines;
}

// The multiplier is chosen at compile time, so both variants share the same loop and differ only
// in the call.
template <bool fast>
void exact(benchmark::State &state, const std::vector<Line> &lines)
{
    ExactTexts product;
    std::size_t n = 0;
    for (auto _ : state) {
        // Starts again from the first line after the last; texts 0 to 3 are the left operand, 4 to
        // 7 the right.
        const Line &line = lines[n++ % lines.size()];
        const DecimalTexts x{line[0], line[1], line[2], line[3]};
        const DecimalTexts y{line[4], line[5], line[6], line[7]};
        benchmark::DoNotOptimize(fast ? multiplyExact(x, y, AllDigits, product)
                                      : multiplyExactWide(x, y, AllDigits, product));
    }
}

void doubles(benchmark::State &state)
{
    const std::vector<Line> lines = batchLines();
    std::size_t n = 0;
    char buffer[AsciiNumberCapacity];
    for (auto _ : state) {
        const Line &line = lines[n++ % lines.size()];
        Components x{}, y{};
        for (int k = 0; k < ComponentCount; ++k) {
            // A text that gives no double counts as 0, so the loop has no failure path.
            x[std::size_t(k)] = asciiToDouble(line[std::size_t(k)]).value_or(0);
            y[std::size_t(k)] = asciiToDouble(line[std::size_t(k + 4)]).value_or(0);
        }
        for (const double v : MultiplyComponents(x, y))
            benchmark::DoNotOptimize(doubleToAscii(v, ShortestDigits, buffer));
    }
}

// The lines are built as an argument, before the timed loop begins, so making them is not
// measured.
void exactBatch(benchmark::State &state) { exact<true>(state, batchLines()); }
void exactBatchWithoutFastPath(benchmark::State &state) { exact<false>(state, batchLines()); }
void exact60Digits(benchmark::State &state) { exact<true>(state, longLines()); }

} // namespace

BENCHMARK(doubles);
BENCHMARK(exactBatch);
BENCHMARK(exactBatchWithoutFastPath);
BENCHMARK(exact60Digits);
BENCHMARK_MAIN();
