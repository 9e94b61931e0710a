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
// number reads as 0. A magnitude too large for a double reads as an infinity,
// which the procedures never store into a field.
double Val(std::string_view text);

// The general decimal text of a number, rounded to 15 significant digits:
// no trailing zeros, no point for whole numbers, exponent notation (1E+20,
// 1E-07) for very large and very small magnitudes. Val and DirectNumber read
// it back as the same number. Only for finite values.
std::string NumText(double value);

// The whole text as one decimal number, blanks allowed before and after it;
// nullopt for an empty text, a word, or a number followed by other characters.
std::optional<double> DirectNumber(std::string_view text);

// The largest whole number not greater than x (minus 2.5 gives minus 3).
double Int(double x);

// The nearest 32-bit integer, exact halves to the even neighbour (2.5 gives 2,
// 3.5 gives 4); nullopt when x is not finite or lies outside the 32-bit range.
std::optional<std::int32_t> WholeNumber(double x);

// Remainder of truncating division, with the sign of the dividend
// (minus 7 Mod 360 is minus 7). The divisor must not be 0.
std::int32_t Mod(std::int32_t dividend, std::int32_t divisor);

// At most count characters of text from the 1-based position start; empty
// when start lies beyond the end.
std::string Mid(std::string_view text, int start, int count);

}  // namespace skarvel
