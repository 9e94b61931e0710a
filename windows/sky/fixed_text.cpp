// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sky/fixed_text.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace skarvel::sky_window {

// std::to_chars writes the digits printf's "%.*f" writes, in a fifth of the
// time: the track's table sets out some 1500 figures each time it is made.
std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "(cannot be computed)";
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "(cannot be shown)";
  std::string_view out(text, static_cast<std::size_t>(end - text));
  if (out.front() == '-' && out.find_first_not_of("-0.") == std::string_view::npos)
    out.remove_prefix(1);
  return std::string(out);
}

}  // namespace skarvel::sky_window
