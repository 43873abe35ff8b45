// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's exact decimals on standard input, for the oracle in exact_oracle.py:
//   exact_products product DIGITS  each line eight texts, blank-separated: the four components
//   exact_products write DIGITS    each line one text: its value written
// DIGITS is 0 for every digit. A product both paths do not agree on fails the program.
#include "core/ExactDecimal.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

using namespace qorvel;

namespace {

const char *nameOf(DecimalError error)
{
    return error == DecimalError::NoNumber ? "no-number" : "exponent-out-of-range";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    const int digits = std::atoi(argv[2]);
    bool agreed = true;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (mode == "write") {
            std::string out;
            const auto error = writeDecimal(line, digits, out);
            std::cout << (error ? std::string("error ") + nameOf(*error) : out) << '\n';
            continue;
        }
        std::istringstream fields(line);
        std::array<std::string, 8> texts;
        for (std::string &text : texts)
            fields >> text;
        DecimalTexts x, y;
        for (std::size_t k = 0; k < ComponentCount; ++k) {
            x[k] = texts[k];
            y[k] = texts[k + ComponentCount];
        }
        ExactTexts fast, wide;
        const auto failure = multiplyExact(x, y, digits, fast);
        const auto wideFailure = multiplyExactWide(x, y, digits, wide);
        if (failure != wideFailure || (!failure && fast != wide)) {
            std::cerr << "the paths differ on: " << line << '\n';
            agreed = false;
        }
        if (failure) {
            std::cout << "error " << failure->field << ' ' << nameOf(failure->error) << '\n';
            continue;
        }
        std::cout << fast[0] << '\t' << fast[1] << '\t' << fast[2] << '\t' << fast[3] << '\n';
    }
    return agreed ? 0 : 1;
}
