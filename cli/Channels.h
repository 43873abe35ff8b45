// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel::cli {

// Where qorvel reads and writes: the console and pipes, or a test's strings.
class Channels
{
public:
    enum class Written { Done, ClosedPipe, Failed };

    virtual ~Channels() = default;
    // Up to `size` bytes of standard input: how many, 0 at its end, -1 on an error.
    virtual std::ptrdiff_t readInput(char *buffer, std::size_t size) = 0;
    virtual Written writeOutput(std::string_view bytes) = 0;
    virtual void writeError(std::string_view bytes) = 0;
    // Why the last read or write failed, for a message.
    virtual std::string lastError() const = 0;
};

// What qorvel exits with: a product for every line, a failed line or operand (or a read or write
// error), a usage error, and output into a closed pipe.
enum ExitStatus { Success = 0, Failure = 1, UsageFailure = 2, ClosedPipe = 141 };

// The whole program: `arguments` without the program's name, UTF-8.
int runQorvel(const std::vector<std::string> &arguments, Channels &channels);

} // namespace qorvel::cli
