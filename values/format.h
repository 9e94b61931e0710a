// SPDX-License-Identifier: GPL-3.0-or-later
// The display patterns. A pattern holding "#" is numeric ("#.##0", "#.#");
// every other pattern lays out a date serial (yyyy, yy, y, mm, m, dd, d, hh,
// h, nn, n, ss, s, with mm and m as minutes after an hour).
//
// Numeric: the value, taken to 15 significant digits, is rounded half away
// from zero to the places after the point ("#" or "0" each). Places up to the
// last "0" are always shown, trailing zeros after it are dropped; the point
// stays even when no place is shown ("#.#" gives "2." for 2.04). A "#" before
// the point shows no leading zero (".500"), each "0" there asks for one digit.
// Characters before the first and after the last of "#", "0" and "." are
// copied. A minus sign goes first, and only when the result is not zero.
//
// Date: letters of either case, taken greedily (yyyy, else yy, else y; two of
// the others, else one); a two-letter field has a leading zero, a one-letter
// field none. mm and m show the minute when the nearest letters before them
// are an hour, the month otherwise. Every other character is copied, "/" and
// ":" included. The fields come from SplitSerial.
#pragma once

#include <string>
#include <string_view>

namespace skarvel {

// Lays out value by pattern. A date pattern takes value as a DateSerial. For a
// value that is not finite, or a serial outside the years 1 to 9999, the
// result is empty: callers check their inputs first.
std::string Format(double value, std::string_view pattern);

}  // namespace skarvel
