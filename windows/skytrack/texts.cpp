// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/texts.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "values/calendar_text.h"
#include "values/fixed_text.h"
#include "windows/shared/time_base.h"

namespace skarvel::skytrack {

std::string Deg(double value, int decimals) { return FixedText(value, decimals) + "\xC2\xB0"; }

std::string LocalText(WindowSet& ws, UtcInstant utc) {
  const std::string text = CalendarText(utc.plusSeconds(3600.0 * UtcOffsetHours(ws)));
  const std::string& zone = TimeBaseOf(ws).zonenm;
  return zone.empty() ? text : text + " " + zone;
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
