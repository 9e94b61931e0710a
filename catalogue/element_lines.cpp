// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/element_lines.h"

#include <cmath>
#include <cstdio>  // std::snprintf
#include <cstdlib>
#include <string_view>

namespace skarvel {

namespace {

bool LeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// A number printed with printf's rules (the C locale's decimal point).
template <typename... Args>
std::string Printed(const char* format, Args... args) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, format, args...);
  return n < 0 ? std::string() : std::string(text, static_cast<std::size_t>(n));
}

// A decimal of `places` places in exactly `width` columns, right-aligned, or
// nullopt when it is not finite or needs more.
std::optional<std::string> Fixed(double v, int width, int places) {
  if (!std::isfinite(v)) return std::nullopt;
  std::string text = Printed("%*.*f", width, places, v);
  if (static_cast<int>(text.size()) > width) return std::nullopt;
  return text;
}

// Columns 34-43: the sign and the decimals without the leading zero,
// " .00001234" or "-.00000300".
std::optional<std::string> FirstDerivative(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  std::string digits = Printed("%.8f", std::fabs(v));  // "0.00001234"
  if (!digits.starts_with("0.")) return std::nullopt;  // 1 and more need columns the line lacks
  digits.erase(0, 1);
  const bool negative = std::signbit(v) && digits != ".00000000";
  return (negative ? "-" : " ") + digits;
}

// The assumed-point exponent form of columns 45-52 and 54-61: a sign, five
// digits of mantissa after an assumed point, and a signed one-digit exponent:
// " 12345-3" is 0.12345e-3, " 00000+0" is 0.
std::optional<std::string> AssumedPoint(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0) return std::string(" 00000+0");
  // Five significant digits, correctly rounded: "1.2345e-04" is 0.12345e-3.
  const std::string e = Printed("%.4e", std::fabs(v));
  const std::size_t at = e.find('e');
  if (at != 6) return std::nullopt;
  const std::string mantissa = e.substr(0, 1) + e.substr(2, 4);
  const int exponent = std::atoi(e.c_str() + at + 1) + 1;
  if (exponent < -9) return std::string(" 00000+0");  // below what five columns can show
  if (exponent > 9) return std::nullopt;
  return std::string(v < 0 ? "-" : " ") + mantissa + (exponent < 0 ? "-" : "+") +
         static_cast<char>('0' + std::abs(exponent));
}

// Columns 27-33: seven digits after an assumed decimal point.
std::optional<std::string> Eccentricity(double e) {
  if (!(e >= 0 && e < 1)) return std::nullopt;
  std::string text = Printed("%07.0f", std::round(e * 1e7));
  if (text.size() != 7) return std::nullopt;  // rounded up to 1
  return text;
}

// Columns 19-32: the two-digit year and the day of the year to eight places.
std::optional<std::string> Epoch(const ElementSet& set) {
  int year = set.epochYear;
  if (year < 1957 || year > 2056 || !std::isfinite(set.epochDay)) return std::nullopt;
  std::string day = Printed("%012.8f", set.epochDay);
  if (day.size() != 12) return std::nullopt;
  // A day rounded up past the year's last runs on into 1 January.
  if (std::atoi(day.c_str()) > (LeapYear(year) ? 366 : 365)) {
    ++year;
    if (year > 2056) return std::nullopt;
    day = "001" + day.substr(3);
  }
  if (std::atoi(day.c_str()) < 1) return std::nullopt;
  return Printed("%02d", year % 100) + day;
}

void Put(std::string& line, int firstColumn, std::string_view text) {
  line.replace(static_cast<std::size_t>(firstColumn - 1), text.size(), text);
}

void Seal(std::string& line) { line[68] = static_cast<char>('0' + ComputeLineChecksum(line)); }

}  // namespace

