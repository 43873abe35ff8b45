// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParallelAnswerer.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace qorvel::cli {

namespace {

// Half a mebibyte: as fast as larger blocks, and half the memory with two blocks a thread.
constexpr std::size_t DefaultBlockSize = 512 * 1024;

// Counts line breaks, not records: a record with a quoted break, "x\ny"\n, gives 2, so line
// numbers stay those of the input. A last line without its break adds nothing.
long long countLines(std::string_view bytes)
{
    long long lines = 0;
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while (const void *found = std::memchr(at, '\n', std::size_t(end - at))) {
        ++lines;
        at = static_cast<const char *>(found) + 1;
    }
    return lines;
}

// A worker's output goes into strings, written in order by the reading thread.
class BufferChannels final : public Channels
{
public:
    std::ptrdiff_t readInput(char *, std::size_t) override { return 0; }
    // Done each time, so a worker's Output never stops and its flush just moves bytes into these
    // strings.
    Written writeOutput(std::string_view bytes) override
    {
        output.append(bytes);
        return Written::Done;
    }
    void writeError(std::string_view bytes) override { errors.append(bytes); }
    std::string lastError() const override { return {}; }
    bool exists(const std::string &) override { return false; }
    std::unique_ptr<InputSource> openFile(const std::string &, std::string &) override
    {
        return nullptr;
    }

    std::string output, errors;
};

} // namespace

// Each read takes its bytes off the front of the view; with none left the count is 0, the end of
// the input. The bytes are not owned and must outlive the source.
std::ptrdiff_t MemorySource::read(char *buffer, std::size_t size)
{
    const std::size_t count = std::min(size, bytes.size());
    std::memcpy(buffer, bytes.data(), count);
    bytes.remove_prefix(count);
    return std::ptrdiff_t(count);
}

RecordEnds::RecordEnds(std::optional<std::string> delimiter)
    : delimiter(std::move(delimiter))
{}

std::size_t RecordEnds::take(std::string_view bytes, std::size_t want, bool atEnd)
{
    const std::size_t count = delimiter ? takeRecords(bytes, want, atEnd) : takeLines(bytes, want);
    if (count > 0) {
        // The caller consumes these bytes before it calls again, so the next scan starts at offset
        // 0 of a new record. After a 0 the place and state are kept, and a record that arrives in
        // many reads is not scanned again from its start.
        scanned = 0;
        state = State::FieldStart;
    }
    return count;
}

// Searches backwards from `want`, so a block of many short lines costs one short look: for
// "a\nbb\nccc\n" and 6, the last break within six bytes is at 4, and 5 is returned, two lines.
std::size_t RecordEnds::takeLines(std::string_view bytes, std::size_t want)
{
    const std::size_t within = std::min(want, bytes.size());
    // If earlier calls have already looked past `want` without finding a break, only the new bytes
    // need a search. The test also keeps `within - 1` from wrapping when there are no bytes.
    if (scanned < within) {
        const std::size_t last = bytes.rfind('\n', within - 1);
        if (last != std::string_view::npos)
            return last + 1;
    }
    // A line longer than `want`: up to its end.
    const std::size_t from = std::max(scanned, within);
    if (const void *found = std::memchr(bytes.data() + from, '\n', bytes.size() - from))
        return std::size_t(static_cast<const char *>(found) - bytes.data()) + 1;
    scanned = bytes.size();
    return 0;
}

