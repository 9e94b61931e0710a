// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/numbers.h"

#include <cmath>

#include "values/fixed_text.h"

namespace skarvel::rotator {

std::string Fixed(double value, int decimals) { return FixedText(value, decimals); }

std::string Trimmed(double value, int decimals) {
  std::string text = Fixed(value, decimals);
  if (text.find('.') == std::string::npos || !std::isfinite(value)) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Degrees(double value, int decimals) { return Fixed(value, decimals) + "\xC2\xB0"; }

}  // namespace skarvel::rotator
