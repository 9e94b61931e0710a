// SPDX-License-Identifier: GPL-3.0-or-later
// A figure with a fixed number of decimals, as printf's "%.*f" writes it, and
// no minus sign on a figure that rounds to zero ("0.00", never "-0.00"): the
// one formatter of the windows' figures, tables and saved tracks.
#pragma once

#include <string>
#include <string_view>

namespace skarvel {

// What stands in place of the digits where there are none.
struct FixedFailTexts {
  std::string_view notFinite;  // the value is not a number or is infinite
  std::string_view tooLong;    // the digits would be more than 63 characters
};
inline constexpr FixedFailTexts kFixedFailParenthesised{"(cannot be computed)",
                                                        "(cannot be shown)"};

// value with `decimals` digits after the point; never "nan" or "inf".
std::string FixedText(double value, int decimals,
                      const FixedFailTexts& fail = kFixedFailParenthesised);

}  // namespace skarvel
