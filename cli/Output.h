// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Channels.h"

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
        if (bytes.size() >= BlockSize)
            appendLarge(bytes);
        else
            output.append(bytes);
    }
    void append(char c) { output += c; }
    // A message on standard error, "qorvel: " before it and a line end after; status 1.
    void message(std::string_view text);
    // Writes what waits if a block is full; false once output can go nowhere.
    bool flushIfFull()
    {
        return output.size() < BlockSize && errors.size() < BlockSize ? !stopped : flush();
    }
    bool flush();
    bool isStopped() const { return stopped; }
    int status = Success;

private:
    void appendLarge(std::string_view bytes);
    bool written(Channels::Written result);

    Channels &channels;
    std::string output, errors;
    bool stopped = false;
};

} // namespace qorvel::cli
