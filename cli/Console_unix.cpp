// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <sched.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

namespace qorvel::cli {

namespace {

// Connects the program's input and output to POSIX file descriptors. PosixChannels serves the
// standard streams and opens named files as PosixFile objects, each owning its descriptor. Both
// read through this function, so a signal that interrupts a read is retried and not reported as an
// error. Both also keep errno in a member, from which lastError later makes its message.
ssize_t readRetrying(int fd, char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t count = ::read(fd, buffer, size);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

// Whether bytes wait to be read (or the end): a regular file always has them.
bool readMayWait(int fd)
{
    // The timeout of 0 makes poll answer at once. A result of 1 means a read will not block, be it
    // for data, the end or an error; 0 and -1 both count as "may wait".
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) != 1;
}

class PosixFile final : public InputSource
{
public:
    explicit PosixFile(int fd)
        : fd(fd)
    {}
    ~PosixFile() override { ::close(fd); }
    // A copy would close the same descriptor a second time.
    PosixFile(const PosixFile &) = delete;
    PosixFile &operator=(const PosixFile &) = delete;

    std::ptrdiff_t read(char *buffer, std::size_t size) override
    {
        const ssize_t count = readRetrying(fd, buffer, size);
        // Saved before another call can change errno. It says something only after a read that
        // returned -1, as success does not reset errno.
        error = errno;
        return count;
    }
    std::string lastError() const override { return std::strerror(error); }
    bool mayWait() override { return readMayWait(fd); }

private:
    int fd;
    int error = 0;
};

class PosixChannels final : public Channels
{
public:
    std::ptrdiff_t readInput(char *buffer, std::size_t size) override
    {
        const ssize_t count = readRetrying(STDIN_FILENO, buffer, size);
        error = errno;
        return count;
    }

    // SIGPIPE keeps its default and ends the program quietly; EPIPE is seen only when the parent
    // ignores the signal.
    Written writeOutput(std::string_view bytes) override { return writeAll(STDOUT_FILENO, bytes); }

    void writeError(std::string_view bytes) override { writeAll(STDERR_FILENO, bytes); }

    std::string lastError() const override { return std::strerror(error); }
    bool inputMayWait() override { return readMayWait(STDIN_FILENO); }

    bool exists(const std::string &path) override
    {
        struct stat status;
        // A directory counts as existing too; a symbolic link counts only if its target exists.
        return ::stat(path.c_str(), &status) == 0;
    }

    std::unique_ptr<InputSource> openFile(const std::string &path, std::string &why) override
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            why = std::strerror(errno);
            return nullptr;
        }
        return std::make_unique<PosixFile>(fd);
    }

private:
    Written writeAll(int fd, std::string_view bytes)
    {
        // One write may take only part of the bytes: if 4096 of 10000 are taken, the next turn
        // offers the other 5904. Empty input is Done without a call.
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
    // With an argc of 0 there is no name to skip, and starting at 1 would lie past the end.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

int availableCores()
{
#ifdef __linux__
    // The cores this process may run on (taskset, a container's share), not all there are.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
#endif
    // hardware_concurrency gives 0 when the number is unknown.
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

std::unique_ptr<Channels> consoleChannels() { return std::make_unique<PosixChannels>(); }

} // namespace qorvel::cli
