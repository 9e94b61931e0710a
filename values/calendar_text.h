// SPDX-License-Identifier: GPL-3.0-or-later
// An instant's date and time as text, in the one form every window, table
// and saved file uses: "2026-08-08 12:05:00", ISO 8601's calendar date and
// time of day with a space between them.
#pragma once

#include <cstdint>
#include <string>

#include "values/instant.h"

namespace skarvel {

enum class TextTo : std::uint8_t { kSecond, kMinute };

// The date and time of t, to the second rounded ("2026-08-08 12:05:00"), or
// to the minute of that second ("2026-08-08 12:05"). For a local time, give
// the instant moved by the zone's offset.
std::string CalendarText(const UtcInstant& t, TextTo to = TextTo::kSecond);

// The same, followed by " UTC": "2026-08-08 12:05:00 UTC".
std::string UtcText(const UtcInstant& t, TextTo to = TextTo::kSecond);

}  // namespace skarvel
