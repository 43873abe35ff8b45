// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace qorvel::cli {

// A text made safe for a terminal: every control character (C0, DEL and C1) and every bidi
// control shown as an escape, "\x01" or "\u202e", so no message can move or recolour what the
// terminal shows. Bytes that are no UTF-8 are shown as "\xff".
std::string terminalSafe(std::string_view text);

// A field quoted for a message: cut to a readable length, made safe for a terminal.
std::string quoted(std::string_view field);

// "1 field", "3 fields": a count with its noun in the right number.
std::string counted(std::size_t count, std::string_view singular, std::string_view plural);

} // namespace qorvel::cli
