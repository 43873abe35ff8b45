// SPDX-License-Identifier: GPL-3.0-or-later
#include "Input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace qorvel::cli {

namespace {

// Splits a stream of bytes into lines or delimited records, copying as little as it can.
// BufferedInput holds the unread bytes in one growing buffer; readStart judges the encoding from
// the first of them, and LineReader or DelimitedReader then hands out views into it. A reader
// consumes a record only when the next one is asked for, so its views last until that call.
// Because fill may move or reallocate the buffer, the readers carry offsets across it, not
// pointers.
constexpr std::size_t BlockSize = 256 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

BufferedInput::BufferedInput(InputSource &source, std::function<bool()> beforeRead)
    : source(source)
    , beforeRead(std::move(beforeRead))
{}

// The buffer comes from realloc, so it must go back through free, which also accepts null.
BufferedInput::~BufferedInput() { std::free(data); }

// True only if new bytes arrived. False means the end, a read error or a refusal by beforeRead, so
// callers check atEnd to tell the end from the others. After the end or an error the source is not
// read again.
bool BufferedInput::fill()
{
    if (ended || !readError.empty() || !beforeRead())
        return false;
    // Moving the unread bytes to the front reuses consumed space before the buffer has to grow.
    // Offsets counted from the first unread byte stay right.
    if (begin > 0) {
        std::memmove(data, data + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    // Reached only when unread bytes fill the whole buffer, as with a very long record. An empty
    // buffer grows to 256 KiB, then 512 KiB, then 1 MiB. Without free space the read would be
    // asked for 0 bytes, and its 0 taken for the end.
    if (end == capacity) {
        const std::size_t grown = std::max(BlockSize, 2 * capacity);
        // On failure realloc leaves the old block alone, so data must keep pointing to it for the
        // destructor to free.
        char *const larger = static_cast<char *>(std::realloc(data, grown));
        if (!larger)
            throw std::bad_alloc();
        data = larger;
        capacity = grown;
    }
    const std::ptrdiff_t count = source.read(data + end, capacity - end);
    if (count < 0) {
        readError = source.lastError();
        return false;
    }
    if (count == 0) {
        ended = true;
        return false;
    }
    end += std::size_t(count);
    return true;
}

// Consumes only the UTF-8 mark; with UTF-16 the bytes, mark included, stay pending.
StartEncoding readStart(BufferedInput &input)
{
    for (;;) {
        const std::string_view bytes = input.pending();
        if (bytes.starts_with(ByteOrderMark)) {
            input.consume(ByteOrderMark.size());
            return StartEncoding::Utf8;
        }
        if (bytes.starts_with("\xFF\xFE"))
            return StartEncoding::Utf16LittleEndian;
        if (bytes.starts_with("\xFE\xFF"))
            return StartEncoding::Utf16BigEndian;
        // ASCII text in UTF-16 without a mark: every other byte zero.
        if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)
            return StartEncoding::Utf16LittleEndian;
        if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)
            return StartEncoding::Utf16BigEndian;
        // Decided as soon as the bytes can begin nothing of the above: an empty first line
        // ends at once, for a peer that sends it and waits.
        const bool mayBeMark =
            ByteOrderMark.starts_with(bytes) || bytes == "\xFF" || bytes == "\xFE";
        // A lone "a" is not enough, as a zero may follow it; "ab" decides at once, while EF BB
        // still waits for its third byte. If no more bytes come, what is there counts as UTF-8.
        if ((bytes.size() >= 2 && !mayBeMark) || bytes.starts_with('\n') || !input.fill())
            return StartEncoding::Utf8;
    }
}

std::optional<std::string_view> LineReader::next()
{
    // Drops the previous line only now, as the caller may have used its view until this call. For
    // "ab\r\n" the length is 3, with the CR, and 1 more for the line feed.
    input.consume(lineLength + (consumeEnd ? 1 : 0));
    lineLength = 0;
    std::size_t scanned = 0;
    for (;;) {
        const std::string_view bytes = input.pending();
        std::string_view line;
        // An empty view may have no data at all, and memchr must not be given a null pointer.
        if (const void *found = bytes.size() > scanned ? std::memchr(bytes.data() + scanned, '\n',
                                                                     bytes.size() - scanned)
                                                       : nullptr) {
            lineLength = std::size_t(static_cast<const char *>(found) - bytes.data());
            consumeEnd = true;
            line = bytes.substr(0, lineLength);
        } else if (input.atEnd()) {
            // Input that ends with a line feed has no further empty line after it.
            if (bytes.empty())
                return std::nullopt;
            lineLength = bytes.size();
            consumeEnd = false;
            line = bytes;
        } else {
            // The bytes searched so far hold no line feed, so the next turn looks only at new
            // ones; a long line is not scanned again after each fill.
            scanned = bytes.size();
            // At the end one more turn is needed to return a last line without a line feed. After
            // an error or a refusal the partial line is not returned.
            if (!input.fill() && !input.atEnd())
                return std::nullopt;
            continue;
        }
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return line;
    }
}

// Runs a state machine over the pending bytes. The state, the position and the fields found so far
// outlive a fill, so a record cut anywhere by a read goes on where it stopped. The delimiter must
// not be empty, since its first byte is taken unconditionally.
bool DelimitedReader::next(DelimitedRecord &record)
{
    input.consume(recordLength);
    recordLength = 0;
    fields.clear();
    record.problem.reset();
    record.emptyLine = false;

    const char first = delimiter.front();
    const std::size_t width = delimiter.size();
    State state = State::FieldStart;
    std::size_t pos = 0, fieldStart = 0, quotedEnd = 0;
    bool escaped = false, quotedSeen = false;
    std::size_t recordEnd = 0; // without the line end
    const auto fail = [&](std::string why) {
        // Keeps the first problem only. The current field is not in the list yet, hence the 1
        // added to its number.
        if (!record.problem)
            record.problem = std::move(why) + " in field " + std::to_string(fields.size() + 1);
    };

    for (;;) {
        // Taken anew in each turn, because a fill may have moved the buffer.
        const std::string_view bytes = input.pending();
        const std::size_t size = bytes.size();
        // 1: the delimiter starts at `at`, 0: it does not, -1: more bytes must tell.
        const auto delimiterAt = [&](std::size_t at) {
            if (bytes[at] != first)
                return 0;
            if (width == 1)
                return 1;
            // With "||" as the delimiter and a single "|" as the last byte, only the next byte can
            // tell, unless the input has ended.
            if (at + width > size)
                return input.atEnd() ? 0 : -1;
            return bytes.compare(at, width, delimiter) == 0 ? 1 : 0;
        };
        bool needMore = false, complete = false;
        // The common record, a whole line without quotes, split with memchr alone.
        if (pos == 0 && width == 1 && state == State::FieldStart) {
            // Needs the whole line in the buffer; without a line feed, or with a quote, nothing is
            // stored and the loop below starts from the same place. "a,b\r\n" gives the fields 0
            // to 1 and 2 to 3, a record end of 3 and a position of 4, on the line feed.
            const char *const base = bytes.data();
            const auto *lineEnd =
                size > 0 ? static_cast<const char *>(std::memchr(base, '\n', size)) : nullptr;
            if (lineEnd && !std::memchr(base, '"', std::size_t(lineEnd - base))) {
                const char *end = lineEnd;
                if (end > base && end[-1] == '\r')
                    --end;
                for (const char *start = base;;) {
                    const auto *found = static_cast<const char *>(
                        std::memchr(start, first, std::size_t(end - start)));
                    const char *const stop = found ? found : end;
                    fields.push_back({std::size_t(start - base), std::size_t(stop - base), false});
                    if (!found)
                        break;
                    start = found + 1;
                }
                recordEnd = std::size_t(end - base);
                pos = std::size_t(lineEnd - base);
                complete = true;
            }
        }
        while (pos < size && !needMore && !complete) {
            switch (state) {
            case State::FieldStart:
                if (bytes[pos] == '"') {
                    state = State::Quoted;
                    quotedSeen = true;
                    escaped = false;
                    fieldStart = ++pos;
                    break;
                }
                // The position stays put, as this first byte may itself be a delimiter or line
                // feed and so end an empty field.
                fieldStart = pos;
                state = State::Unquoted;
                [[fallthrough]];
            case State::Unquoted:
                // A quote met here is ordinary text; it opens a quoted field only as the field's
                // first byte.
                for (; pos < size; ++pos) {
                    const char c = bytes[pos];
                    if (c == '\n') {
                        std::size_t fieldEnd = pos;
                        if (fieldEnd > fieldStart && bytes[fieldEnd - 1] == '\r')
                            --fieldEnd;
                        fields.push_back({fieldStart, fieldEnd, false});
                        recordEnd = fieldEnd;
                        complete = true;
                        break;
                    }
                    if (c == first) {
                        const int found = delimiterAt(pos);
                        if (found < 0) {
                            needMore = true;
                            break;
                        }
                        if (found > 0) {
                            fields.push_back({fieldStart, pos, false});
                            pos += width;
                            state = State::FieldStart;
                            break;
                        }
                    }
                }
                break;
            case State::Quoted:
                // Delimiters and line feeds are text inside quotes, so the search can jump
                // straight to the next quote.
                if (const void *quote = std::memchr(bytes.data() + pos, '"', size - pos)) {
                    pos = std::size_t(static_cast<const char *>(quote) - bytes.data()) + 1;
                    state = State::QuoteInQuoted;
                } else {
                    pos = size;
                }
                break;
            case State::QuoteInQuoted:
                // A second quote makes a pair that stands for one. Any other byte shows that the
                // quote before it closed the field, and is left for the next state to judge. In
                // "a""b", with its outer quotes, the field runs from 1 to 5.
                if (bytes[pos] == '"') {
                    escaped = true;
                    state = State::Quoted;
                    ++pos;
                } else {
                    quotedEnd = pos - 1;
                    state = State::AfterClosingQuote;
                }
                break;
            case State::AfterClosingQuote: {
                const char c = bytes[pos];
                if (c == '\n') {
                    fields.push_back({fieldStart, quotedEnd, escaped});
                    recordEnd = pos > 0 && bytes[pos - 1] == '\r' ? pos - 1 : pos;
                    complete = true;
                    break;
                }
                const int found = delimiterAt(pos);
                if (found < 0) {
                    needMore = true;
                } else if (found > 0) {
                    fields.push_back({fieldStart, quotedEnd, escaped});
                    pos += width;
                    state = State::FieldStart;
                } else {
                    // A CR belongs to the line end; anything else cannot follow a quote.
                    if (c != '\r' || (pos + 1 < size && bytes[pos + 1] != '\n'))
                        fail("text after a closing quote");
                    // Goes on to the next delimiter or line feed even after a problem, so the rest
                    // of the record is still split.
                    ++pos;
                }
                break;
            }
            }
        }
        if (complete) {
            // The position is on the line feed, which is consumed with the record.
            recordLength = pos + 1;
        } else if (!needMore && input.atEnd()) {
            if (size == 0 && fields.empty() && state == State::FieldStart)
                return false;
            switch (state) {
            case State::FieldStart:
                // Input that ends right after a delimiter has one more, empty field: "a," gives
                // two.
                fields.push_back({size, size, false});
                break;
            case State::Unquoted: {
                std::size_t fieldEnd = size;
                if (fieldEnd > fieldStart && bytes[fieldEnd - 1] == '\r')
                    --fieldEnd;
                fields.push_back({fieldStart, fieldEnd, false});
                break;
            }
            case State::Quoted:
                // Must come before the field is added, or the message would name the next one.
                fail("a quote that is not closed");
                fields.push_back({fieldStart, size, escaped});
                break;
            case State::QuoteInQuoted:
                // The last byte was the closing quote, which is not part of the field.
                fields.push_back({fieldStart, size - 1, escaped});
                break;
            case State::AfterClosingQuote:
                fields.push_back({fieldStart, quotedEnd, escaped});
                break;
            }
            recordEnd = size;
            recordLength = size;
        } else {
            if (!input.fill() && !input.atEnd())
                return false;
            continue;
        }

        // Views into the buffer; a field with doubled quotes is copied once without them.
        const std::string_view all = input.pending();
        // A line holding only "" has a quoted empty field and is not an empty line.
        record.emptyLine = recordEnd == 0 && fields.size() == 1 && !quotedSeen;
        record.lines = 1;
        // Only quoted fields can contain line feeds, so other records skip the count.
        if (quotedSeen)
            record.lines += std::count(all.begin(), all.begin() + std::ptrdiff_t(recordEnd), '\n');
        std::size_t copied = 0;
        for (const Field &field : fields)
            copied += field.escaped ? field.end - field.start : 0;
        unescaped.clear();
        // The views made below point into this string, so it must not reallocate while it grows.
        // The reserved size is enough, since dropping one quote of each pair only shortens the
        // text.
        unescaped.reserve(copied);
        record.fields.clear();
        for (const Field &field : fields) {
            const std::string_view text = all.substr(field.start, field.end - field.start);
            if (!field.escaped) {
                record.fields.push_back(text);
                continue;
            }
            const std::size_t from = unescaped.size();
            for (std::size_t i = 0; i < text.size(); ++i) {
                unescaped += text[i];
                // Skips the second quote of a pair, so a""b becomes a"b.
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
                    ++i;
            }
            record.fields.push_back(std::string_view(unescaped).substr(from));
        }
        return true;
    }
}

} // namespace qorvel::cli
