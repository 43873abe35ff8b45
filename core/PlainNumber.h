// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Doubles read from and written to the plain form every locale's text is reduced to: an
// optional sign, ASCII digits with an optional ".", an optional exponent ("e" or "E", optional
// sign). No Qt.

#include <optional>
#include <string_view>

namespace qorvel {

// ShortestDigits asks for the shortest text that reads back to the same double; otherwise 1 to
// MaxDigits significant digits.
inline constexpr int ShortestDigits = 0;
inline constexpr int MaxDigits = 17;

// Reads the plain form as a finite double (a leading "+" allowed). A value too small for a
// double is its nearest double, a subnormal or zero; a value too large, an infinity or NaN is
// none.
std::optional<double> asciiToDouble(std::string_view text);

// Writes a double with at most `significantDigits` (1 to MaxDigits) significant digits (round
// half to even on the exact value), with an exponent below 1e-04 and from 1e+<digits>, or as the
// shortest text that reads back to it (ShortestDigits: with an exponent where that is shorter),
// in the plain form ("-", ".", "e", "+") into `buffer`; returns the end of the text. Values that
// the digits would round past the largest double are rounded toward zero instead
// (1.79769313486231e+308). Negative zero is written as zero.
inline constexpr int AsciiNumberCapacity = 32;
char *doubleToAscii(double value, int significantDigits, char (&buffer)[AsciiNumberCapacity]);

} // namespace qorvel
