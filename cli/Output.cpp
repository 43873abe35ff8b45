// SPDX-License-Identifier: GPL-3.0-or-later
#include "Output.h"

namespace qorvel::cli {

// Gathers answers and messages and passes them to the channels. Each write of answers has its
// result checked by written, which stops the output for good on a closed pipe or a failed write.
// From then on flush drops the answers that wait and returns false, which tells callers to end.
Output::Output(Channels &channels)
    : channels(channels)
    , buffer(new char[Capacity])
{}

void Output::message(std::string_view text)
{
    errors += "qorvel: ";
    errors += text;
    errors += '\n';
    // Only Success is replaced, so an earlier ClosedPipe stays.
    if (status == Success)
        status = Failure;
}

void Output::appendMessages(std::string_view messages)
{
    if (messages.empty())
        return;
    errors += messages;
    if (status == Success)
        status = Failure;
}

void Output::appendLarge(std::string_view bytes)
{
    // What waits goes out first, so that the large piece keeps its place.
    if (stopped || !flush())
        return;
    written(channels.writeOutput(bytes));
}

bool Output::written(Channels::Written result)
{
    if (result == Channels::Written::ClosedPipe) {
        status = ClosedPipe;
        // With the reader gone, the waiting messages are dropped too.
        errors.clear();
        stopped = true;
    } else if (result == Channels::Written::Failed) {
        errors += "qorvel: write error: " + channels.lastError() + "\n";
        status = Failure;
        channels.writeError(errors);
        errors.clear();
        stopped = true;
    }
    return !stopped;
}

bool Output::flush()
{
    if (stopped) {
        used = 0;
        return false;
    }
    if (used > 0) {
        const Channels::Written result = channels.writeOutput({buffer.get(), used});
        used = 0;
        if (!written(result))
            return false;
    }
    if (!errors.empty()) {
        channels.writeError(errors);
        errors.clear();
    }
    return true;
}

} // namespace qorvel::cli