// The states and moves of DelimitedReader::next, without the fields.
std::size_t RecordEnds::takeRecords(std::string_view bytes, std::size_t want, bool atEnd)
{
    const std::string &mark = *delimiter;
    const char first = mark.front();
    const std::size_t size = bytes.size();
    // 1: the delimiter starts at `at`, 0: it does not, -1: more bytes must tell.
    const auto delimiterAt = [&](std::size_t at) {
        if (mark.size() == 1)
            return 1;
        // A delimiter of several bytes may be cut by the end of what is read. It can be judged
        // only with more bytes, or, when none follow, is plain text.
        if (at + mark.size() > size)
            return atEnd ? 0 : -1;
        return bytes.compare(at, mark.size(), mark) == 0 ? 1 : 0;
    };
    // `lastEnd` is the end of the last whole record that may be returned, 0 while there is none.
    std::size_t pos = scanned, lastEnd = 0;
    State s = state;
    bool needMore = false;
    while (pos < size && !needMore) {
        bool ended = false;
        switch (s) {
        case State::FieldStart:
            if (bytes[pos] == '"') {
                s = State::Quoted;
                ++pos;
                break;
            }
            // No step forward here: the byte may itself be a delimiter or a line break, as in an
            // empty field, and the next case must see it.
            s = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            while (pos < size && bytes[pos] != '\n' && bytes[pos] != first)
                ++pos;
            if (pos == size)
                break;
            if (bytes[pos] == '\n') {
                ended = true;
            } else if (const int found = delimiterAt(pos); found < 0) {
                // `pos` stays on the delimiter's first byte, so the next call tests it again with
                // more bytes behind it.
                needMore = true;
            } else if (found > 0) {
                pos += mark.size();
                s = State::FieldStart;
            } else {
                ++pos;
            }
            break;
        case State::Quoted:
            if (const void *quote = std::memchr(bytes.data() + pos, '"', size - pos)) {
                // This quote may close the field or be the first of a doubled pair. The next byte
                // tells, and it may come only with a later read, so the question is kept as a
                // state.
                pos = std::size_t(static_cast<const char *>(quote) - bytes.data()) + 1;
                s = State::QuoteInQuoted;
            } else {
                pos = size;
            }
            break;
        case State::QuoteInQuoted:
            if (bytes[pos] == '"') {
                s = State::Quoted;
                ++pos;
            } else {
                // The byte is not passed over: it may be the break or the delimiter that
                // AfterClosingQuote looks for.
                s = State::AfterClosingQuote;
            }
            break;
        case State::AfterClosingQuote:
            // A quote met here is passed over like other text and opens nothing, so the next line
            // break ends the record.
            if (bytes[pos] == '\n') {
                ended = true;
            } else if (bytes[pos] != first) {
                ++pos;
            } else if (const int found = delimiterAt(pos); found < 0) {
                needMore = true;
            } else if (found > 0) {
                pos += mark.size();
                s = State::FieldStart;
            } else {
                ++pos;
            }
            break;
        }
        if (!ended)
            continue;
        ++pos;
        s = State::FieldStart;
        // With `want` 10 and records ending at 4, 9 and 15, the third is too long and 9 is
        // returned. If the first record ends at 15, `lastEnd` is still 0, so that record is
        // returned whole.
        if (lastEnd > 0 && pos > want)
            return lastEnd;
        lastEnd = pos;
        if (pos >= want)
            return lastEnd;
    }
    if (lastEnd > 0)
        return lastEnd;
    scanned = pos;
    state = s;
    return 0;
}

// What one thread works with. `output` refers to `channels`, and the answerer writes into
// `output`, so the members must stay in this order: each is made after, and destroyed before, what
// it uses.
struct ParallelAnswerer::Worker
{
    BufferChannels channels;
    Output output{channels};
    std::unique_ptr<BlockAnswerer> answerer;
};

// Starts no thread: submit does so at the first block, so input answered wholly by `here` needs
// none.
ParallelAnswerer::ParallelAnswerer(
    int jobs, std::size_t blockSize, std::optional<std::string> delimiter, Output &output,
    std::function<std::unique_ptr<BlockAnswerer>(Output &)> makeAnswerer)
    : jobs(jobs)
    , blockSize(std::max<std::size_t>(blockSize, 1))
    , delimiter(std::move(delimiter))
    , output(output)
    , makeAnswerer(std::move(makeAnswerer))
{}

// A thread finishes the block it holds, but blocks still waiting are left unanswered. The joins
// must come before the members go, as the threads use the blocks, the workers and the mutex.
ParallelAnswerer::~ParallelAnswerer()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    workWaits.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

std::size_t ParallelAnswerer::blockSizeFromEnvironment()
{
    const char *text = std::getenv("QORVEL_BLOCK_SIZE");
    std::size_t size = 0;
    if (text && *text) {
        const char *const end = text + std::strlen(text);
        // The whole text must be a number above 0, else the default holds: "64k" stops at the k,
        // and a number too large for the type leaves `size` at 0.
        if (std::from_chars(text, end, size).ptr == end && size > 0)
            return size;
    }
    return DefaultBlockSize;
}

