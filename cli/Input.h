// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Channels.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel::cli {

// The bytes of one input in one buffer that holds at least the record being read: a record
// stays where it is until it is answered, and the buffer grows only for a record longer than
// it, so memory follows the longest record. Before each read that may wait, `beforeRead` runs
// (it writes the answers so far, so a peer that sends one line and waits gets its answer);
// reading stops when it returns false.
class BufferedInput
{
public:
    BufferedInput(InputSource &source, std::function<bool()> beforeRead);
    ~BufferedInput();
    BufferedInput(const BufferedInput &) = delete;
    BufferedInput &operator=(const BufferedInput &) = delete;

    // The bytes read and not yet consumed.
    std::string_view pending() const { return {data + begin, end - begin}; }
    void consume(std::size_t count) { begin += count; }
    bool atEnd() const { return ended; }
    // Reads more after what is pending; false at the end, on a read error (then `error()` says
    // why) or when `beforeRead` said stop.
    bool fill();
    const std::string &error() const { return readError; }

private:
    InputSource &source;
    std::function<bool()> beforeRead;
    char *data = nullptr; // malloc'd: realloc moves a large block by remapping, not copying
    std::size_t capacity = 0, begin = 0, end = 0;
    bool ended = false;
    std::string readError;
};

// What an input's first bytes say of its encoding: a UTF-16 file is refused once, as a whole.
enum class StartEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// Skips a UTF-8 byte-order mark at the start, and tells UTF-16 (by its mark or by the zero bytes
// of ASCII text) from UTF-8. Reads only as far as it must.
StartEncoding readStart(BufferedInput &input);

// Lines, without their LF or CRLF; the last line may lack its end.
class LineReader
{
public:
    explicit LineReader(BufferedInput &input)
        : input(input)
    {}
    // The next line, valid until the next call; none at the end of the input or on an error.
    std::optional<std::string_view> next();

private:
    BufferedInput &input;
    std::size_t lineLength = 0; // of the line handed out, consumed at the next call
    bool consumeEnd = false;
};

// One record of delimited text.
struct DelimitedRecord
{
    std::vector<std::string_view> fields;
    // Lines the record spans (more than one where a quoted field holds a line break).
    long long lines = 1;
    // Why the bytes cannot be a record, if they cannot.
    std::optional<std::string> problem;
    bool emptyLine = false;
};

// Records as RFC 4180 has them, with any one-character delimiter: fields optionally in double
// quotes, a doubled quote inside one, delimiters and line breaks inside quotes part of the
// field, records ending in LF or CRLF. A quote inside an unquoted field is a character of it.
class DelimitedReader
{
public:
    // `delimiter`: one character, UTF-8.
    DelimitedReader(BufferedInput &input, std::string delimiter)
        : input(input)
        , delimiter(std::move(delimiter))
    {}
    // The next record, valid until the next call; false at the end of the input or on an error.
    bool next(DelimitedRecord &record);

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterClosingQuote };
    struct Field
    {
        std::size_t start, end;
        bool escaped; // holds doubled quotes to undo
    };

    BufferedInput &input;
    const std::string delimiter;
    std::size_t recordLength = 0; // of the record handed out, with its line end
    std::vector<Field> fields;
    std::string unescaped;
};

} // namespace qorvel::cli
