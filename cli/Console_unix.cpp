// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qorvel::cli {

namespace {

class PosixChannels final : public Channels
{
public:
    std::ptrdiff_t readInput(char *buffer, std::size_t size) override
    {
        for (;;) {
            const ssize_t count = ::read(STDIN_FILENO, buffer, size);
            if (count >= 0 || errno != EINTR) {
                error = errno;
                return count;
            }
        }
    }

    // SIGPIPE keeps its default and ends the program quietly; EPIPE is seen only when the parent
    // ignores the signal.
    Written writeOutput(std::string_view bytes) override { return writeAll(STDOUT_FILENO, bytes); }

    void writeError(std::string_view bytes) override { writeAll(STDERR_FILENO, bytes); }

    std::string lastError() const override { return std::strerror(error); }

private:
    Written writeAll(int fd, std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t count = ::write(fd, bytes.data(), bytes.size());
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                return errno == EPIPE ? Written::ClosedPipe : Written::Failed;
            }
            bytes.remove_prefix(std::size_t(count));
        }
        return Written::Done;
    }

    int error = 0;
};

} // namespace

std::vector<std::string> consoleArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::unique_ptr<Channels> consoleChannels() { return std::make_unique<PosixChannels>(); }

} // namespace qorvel::cli