// Cuts the pending bytes with RecordEnds, gives the blocks to the threads through submit and
// writes their answers through writeOldest, in the order of submission. `lines` grows with each
// block, so a thread can number lines without knowing the blocks before its own. False from a
// helper means that output has stopped, and this returns at once.
void ParallelAnswerer::answer(BufferedInput &input, InputSource &source, long long linesBefore,
                              BlockAnswerer &here, bool header)
{
    RecordEnds ends(delimiter);
    long long lines = linesBefore;
    // Hands the first `count` pending bytes on as a block; false once output stops.
    const auto submitPending = [&](std::size_t count) {
        // A view into the input's own buffer: its lines must be counted, and its bytes answered or
        // copied, before consume.
        const std::string_view records = input.pending().substr(0, count);
        if (count > blockSize) {
            // A record longer than a block, here and in order: no copy of it or its answer.
            if (!writeAll())
                return false;
            here.answer(records, lines);
            lines += countLines(records);
            input.consume(count);
            return output.flushIfFull();
        }
        // Bounds the memory: with 4 jobs, eight blocks may be in flight, and a ninth waits until
        // the oldest is written.
        if (inFlight.size() >= std::size_t(2 * jobs) && !writeOldest())
            return false;
        submit(records, lines);
        lines += countLines(records);
        input.consume(count);
        return true;
    };
    // Every whole record pending, in blocks.
    const auto submitWhole = [&] {
        for (std::size_t count; (count = ends.take(input.pending(), blockSize, input.atEnd()));)
            if (!submitPending(count))
                return false;
        return true;
    };

    if (header) {
        // The header, alone and here: what every later record picks depends on it.
        std::size_t count = 0;
        // A `want` of 1 gives exactly the first record, since even an empty line fills it.
        while ((count = ends.take(input.pending(), 1, input.atEnd())) == 0 && !input.atEnd())
            if (!input.fill() && !input.atEnd())
                return;
        // The input ended inside the header, so all that is pending is the header.
        if (count == 0)
            count = input.pending().size();
        if (count == 0)
            return;
        const std::string_view record = input.pending().substr(0, count);
        const bool goOn = here.answer(record, lines);
        lines += countLines(record);
        input.consume(count);
        if (!goOn)
            return;
    }

    for (;;) {
        // Less than a block is left pending for the next read to add to, so many small reads do
        // not make many small blocks.
        while (input.pending().size() >= blockSize) {
            const std::size_t count = ends.take(input.pending(), blockSize, input.atEnd());
            if (count == 0)
                break; // a record longer than what is read so far
            if (!submitPending(count))
                return;
        }
        if (input.atEnd()) {
            if (!submitWhole())
                return;
            // The last record, without its line end or with a quote that is not closed.
            if (!input.pending().empty() && !submitPending(input.pending().size()))
                return;
            writeAll();
            return;
        }
        // Nothing waits for a read that may wait.
        if (source.mayWait() && (!submitWhole() || !writeAll()))
            return;
        if (!input.fill() && !input.atEnd()) {
            // A read error, or output that can go nowhere: what was read in full is answered.
            if (submitWhole())
                writeAll();
            return;
        }
    }
}

void ParallelAnswerer::submit(std::string_view records, long long linesBefore)
{
    if (threads.empty()) {
        // All workers are made before the first thread starts: a running thread looks itself up in
        // `workers`, which must not grow and move meanwhile.
        for (int j = 0; j < jobs; ++j) {
            workers.push_back(std::make_unique<Worker>());
            workers.back()->answerer = makeAnswerer(workers.back()->output);
        }
        for (int j = 0; j < jobs; ++j)
            threads.emplace_back([this, j] { work(*workers[std::size_t(j)]); });
    }
    std::unique_ptr<Block> block;
    if (spare.empty()) {
        block = std::make_unique<Block>();
    } else {
        block = std::move(spare.back());
        spare.pop_back();
    }
    block->records.assign(records);
    block->linesBefore = linesBefore;
    {
        // The block is filled before it is queued. The mutex then makes its contents visible to
        // the thread that takes it.
        const std::lock_guard lock(mutex);
        waiting.push_back(block.get());
    }
    inFlight.push_back(std::move(block));
    workWaits.notify_one();
}

bool ParallelAnswerer::writeOldest()
{
    Block &block = *inFlight.front();
    {
        std::unique_lock lock(mutex);
        // Any finished block wakes this thread, but only the oldest lets it go on; later ones stay
        // in `inFlight` until their turn.
        blockDone.wait(lock, [&] { return block.done; });
    }
    // Once `done` is seen, no worker touches the block, so the rest needs no lock.
    output.append(block.output);
    output.appendMessages(block.errors);
    block.done = false;
    block.output.clear();
    block.errors.clear();
    spare.push_back(std::move(inFlight.front()));
    inFlight.pop_front();
    return output.flushIfFull();
}

bool ParallelAnswerer::writeAll()
{
    while (!inFlight.empty())
        if (!writeOldest())
            return false;
    return true;
}

// Takes blocks in order, though they may finish in any order. The lock is held only to take a
// block and to mark it done, never while answering, or the threads would wait for each other.
void ParallelAnswerer::work(Worker &worker)
{
    for (;;) {
        Block *block = nullptr;
        {
            std::unique_lock lock(mutex);
            workWaits.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping)
                return;
            block = waiting.front();
            waiting.pop_front();
        }
        worker.answerer->answer(block->records, block->linesBefore);
        // The last answers still sit in the worker's buffer; without this they would come out with
        // the next block.
        worker.output.flush();
        // The swap copies nothing and hands the block's emptied strings to the worker, whose
        // buffers are thus used again.
        block->output.swap(worker.channels.output);
        block->errors.swap(worker.channels.errors);
        worker.channels.output.clear();
        worker.channels.errors.clear();
        {
            const std::lock_guard lock(mutex);
            // Must come last: from here on the reading thread may empty the block and fill it with
            // other records.
            block->done = true;
        }
        blockDone.notify_one();
    }
}

} // namespace qorvel::cli
