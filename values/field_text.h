// SPDX-License-Identifier: GPL-3.0-or-later
// Field text: numbers travel between procedures as the text of window fields.
// These are the conversions between that text and numbers, and the integer
// conversions the procedures apply on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

// The number a text begins with. Blanks (space, tab, line feed) are skipped
// wherever they occur, so "1 440" reads as 1440; reading stops at the first
// character that cannot continue the number. A text that begins with no
// number reads as 0. The number is an optional sign, digits with at most one
// point (".5" reads as 0.5, a lone "." as 0), then an optional exponent: a
// letter E or D of either case, an optional sign and digits ("1D3" is 1000; an
// exponent letter with no digits adds nothing, "1e" is 1). A magnitude too
// large for a double reads as an infinity, which the procedures never store
// into a field; one too small for a double reads as 0.
double Val(std::string_view text);

// The general decimal text of a number, rounded to 15 significant digits:
// no trailing zeros, no point for whole numbers, exponent notation (1E+20,
// 1E-07) from 1E+15 up and below 0.0001, and a zero before the point of a
// fraction ("0.5"); negative zero shows as "0". Val and DirectNumber read it
// back as the same number. Magnitudes beyond 1.79769313486231E+308, the
// largest 15-digit text a double can hold, show as that text. Callers pass
// finite values only; an infinity or NaN gives "0", never a text such as "inf".
std::string NumText(double value);

// The whole text as one decimal number, blanks (space, tab) allowed before
// and after it: an optional sign, digits with at most one point and at least
// one digit, then optionally E, e, D or d, an optional sign and at least one
// digit. nullopt for an empty text, a word, a number followed by other
// characters, or a magnitude too large for a double.
std::optional<double> DirectNumber(std::string_view text);

// The largest whole number not greater than x (minus 2.5 gives minus 3).
double Int(double x);

// The nearest 32-bit integer, exact halves to the even neighbour (2.5 gives 2,
// 3.5 gives 4); nullopt when x is not finite or lies outside the 32-bit range.
std::optional<std::int32_t> WholeNumber(double x);

// Remainder of truncating division, with the sign of the dividend
// (minus 7 Mod 360 is minus 7). Callers keep the divisor away from 0; a
// divisor of 0 gives 0.
std::int32_t Mod(std::int32_t dividend, std::int32_t divisor);

// At most count characters of text from the 1-based position start; empty
// when start lies beyond the end or count is not positive. A start below 1
// counts as 1.
std::string Mid(std::string_view text, int start, int count);

}  // namespace skarvel
