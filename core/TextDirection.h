// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace qorvel {

// Whether a character is written right to left (Hebrew, Arabic, Adlam and the other scripts
// outside the basic plane): by code point, never by half of a surrogate pair.
bool isRightToLeft(char32_t c);
bool hasRightToLeftCharacter(QStringView text);
// Whether a text is of a right-to-left script: with right-to-left characters or Arabic-Indic
// digits (Persian digits are laid out as European ones).
bool isWrittenRightToLeft(QStringView text);

// Direction marks and what pasting brings along (byte-order marks, zero-width spaces, the
// isolates U+2066 to U+2069): characters no box shows.
bool isBidiMark(char32_t c);
bool isInvisible(char32_t c);

// The code point at `i`, and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i);

// `text` wrapped so that it is laid out left to right character by character (a left-to-right
// override), each right-to-left word embedded whole with what stands between its letters:
// «−١٢٣» shows its sign first, «اس» stays readable, an Adlam number keeps its own order.
QString leftToRight(QStringView text);

} // namespace qorvel
