// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel::cli {

// Bytes read from one input: standard input or a file.
class InputSource
{
public:
    virtual ~InputSource() = default;
    // Up to `size` bytes: how many, 0 at the end, -1 on an error.
    virtual std::ptrdiff_t read(char *buffer, std::size_t size) = 0;
    // Why the last read failed, for a message.
    virtual std::string lastError() const = 0;
    // Whether the next read may wait for bytes not yet written (a terminal, a pipe from a
    // peer that waits for an answer); when unsure, true.
    virtual bool mayWait() { return true; }
};

// Where qorvel reads and writes: the console, pipes and files, or a test's strings.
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
    // Whether the next read of standard input may wait, as InputSource::mayWait.
    virtual bool inputMayWait() { return true; }

    // Whether `path` (UTF-8) names something that exists, to tell files from operands.
    virtual bool exists(const std::string &path) = 0;
    // The file `path` (UTF-8) opened for reading, or none and why in `error`.
    virtual std::unique_ptr<InputSource> openFile(const std::string &path, std::string &error) = 0;
};

// What qorvel exits with: a product for every line, a failed line or operand (or a read or write
// error), a usage error (a file that does not exist included), and output into a closed pipe.
enum ExitStatus { Success = 0, Failure = 1, UsageFailure = 2, ClosedPipe = 141 };

// The whole program: `arguments` without the program's name, UTF-8.
int runQorvel(const std::vector<std::string> &arguments, Channels &channels);

} // namespace qorvel::cli
