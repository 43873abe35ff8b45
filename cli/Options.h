// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qorvel::cli {

inline constexpr int FieldCount = 2 * ComponentCount;
// Threads by default at most: past about eight, reading and writing in order on one thread is
// what limits, and each thread more holds two more blocks in memory.
inline constexpr int DefaultJobsCap = 8;
inline constexpr int MaxJobs = 256;

// How the products are made, read and written, as the command line asks.
struct Options
{
    EntryMode mode = EntryMode::Numeric;
    int digits = ShortestDigits;
    // The locale numbers are read and written in; none for the plain form.
    std::optional<NumberFormat> locale;
    bool exact = false;

    // How records are read: lines split at tabs or blanks, or delimited text (RFC 4180 with
    // `delimiter`, UTF-8), and how they are written.
    std::optional<std::string> delimiter;
    bool csvOutput = false;
    std::string outputDelimiter = "\t";
    bool json = false;
    bool header = false;
    bool append = false;
    // The eight operand columns as --fields gives them, in order: a 1-based number, or (with
    // --header) a name in the header.
    struct Pick
    {
        int number = 0; // 0 for a name
        std::string name;
    };
    std::vector<Pick> fields;

    // Threads that answer records read from files and pipes; 0 for as many as there are cores,
    // up to DefaultJobsCap.
    int jobs = 0;

    // The eight operand texts, UTF-8; empty when the products come from files or standard input.
    std::vector<std::string> operands;
    // The inputs in order ("-" for standard input); empty with operands.
    std::vector<std::string> files;
};

struct Invocation
{
    enum class Kind { Run, Help, Version, UsageError };
    Kind kind = Kind::Run;
    Options options;
    std::string usageError; // one line, without the program's name
};

// `arguments`: the command line without the program's name, UTF-8. `exists` tells whether a
// name is a file's, to refuse eight operands that could be read as files.
Invocation parseArguments(const std::vector<std::string> &arguments,
                          const std::function<bool(const std::string &)> &exists);

std::string helpText();
std::string versionText();

} // namespace qorvel::cli
