// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/format.h"

#include <charconv>  // std::to_chars
#include <cmath>     // std::fabs, std::isfinite, std::signbit
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::atoi
#include <optional>
#include <string>

#include "values/date_serial.h"
#include "values/decimal_digits.h"

namespace skarvel {

namespace {

// Numeric patterns

// What a numeric pattern asks for: [prefix] integer places [. decimal places] [suffix].
struct NumberLayout {
  std::string_view prefix, suffix;
  int minIntegerDigits = 0;  // the "0"s before the point
  bool point = false;
  int places = 0;          // the "#"s and "0"s after the point
  int requiredPlaces = 0;  // up to the last "0" after the point
};

bool IsPlaceholder(char c) { return c == '#' || c == '0' || c == '.'; }

NumberLayout ParseNumberPattern(std::string_view pattern) {
  NumberLayout layout;
  std::size_t first = 0;
  while (first < pattern.size() && !IsPlaceholder(pattern[first])) ++first;
  std::size_t last = pattern.size();
  while (last > first && !IsPlaceholder(pattern[last - 1])) --last;
  layout.prefix = pattern.substr(0, first);
  layout.suffix = pattern.substr(last);

  for (std::size_t i = first; i < last; ++i) {
    const char c = pattern[i];
    if (c == '.' && !layout.point) {
      layout.point = true;
    } else if (c == '#' || c == '0') {
      if (!layout.point) {
        if (c == '0') ++layout.minIntegerDigits;
      } else {
        ++layout.places;
        if (c == '0') layout.requiredPlaces = layout.places;
      }
    }
  }
  return layout;
}

// A non-negative decimal: digits[i] has the weight 10^(lead - i).
struct Digits {
  std::string digits;
  int lead = 0;

  char at(int weight) const {
    const int i = lead - weight;
    return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                         : '0';
  }
};

// The magnitude to 15 significant digits, rounded half away from zero to the
// given number of decimal places. Working on the decimal digits makes 2.675
// round to 2.68 as its text suggests, though the double lies just below it.
Digits RoundedMagnitude(double value, int places) {
  constexpr int kSignificant = 15;
  Digits d;
  if (const std::optional<detail::Digits15> r = detail::RoundTo15(std::fabs(value))) {
    d.digits.assign(r->digits.begin(), r->digits.end());
    d.lead = r->exponent;
  } else {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
      if (c != '.') d.digits += c;
    d.lead = std::atoi(std::string(text.substr(e + 1)).c_str());
  }

  // Digits kept: those with a weight of at least 10^-places.
  const long keep = static_cast<long>(d.lead) + places + 1;
  if (keep >= kSignificant) return d;
  if (keep < 0) return Digits{"0", 0};

  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i > 0) {
      ++d.digits[i - 1];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.lead;
    }
  }
  if (d.digits.empty()) return Digits{"0", 0};
  return d;
}

std::string FormatNumber(double value, std::string_view pattern) {
  const NumberLayout layout = ParseNumberPattern(pattern);
  const Digits d = RoundedMagnitude(value, layout.places);

  std::string integer;
  for (int w = d.lead; w >= 0; --w) {
    const char c = d.at(w);
    if (!integer.empty() || c != '0') integer += c;
  }
  if (static_cast<int>(integer.size()) < layout.minIntegerDigits)
    integer.insert(0, static_cast<std::size_t>(layout.minIntegerDigits) - integer.size(), '0');

  std::string decimals;
  for (int w = -1; w >= -layout.places; --w) decimals += d.at(w);
  while (static_cast<int>(decimals.size()) > layout.requiredPlaces && decimals.back() == '0')
    decimals.pop_back();

  const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
  std::string out;
  if (std::signbit(value) && !zero) out += '-';
  out += layout.prefix;
  out += integer;
  if (layout.point) out += '.';
  out += decimals;
  out += layout.suffix;
  return out;
}

// Date patterns

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDateLetter(char c) {
  switch (c) {
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 'n':
    case 's': return true;
    default: return false;
  }
}

void Append(std::string& out, int n, std::size_t width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const auto size = static_cast<std::size_t>(end - digits);
  if (size < width) out.append(width - size, '0');
  out.append(digits, size);
}

std::string FormatDate(DateSerial serial, std::string_view pattern) {
  if (!SerialInRange(serial)) return {};
  const CivilTime t = SplitSerial(serial);

  std::string out;
  out.reserve(pattern.size() + 8);  // a four-letter year may come from "y"
  bool afterHour = false;           // the nearest letters before are an hour
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = Lower(pattern[i]);
    if (!IsDateLetter(c)) {
      out += pattern[i++];  // "/" and ":" included: this system's separators
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && Lower(pattern[i + run]) == c) ++run;
    const std::size_t take = c == 'y' ? (run >= 4 ? 4 : run >= 2 ? 2 : 1) : (run >= 2 ? 2 : 1);
    i += take;

    const std::size_t width = take;  // one letter: no leading zero
    switch (c) {
      case 'y':
        if (take == 4)
          Append(out, t.year, 4);
        else if (take == 2)
          Append(out, t.year % 100, 2);
        else
          Append(out, t.dayOfYear, 1);
        break;
      case 'm': Append(out, afterHour ? t.minute : t.month, width); break;
      case 'd': Append(out, t.day, width); break;
      case 'h': Append(out, t.hour, width); break;
      case 'n': Append(out, t.minute, width); break;
      case 's': Append(out, t.second, width); break;
    }
    afterHour = c == 'h';
  }
  return out;
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return {};
  if (pattern.find('#') != std::string_view::npos) return FormatNumber(value, pattern);
  return FormatDate(value, pattern);
}

}  // namespace skarvel
