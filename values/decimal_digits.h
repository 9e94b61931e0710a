// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen significant digits that the field texts and the numeric display
// patterns show, worked out exactly in integer arithmetic for the magnitudes
// that fields hold, without going through the general (and much slower)
// formatting of the standard library.
#pragma once

#include <array>
#include <optional>

namespace skarvel::detail {

struct Digits15 {
  std::array<char, 15> digits;  // '0' to '9', the first never '0'
  int exponent;                 // power of ten of the first digit
};

// A positive finite magnitude rounded to 15 significant digits, to nearest.
// nullopt where this way cannot tell (a magnitude below 1E-05 or from 1E+15
// up, or one exactly halfway between two 15-digit decimals, whose rounding
// the standard library decides); the caller then asks std::to_chars, which
// gives the same digits everywhere else.
std::optional<Digits15> RoundTo15(double magnitude);

// The double nearest to digits * 10^exponent, where digits holds at most 15
// decimal digits and |exponent| is at most 22: both factors are then exact
// doubles and one multiplication or division rounds once, as std::from_chars
// does. nullopt outside that range.
std::optional<double> ExactSmallDecimal(unsigned long long digits, int count, long long exponent);

}  // namespace skarvel::detail