std::optional<std::string> CatalogueNumberColumns(int n) {
  if (n < 0 || n > kLargestTwoLineCatalogueNumber) return std::nullopt;
  if (n <= 99999) return Printed("%05d", n);
  // 10 is A; the letters I and O are left out, as they read like 1 and 0.
  int lead = n / 10000 - 10;
  char letter = static_cast<char>('A' + lead);
  if (letter >= 'I') ++letter;
  if (letter >= 'O') ++letter;
  return letter + Printed("%04d", n % 10000);
}

std::variant<ElementLines, std::string> FormatElementLines(const ElementSet& set) {
  const std::optional<std::string> number = CatalogueNumberColumns(set.catalogueNumber);
  if (!number) {
    if (set.catalogueNumber < 0)
      return "the catalogue number " + std::to_string(set.catalogueNumber) + " is below 0";
    return "the catalogue number " + std::to_string(set.catalogueNumber) + " is above " +
           std::to_string(kLargestTwoLineCatalogueNumber) + ", the largest that two lines can hold";
  }
  if (set.internationalDesignator.size() > 8)
    return "the international designator \"" + set.internationalDesignator +
           "\" is longer than the 8 columns of line 1";
  const std::optional<std::string> epoch = Epoch(set);
  if (!epoch) return "the epoch lies outside 1957 to 2056, the years that two lines can hold";
  const char classification =
      set.classification >= '!' && set.classification <= '~' ? set.classification : 'U';

  struct Field {
    std::optional<std::string> text;
    const char* what;
  };
  const Field fields[] = {
      {FirstDerivative(set.meanMotionDotOver2RevPerDay2),
       "the first derivative of the mean motion"},
      {AssumedPoint(set.meanMotionDdotOver6RevPerDay3), "the second derivative of the mean motion"},
      {AssumedPoint(set.bstarPerEarthRadius), "the drag term B*"},
      {set.ephemerisType >= 0 && set.ephemerisType <= 9
           ? std::optional<std::string>(Printed("%d", set.ephemerisType))
           : std::nullopt,
       "the ephemeris type"},
      {set.elementSetNumber >= 0 && set.elementSetNumber <= 9999
           ? std::optional<std::string>(Printed("%4d", set.elementSetNumber))
           : std::nullopt,
       "the element-set number"},
      {Fixed(set.inclinationDeg, 8, 4), "the inclination"},
      {Fixed(set.raanDeg, 8, 4), "the right ascension of the node"},
      {Eccentricity(set.eccentricity), "the eccentricity"},
      {Fixed(set.argumentOfPerigeeDeg, 8, 4), "the argument of perigee"},
      {Fixed(set.meanAnomalyDeg, 8, 4), "the mean anomaly"},
      {Fixed(set.meanMotionRevPerDay, 11, 8), "the mean motion"},
      {set.revolutionNumber >= 0
           ? std::optional<std::string>(Printed("%5d", set.revolutionNumber % 100000))
           : std::nullopt,
       "the revolution number"},
  };
  for (const Field& f : fields)
    if (!f.text) return std::string(f.what) + " does not fit its columns";

  ElementLines out{std::string(69, ' '), std::string(69, ' ')};
  std::string& l1 = out.line1;
  Put(l1, 1, "1");
  Put(l1, 3, *number);
  l1[7] = classification;
  Put(l1, 10, set.internationalDesignator);
  Put(l1, 19, *epoch);
  Put(l1, 34, *fields[0].text);
  Put(l1, 45, *fields[1].text);
  Put(l1, 54, *fields[2].text);
  Put(l1, 63, *fields[3].text);
  Put(l1, 65, *fields[4].text);
  Seal(l1);

  std::string& l2 = out.line2;
  Put(l2, 1, "2");
  Put(l2, 3, *number);
  Put(l2, 9, *fields[5].text);
  Put(l2, 18, *fields[6].text);
  Put(l2, 27, *fields[7].text);
  Put(l2, 35, *fields[8].text);
  Put(l2, 44, *fields[9].text);
  Put(l2, 53, *fields[10].text);
  Put(l2, 64, *fields[11].text);
  Seal(l2);
  return out;
}

}  // namespace skarvel
