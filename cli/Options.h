// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"

#include <optional>
#include <string>
#include <vector>

namespace qorvel::cli {

inline constexpr int FieldCount = 2 * ComponentCount;

// How the products are made, read and written, as the command line asks.
struct Options
{
    EntryMode mode = EntryMode::Numeric;
    int digits = ShortestDigits;
    // The locale numbers are read and written in; none for the plain form.
    std::optional<NumberFormat> locale;
    // The eight operand texts, UTF-8; empty when the products come from standard input.
    std::vector<std::string> operands;
};

struct Invocation
{
    enum class Kind { Run, Help, Version, UsageError };
    Kind kind = Kind::Run;
    Options options;
    std::string usageError; // one line, without the program's name
};

// `arguments`: the command line without the program's name, UTF-8.
Invocation parseArguments(const std::vector<std::string> &arguments);

std::string helpText();
std::string versionText();

} // namespace qorvel::cli
