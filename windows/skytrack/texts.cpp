// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/texts.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "clock/local_text.h"
#include "values/fixed_text.h"
#include "windows/shared/time_base.h"

namespace skarvel::skytrack {

std::string Deg(double value, int decimals) { return FixedText(value, decimals) + "\xC2\xB0"; }

std::string LocalText(WindowSet& ws, UtcInstant utc) {
  // Rounded to its second once, as its UTC text is, then moved by the
  // offset in force at that second.
  const std::int64_t s = NearestUnixSecond(utc);
  return LocalTimeText(s, LocalStateAt(ws, s));
}

std::string OutageDuration(double seconds) {
  const long s = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld min %02ld s", s / 60, s % 60);
  return text;
}

TableCell Cell(std::string text) { return {std::move(text), std::nullopt}; }
TableCell NumberCell(double value, int decimals) { return {FixedText(value, decimals), value}; }

}  // namespace skarvel::skytrack
