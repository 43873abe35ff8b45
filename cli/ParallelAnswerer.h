// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Input.h"
#include "Output.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qorvel::cli {

// Bytes in memory as an input: a block of records.
class MemorySource final : public InputSource
{
public:
    explicit MemorySource(std::string_view bytes)
        : bytes(bytes)
    {}
    std::ptrdiff_t read(char *buffer, std::size_t size) override;
    std::string lastError() const override { return {}; }
    bool mayWait() override { return false; }

private:
    std::string_view bytes;
};

// Answers blocks of whole records of the input being read.
class BlockAnswerer
{
public:
    virtual ~BlockAnswerer() = default;
    // `records`: whole records, after the input's first `linesBefore` lines. False: read no
    // more of this input.
    virtual bool answer(std::string_view records, long long linesBefore) = 0;
};

// Where records end, as LineReader and DelimitedReader cut them (a line break inside quotes
// ends none), so that a block of whole records gives the answers the whole input would.
class RecordEnds
{
public:
    // `delimiter`: none for lines.
    explicit RecordEnds(std::optional<std::string> delimiter);

    // How many bytes from the start of `bytes` (where a record starts) make the longest run of
    // whole records of at most `want` bytes, or the first record if it is longer; 0 while no
    // record has ended. Called again on the same bytes with more after them, it goes on where
    // it stopped. `atEnd`: no more bytes follow.
    std::size_t take(std::string_view bytes, std::size_t want, bool atEnd);

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterClosingQuote };
    std::size_t takeLines(std::string_view bytes, std::size_t want);
    std::size_t takeRecords(std::string_view bytes, std::size_t want, bool atEnd);

    const std::optional<std::string> delimiter;
    // Where the scan of a record that has not ended yet stopped.
    std::size_t scanned = 0;
    State state = State::FieldStart;
};

// Answers an input's records in blocks on several threads, and writes the answers in input
// order, byte for byte what one thread writes. Before a read that may wait, every record read
// so far is answered and written, so a peer that sends one line and waits gets its answer.
// Memory: at most two blocks a thread in flight, each of about `blockSize` bytes or one record.
class ParallelAnswerer
{
public:
    // `makeAnswerer`: one for each thread, writing into the output it is given.
    ParallelAnswerer(int jobs, std::size_t blockSize, std::optional<std::string> delimiter,
                     Output &output,
                     std::function<std::unique_ptr<BlockAnswerer>(Output &)> makeAnswerer);
    ~ParallelAnswerer();
    ParallelAnswerer(const ParallelAnswerer &) = delete;
    ParallelAnswerer &operator=(const ParallelAnswerer &) = delete;

    // Reads `input` (whose bytes come from `source`) to its end, a read error or until the
    // output stops; every answer is written when it returns. `here` answers on this thread,
    // into `output`: a record longer than a block, and with `header` the first record before
    // any other (it may end the input).
    void answer(BufferedInput &input, InputSource &source, long long linesBefore,
                BlockAnswerer &here, bool header);

    // The size of a block: `QORVEL_BLOCK_SIZE` bytes if set (for tests), else 512 KiB.
    static std::size_t blockSizeFromEnvironment();

private:
    struct Block
    {
        std::string records;
        long long linesBefore = 0;
        std::string output, errors;
        bool done = false;
    };
    struct Worker;

    void submit(std::string_view records, long long linesBefore);
    // Writes the oldest block once it is answered; false once output can go nowhere.
    bool writeOldest();
    bool writeAll();
    void work(Worker &worker);

    const int jobs;
    const std::size_t blockSize;
    const std::optional<std::string> delimiter;
    Output &output;
    const std::function<std::unique_ptr<BlockAnswerer>(Output &)> makeAnswerer;

    std::vector<std::unique_ptr<Worker>> workers;
    std::vector<std::thread> threads; // started at the first block
    std::mutex mutex;
    std::condition_variable workWaits, blockDone;
    std::deque<Block *> waiting;                 // not yet taken by a thread
    std::deque<std::unique_ptr<Block>> inFlight; // in input order; this thread's only
    std::vector<std::unique_ptr<Block>> spare;   // written, kept for their buffers
    bool stopping = false;
};

} // namespace qorvel::cli
