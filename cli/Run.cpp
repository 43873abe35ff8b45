// SPDX-License-Identifier: GPL-3.0-or-later
#include "Channels.h"
#include "LineProduct.h"
#include "Options.h"

#include <cstring>

namespace qorvel::cli {

namespace {

constexpr std::size_t BlockSize = 256 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Answers standard input line by line. Output and messages wait in buffers until a block is full
// or the program is about to wait for more input: a file goes in large blocks, while a peer that
// sends one line and waits gets its answer at once.
class LineAnswerer
{
public:
    LineAnswerer(const LineProduct &product, Channels &channels)
        : product(product)
        , channels(channels)
    {
        output.reserve(2 * BlockSize);
    }

    int run()
    {
        std::vector<char> buffer(BlockSize);
        std::size_t begin = 0, end = 0; // the bytes not yet answered
        bool atEnd = false, markChecked = false;
        for (;;) {
            if (!markChecked) {
                // Decided as soon as the first bytes can no longer begin the mark.
                const std::string_view start(buffer.data(), end);
                if (start.starts_with(ByteOrderMark)) {
                    begin = ByteOrderMark.size();
                    markChecked = true;
                } else if (atEnd || !ByteOrderMark.starts_with(start)) {
                    markChecked = true;
                }
            }
            if (markChecked) {
                while (const void *found = std::memchr(buffer.data() + begin, '\n', end - begin)) {
                    const auto newline =
                        std::size_t(static_cast<const char *>(found) - buffer.data());
                    answer(std::string_view(buffer.data() + begin, newline - begin));
                    begin = newline + 1;
                    if ((output.size() >= BlockSize || errors.size() >= BlockSize) && !flush())
                        return status;
                }
                if (atEnd) {
                    if (begin < end)
                        answer(std::string_view(buffer.data() + begin, end - begin));
                    break;
                }
                // The start of a line stays; the buffer grows only for a line longer than it.
                std::memmove(buffer.data(), buffer.data() + begin, end - begin);
                end -= begin;
                begin = 0;
                if (end == buffer.size())
                    buffer.resize(2 * buffer.size());
            }
            if (!flush())
                return status;
            const std::ptrdiff_t count =
                channels.readInput(buffer.data() + end, buffer.size() - end);
            if (count < 0) {
                errors += "qorvel: read error: " + channels.lastError() + "\n";
                status = Failure;
                break;
            }
            atEnd = count == 0;
            end += std::size_t(count);
        }
        flush();
        return status;
    }

private:
    void answer(std::string_view line)
    {
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (const auto reason = product.answerLine(line, output)) {
            errors += "qorvel: line " + std::to_string(lineNumber) + ": " + *reason + "\n";
            status = Failure;
        }
        output += '\n';
    }

    // Writes what waits, the answers before the messages about them; false when output can go
    // nowhere any more.
    bool flush()
    {
        if (!output.empty()) {
            const Channels::Written written = channels.writeOutput(output);
            output.clear();
            if (written == Channels::Written::ClosedPipe) {
                status = ClosedPipe;
                errors.clear();
                return false;
            }
            if (written == Channels::Written::Failed) {
                errors += "qorvel: write error: " + channels.lastError() + "\n";
                status = Failure;
                channels.writeError(errors);
                errors.clear();
                return false;
            }
        }
        if (!errors.empty()) {
            channels.writeError(errors);
            errors.clear();
        }
        return true;
    }

    const LineProduct &product;
    Channels &channels;
    std::string output, errors;
    long long lineNumber = 0;
    int status = Success;
};

int usageFailure(Channels &channels, const std::string &message)
{
    channels.writeError("qorvel: " + message + "\nTry 'qorvel --help' for more information.\n");
    return UsageFailure;
}

int writeText(Channels &channels, const std::string &text)
{
    switch (channels.writeOutput(text)) {
    case Channels::Written::Done:
        return Success;
    case Channels::Written::ClosedPipe:
        return ClosedPipe;
    case Channels::Written::Failed:
        break;
    }
    channels.writeError("qorvel: write error: " + channels.lastError() + "\n");
    return Failure;
}

} // namespace

int runQorvel(const std::vector<std::string> &arguments, Channels &channels)
{
    const Invocation invocation = parseArguments(arguments);
    switch (invocation.kind) {
    case Invocation::Kind::Help:
        return writeText(channels, helpText());
    case Invocation::Kind::Version:
        return writeText(channels, versionText());
    case Invocation::Kind::UsageError:
        return usageFailure(channels, invocation.usageError);
    case Invocation::Kind::Run:
        break;
    }

    const Options &options = invocation.options;
    const LineProduct product(options);
    if (options.operands.empty())
        return LineAnswerer(product, channels).run();

    Fields fields;
    for (int f = 0; f < FieldCount; ++f)
        fields[f] = options.operands[f];
    std::string line;
    if (const auto reason = product.answerFields(fields, line)) {
        channels.writeError("qorvel: " + *reason + "\n");
        return Failure;
    }
    return writeText(channels, line + '\n');
}

} // namespace qorvel::cli
