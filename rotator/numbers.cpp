// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/numbers.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace skarvel::rotator {

std::string Fixed(double value, int decimals) {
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

std::string Trimmed(double value, int decimals) {
  std::string text = Fixed(value, decimals);
  if (text.find('.') == std::string::npos || !std::isfinite(value)) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Degrees(double value, int decimals) { return Fixed(value, decimals) + "\xC2\xB0"; }

}  // namespace skarvel::rotator
