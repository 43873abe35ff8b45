// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Channels.h"

#include "core/PlainNumber.h"

#include <cstring>
#include <memory>

#include <string>
#include <string_view>

namespace qorvel::cli {

// Standard output and error, buffered: what waits is written when a block is full or before
// the program waits for more input, answers before the messages about them. A piece of a
// block or more is written at once, never copied, so a long field costs no second copy.
class Output
{
public:
    static constexpr std::size_t BlockSize = 256 * 1024;

    explicit Output(Channels &channels);

    void append(std::string_view bytes)
    {
        if (bytes.size() >= BlockSize) {
            appendLarge(bytes);
            return;
        }
        makeRoom(bytes.size());
        std::memcpy(buffer.get() + used, bytes.data(), bytes.size());
        used += bytes.size();
    }
    void append(char c)
    {
        makeRoom(1);
        buffer[used++] = c;
    }
    // A double as doubleToAscii writes it.
    void appendNumber(double value, int digits)
    {
        makeRoom(AsciiNumberCapacity);
        char(&room)[AsciiNumberCapacity] =
            *reinterpret_cast<char(*)[AsciiNumberCapacity]>(buffer.get() + used);
        used = std::size_t(doubleToAscii(value, digits, room) - buffer.get());
    }
    // A message on standard error, "qorvel: " before it and a line end after; status 1.
    void message(std::string_view text);
    // Messages made elsewhere, each "qorvel: " and its text and a line end; status 1 if any.
    void appendMessages(std::string_view messages);
    // Writes what waits if a block is full; false once output can go nowhere.
    bool flushIfFull()
    {
        return used < BlockSize && errors.size() < BlockSize ? !stopped : flush();
    }
    bool flush();
    bool isStopped() const { return stopped; }
    int status = Success;

private:
    static constexpr std::size_t Capacity = 2 * BlockSize;
    // Writes what waits when `size` more bytes would not fit (within a long record).
    void makeRoom(std::size_t size)
    {
        if (used + size > Capacity)
            flush();
    }
    void appendLarge(std::string_view bytes);
    bool written(Channels::Written result);

    Channels &channels;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    std::string errors;
    bool stopped = false;
};

} // namespace qorvel::cli
