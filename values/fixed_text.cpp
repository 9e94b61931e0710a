// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/fixed_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace skarvel {

// std::to_chars writes the digits printf's "%.*f" writes, in a fifth of the
// time: the track's table sets out some 1500 figures each time it is made,
// the ALL SATELLITES table some 3000 at each refresh.
std::string FixedText(double value, int decimals, const FixedFailTexts& fail) {
  if (!std::isfinite(value)) return std::string(fail.notFinite);
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return std::string(fail.tooLong);
  std::string_view out(text, static_cast<std::size_t>(end - text));
  if (out.front() == '-' && out.find_first_not_of("-0.") == std::string_view::npos)
    out.remove_prefix(1);
  return std::string(out);
}

}  // namespace skarvel
