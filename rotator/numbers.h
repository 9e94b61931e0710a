// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the rotator's texts and the program-track file write them:
// always with a point, whatever the user's locale, and the same digits as
// the windows' figures (values/fixed_text.h, std::to_chars).
#pragma once

#include <string>

namespace skarvel::rotator {

// A fixed number of decimals (FixedText): "0.00", never "-0.00";
// "(cannot be computed)" for a value that is not finite.
std::string Fixed(double value, int decimals);
// Rounded to at most `decimals` places, trailing zeros and a bare point
// dropped: 450 -> "450", -0.5 -> "-0.5".
std::string Trimmed(double value, int decimals);
// "174.46°".
std::string Degrees(double value, int decimals = 2);

}  // namespace skarvel::rotator
