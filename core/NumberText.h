// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PlainNumber.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// A form of a number in which a box too narrow for it may cut it and still say that number:
// `head` (the sign and the mantissa) cut anywhere from `fewest` UTF-16 units on, then an
// ellipsis and one of `tails` (the exponent, whole, then shorter forms of the same power;
// one empty tail for a number without one).
struct NumberCut
{
    QString head;
    qsizetype fewest = 0;
    QStringList tails;
};

// The symbols a locale writes numbers with, read from a QLocale once: asking the system locale
// for a symbol goes through a locked query, too slow to repeat for every text.
class NumberFormat
{
public:
    explicit NumberFormat(const QLocale &locale);

    // The user's regional settings (the system locale, with the user's own changes on Windows),
    // read at first use.
    static const NumberFormat &system();

    const QLocale &locale() const { return source; }

private:
    friend struct NumberReader;
    friend std::optional<double> utf8ToDouble(std::string_view utf8, const NumberFormat &format);
    friend QString inLocaleSymbols(std::string_view ascii, const NumberFormat &format);

    // The symbol written for a character of the plain form.
    const QString &symbolOfPlain(char c) const;
    friend std::vector<NumberCut> numberCuts(QStringView text, const NumberFormat &format);

    QLocale source;

    // Written as the locale writes them, bidi marks included.
    QString decimalPoint;
    QString negativeSign;
    QString positiveSign;
    QString exponential;
    std::array<QString, 10> digits;
    // Where each of these is one UTF-16 unit (C, English, German): that unit for each plain
    // character, so a text is written unit by unit.
    std::optional<std::array<char16_t, 128>> unitOfPlain;

    // Read: the same symbols without bidi marks, plus the ASCII forms every locale accepts.
    char32_t zeroDigit = U'0';
    bool digitsRightToLeft = false; // Arabic-Indic or Adlam, not Persian
    QString negativeRead;
    // The symbols beside the digits, in the order the reader tries them: the decimal point, the
    // exponents (longest first), the signs. Tried only where their first unit stands.
    struct ReadSymbol
    {
        QString text;
        char plain = 0; // '.', 'e', '-' or '+'
        bool asTheLocaleWrites =
            false; // a sign with the locale's marks: first, or after ownExponent
        bool ownExponent = false;
        bool rightToLeft = false;       // makes the number right-to-left text
        bool leftToRightLetter = false; // such as "e" or "E"
    };
    std::vector<ReadSymbol> readSymbols;
    // The decimal point where it is one ASCII character: texts of ASCII digits, signs, "e" and
    // it alone are read as they stand.
    char16_t asciiDecimalPoint = 0;
};

// Reads a text as a finite double. Accepts blanks around the number, a sign (the locale's,
// "-", "\u2212" or "+"), digits (the locale's or ASCII) with the locale's decimal point, and an
// exponent ("e", "E" or the locale's own, such as «×10^»). A text is read only if every box
// shows the number it is read as, so invisible characters are taken only where they move
// nothing: direction marks of the number's own direction at its ends and beside its own sign,
// the locale's signs with their marks where the locale writes them, and what pasting brings
// (byte-order marks, zero-width spaces, isolates closed at the end) around the number. Refuses
// everything else: empty or blank texts, marks anywhere else, group separators, infinities,
// NaN, and magnitudes beyond the largest double. A value too small for a double reads as its
// nearest double, a subnormal or zero.
std::optional<double> textToDouble(QStringView text, const NumberFormat &format);

// The same for UTF-8 bytes (a byte-order mark kept as a character), without making a QString
// of the common text of ASCII digits, signs, "e" and a one-byte decimal separator; none for
// bytes that are no UTF-8.
std::optional<double> utf8ToDouble(std::string_view utf8, const NumberFormat &format);

// The step before: the same text reduced to the plain form of core/PlainNumber.h ("-1.5e-7"
// for «؜-١٫٥اس؜-٧»), well formed but not yet checked against the range of a double; none
// where textToDouble refuses the text for anything but its magnitude.
std::optional<std::string> textToPlainNumber(QStringView text, const NumberFormat &format);

// How many significant digits the window writes (the others are in core/PlainNumber.h).
inline constexpr int WindowDigits = 15;

// Writes a double as doubleToAscii does (1 to MaxDigits significant digits, or
// ShortestDigits), in the locale's symbols. No group separator. The text always reads back
// through textToDouble.
QString doubleToText(double value, const NumberFormat &format,
                     int significantDigits = WindowDigits);

// A "[-]digits[.digits][e[+-]digits]" text (as std::to_chars writes one) in the locale's symbols.
QString inLocaleSymbols(std::string_view ascii, const NumberFormat &format);

// The forms of a number text to cut, the text as written first: its start must show the sign
// and a digit, and without an exponent every digit before the decimal point; then, for a
// number without an exponent, the same digits with one. None for a text that is no number.
std::vector<NumberCut> numberCuts(QStringView text, const NumberFormat &format);

} // namespace qorvel
