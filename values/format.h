// The display patterns. A pattern holding "#" is numeric ("#.##0", "#.#");
// every other pattern lays out a date serial (yyyy, yy, y, mm, m, dd, hh, nn,
// ss, with mm and m as minutes after an hour).
#pragma once

#include <string>
#include <string_view>

namespace skarvel {

// Lays out value by pattern. A date pattern takes value as a DateSerial. For a
// value that is not finite, or a serial outside the years 1 to 9999, the
// result is empty: callers check their inputs first.
std::string Format(double value, std::string_view pattern);

}  // namespace skarvel
