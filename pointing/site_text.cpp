// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/site_text.h"

#include <cmath>

#include "pointing/site.h"
#include "values/quoted.h"
#include "values/typed_number.h"

namespace skarvel {

namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";  // U+00B0 in UTF-8

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One of the two fields: its letters (the first the positive way), the
// other field's, its limit and what the refusals say.
struct Field {
  char positive, negative;  // N S, or W E
  std::string_view otherLetters;
  std::string_view name;  // "latitude"
  double maxDeg;
  std::string_view range;
  std::string_view forms;
};

constexpr Field kLatitude{'N',           'S', "EW", "latitude", kMaxLatitudeDeg, kLatitudeRange,
                          kLatitudeForms};
constexpr Field kWestLongitude{
    'W', 'E', "NS", "longitude", kMaxWestLongitudeDeg, kWestLongitudeRange, kWestLongitudeForms};

SiteReading Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

SiteReading Read(std::string_view text, const Field& f) {
  std::string_view rest = Trimmed(text);
  char letter = 0;
  if (!rest.empty()) {
    const char last = Upper(rest.back());
    std::string_view before = Trimmed(rest.substr(0, rest.size() - 1));
    if (before.ends_with(kDegreeSign)) before.remove_suffix(kDegreeSign.size());
    if (last == f.positive || last == f.negative) {
      letter = last;
      rest = before;
    } else if (f.otherLetters.find(last) != std::string_view::npos &&
               ReadTypedNumber(before).value) {
      // A number with the other field's letter: the fields were mixed up.
      return Refused(std::string(1, last) + " is for a " +
                     (f.name == "latitude" ? "longitude" : "latitude") + ": " +
                     std::string(f.forms));
    }
  }
  if (letter == 0 && rest.ends_with(kDegreeSign)) rest.remove_suffix(kDegreeSign.size());
  if (letter != 0 && !rest.empty() && (rest.front() == '-' || rest.front() == '+'))
    return Refused(Quoted(Trimmed(text)) + " has both a sign and a letter: give one of them; " +
                   std::string(f.forms));
  const TypedNumber n = ReadTypedNumber(rest);
  if (n.ambiguousComma) return Refused(AmbiguousCommaMessage(rest));
  if (!n.value) return Refused("not a number: " + std::string(f.forms));
  const double degrees = letter == f.negative ? -*n.value : *n.value;
  if (!(std::fabs(degrees) <= f.maxDeg))
    return Refused(std::string(f.range) + ": " + std::string(f.forms));
  return {degrees, {}};
}

}  // namespace

SiteReading ReadLatitudeText(std::string_view text) { return Read(text, kLatitude); }
SiteReading ReadWestLongitudeText(std::string_view text) { return Read(text, kWestLongitude); }

}  // namespace skarvel
