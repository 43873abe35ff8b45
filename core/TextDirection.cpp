// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextDirection.h"

#include <utility>

namespace qorvel {

bool isRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

bool hasRightToLeftCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        if (isRightToLeft(c))
            return true;
        i += units;
    }
    return false;
}

bool isWrittenRightToLeft(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        if (isRightToLeft(c) || (QChar::direction(c) == QChar::DirAN && QChar::isDigit(c)))
            return true;
        i += units;
    }
    return false;
}

bool isBidiMark(char32_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

bool isInvisible(char32_t c)
{
    return isBidiMark(c) || c == 0xFEFF || c == 0x200B || (c >= 0x2066 && c <= 0x2069);
}

QString leftToRight(QStringView text)
{
    // A word runs from a right-to-left character (not a mark: it shows nothing) to the last one
    // before a left-to-right character, so a decimal point between two Adlam digits stays
    // inside it.
    const auto strongLeftToRight = [](char32_t c) {
        const QChar::Direction direction = QChar::direction(c);
        return direction == QChar::DirL || direction == QChar::DirEN || direction == QChar::DirAN;
    };
    QString shown;
    shown.reserve(text.size() + 8);
    shown += u'\u202D';
    qsizetype wordEnd = -1; // where the open word ends, after its last right-to-left character
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        if (wordEnd < 0 && isRightToLeft(c) && !isInvisible(c)) {
            shown += u'\u202B';
            wordEnd = i;
        }
        if (wordEnd >= 0) {
            if (isRightToLeft(c)) {
                wordEnd = i + units;
            } else if (strongLeftToRight(c)) {
                // Close the word after its last right-to-left character, then go on from there.
                shown.truncate(shown.size() - (i - wordEnd));
                shown += u'\u202C';
                i = wordEnd;
                wordEnd = -1;
                continue;
            }
        }
        shown += text.sliced(i, units);
        i += units;
    }
    if (wordEnd >= 0) {
        const qsizetype after = text.size() - wordEnd;
        const QStringView rest = text.sliced(wordEnd);
        shown.truncate(shown.size() - after);
        shown += u'\u202C';
        shown += rest;
    }
    return shown + u'\u202C';
}

} // namespace qorvel
