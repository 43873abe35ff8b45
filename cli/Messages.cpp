// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

namespace qorvel::cli {

namespace {

// Turns the bytes of a field or text into something a message can show. terminalSafe walks the
// text one decoded character at a time, writes escapes for bytes that do not decode, for control
// characters and for bidi controls, and copies the rest as it stands. quoted cuts its field first
// and escapes only the piece it keeps, so no escape is cut in half, though the result can be
// longer than the cut.
constexpr char Hex[] = "0123456789abcdef";

// The code point of the UTF-8 sequence at `text[i]` and its length; length 0 for no UTF-8.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1};
    // 0x80 to 0xBF cannot start a sequence, and 0xC0 and 0xC1 could start only overlong ones; with
    // these refused here, the overlong check below needs just lengths 3 and 4.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return {0, 0};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return {0, 0};
    return {c, length};
}

bool isBidiControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E
           || c == 0x200F || c == 0x061C;
}

} // namespace

std::string terminalSafe(std::string_view text)
{
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = decode(text, i);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            const auto b = static_cast<unsigned char>(text[i]);
            safe += "\\x";
            safe += Hex[b >> 4];
            safe += Hex[b & 15];
            // Steps over one byte only, so a good character after a bad byte survives: the bytes
            // C3 41 give "\xc3A".
            ++i;
            continue;
        }
        if ((c >= 0x80 && c <= 0x9F) || isBidiControl(c)) {
            safe += "\\u";
            // Four hex digits are enough: the largest code point that gets here is 0x2069.
            for (int shift = 12; shift >= 0; shift -= 4)
                safe += Hex[(c >> shift) & 15];
        } else {
            safe.append(text.substr(i, length));
        }
        i += length;
    }
    return safe;
}

std::string quoted(std::string_view field)
{
    constexpr int ShownCharacters = 40;
    std::size_t cut = 0;
    int characters = 0;
    while (cut < field.size() && characters < ShownCharacters) {
        ++cut;
        while (cut < field.size() && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80)
            ++cut;
        ++characters;
    }
    std::string text = "\"";
    text += terminalSafe(field.substr(0, cut));
    text += cut < field.size() ? "...\"" : "\"";
    return text;
}

std::string counted(std::size_t count, std::string_view singular, std::string_view plural)
{
    return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

} // namespace qorvel::cli
