// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/element_lines.h"

#include <algorithm>
#include <array>
#include <charconv>  // std::to_chars: correctly rounded, as printf is
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace skarvel {

namespace {

bool LeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// A line being written, 69 columns of blanks to begin with; a field is put
// at its first column (1-based), right-aligned in its width.
class Line {
 public:
  Line() { text_.fill(' '); }
  void put(int firstColumn, std::string_view s) {
    std::copy(s.begin(), s.end(), text_.begin() + (firstColumn - 1));
  }
  bool putRight(int firstColumn, int width, std::string_view s) {
    if (static_cast<int>(s.size()) > width) return false;
    put(firstColumn + width - static_cast<int>(s.size()), s);
    return true;
  }
  std::string seal() {
    std::string out(text_.data(), text_.size());
    out[68] = static_cast<char>('0' + ComputeLineChecksum(out));
    return out;
  }

 private:
  std::array<char, 69> text_{};
};

// The decimal text of v to `places` places, correctly rounded (to_chars,
// as printf rounds, without its cost), or empty when it is not finite.
std::string_view FixedText(char (&buffer)[48], double v, int places) {
  if (!std::isfinite(v)) return {};
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, places);
  if (ec != std::errc()) return {};
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

std::string_view IntegerText(char (&buffer)[48], long long v) {
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                           : std::string_view();
}

// A decimal of `places` places right-aligned in `width` columns.
bool PutFixed(Line& line, int firstColumn, int width, double v, int places) {
  char buffer[48];
  const std::string_view t = FixedText(buffer, v, places);
  return !t.empty() && line.putRight(firstColumn, width, t);
}

// Columns 34-43: the sign and the decimals without the leading zero,
// " .00001234" or "-.00000300".
bool PutFirstDerivative(Line& line, double v) {
  char buffer[48];
  std::string_view digits = FixedText(buffer, std::fabs(v), 8);  // "0.00001234"
  if (!digits.starts_with("0.")) return false;  // 1 and more need columns the line lacks
  digits.remove_prefix(1);
  const bool negative = std::signbit(v) && digits != ".00000000";
  line.put(34, negative ? "-" : " ");
  line.put(35, digits);
  return true;
}

// The assumed-point exponent form of columns 45-52 and 54-61: a sign, five
// digits of mantissa after an assumed point, and a signed one-digit exponent:
// " 12345-3" is 0.12345e-3, " 00000+0" is 0.
bool PutAssumedPoint(Line& line, int firstColumn, double v) {
  if (!std::isfinite(v)) return false;
  if (v != 0) {
    // Five significant digits, correctly rounded: "1.2345e-04" is 0.12345e-3.
    char e[48];
    const auto [end, ec] =
        std::to_chars(e, e + sizeof e, std::fabs(v), std::chars_format::scientific, 4);
    if (ec != std::errc() || end - e < 8 || e[6] != 'e') return false;
    int exponent = 0;
    std::from_chars(e + 7 + (e[7] == '+'), end, exponent);
    ++exponent;
    if (exponent > 9) return false;
    if (exponent >= -9) {  // below that, five columns show 0
      char field[8] = {v < 0 ? '-' : ' ',
                       e[0],
                       e[2],
                       e[3],
                       e[4],
                       e[5],
                       exponent < 0 ? '-' : '+',
                       static_cast<char>('0' + std::abs(exponent))};
      line.put(firstColumn, std::string_view(field, 8));
      return true;
    }
  }
  line.put(firstColumn, " 00000+0");
  return true;
}

// Columns 27-33: seven digits after an assumed decimal point.
bool PutEccentricity(Line& line, double e) {
  if (!(e >= 0 && e < 1)) return false;
  const auto digits = static_cast<long long>(std::round(e * 1e7));
  if (digits >= 10'000'000) return false;  // rounded up to 1
  char buffer[48];
  const std::string_view t = IntegerText(buffer, digits);
  line.put(27, "0000000");
  return line.putRight(27, 7, t);
}

// Columns 19-32: the two-digit year and the day of the year to eight places.
bool PutEpoch(Line& line, const ElementSet& set) {
  int year = set.epochYear;
  if (year < 1957 || year > 2056 || !std::isfinite(set.epochDay)) return false;
  char buffer[48];
  std::string_view day = FixedText(buffer, set.epochDay, 8);
  if (day.size() < 10 || day.size() > 12 || day[day.size() - 9] != '.') return false;
  int whole = 0;
  std::from_chars(day.data(), day.data() + day.size() - 9, whole);
  // A day rounded up past the year's last runs on into 1 January.
  if (whole > (LeapYear(year) ? 366 : 365)) {
    ++year;
    if (year > 2056) return false;
    whole = 1;
  }
  if (whole < 1) return false;
  const char yy[2] = {static_cast<char>('0' + year % 100 / 10), static_cast<char>('0' + year % 10)};
  line.put(19, std::string_view(yy, 2));
  const char ddd[3] = {static_cast<char>('0' + whole / 100),
                       static_cast<char>('0' + whole / 10 % 10),
                       static_cast<char>('0' + whole % 10)};
  line.put(21, std::string_view(ddd, 3));
  line.put(24, day.substr(day.size() - 9));
  return true;
}

}  // namespace

std::optional<std::string> CatalogueNumberColumns(int n) {
  if (n < 0 || n > kLargestTwoLineCatalogueNumber) return std::nullopt;
  std::string out(5, '0');
  // 10 is A; the letters I and O are left out, as they read like 1 and 0.
  int lead = n / 10000;
  if (lead >= 10) {
    char letter = static_cast<char>('A' + (lead - 10));
    if (letter >= 'I') ++letter;
    if (letter >= 'O') ++letter;
    out[0] = letter;
  } else {
    out[0] = static_cast<char>('0' + lead);
  }
  for (int i = 4, rest = n % 10000; i >= 1; --i, rest /= 10)
    out[i] = static_cast<char>('0' + rest % 10);
  return out;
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

  Line l1, l2;
  l1.put(1, "1");
  l1.put(3, *number);
  const char classification =
      set.classification >= '!' && set.classification <= '~' ? set.classification : 'U';
  l1.put(8, std::string_view(&classification, 1));
  l1.put(10, set.internationalDesignator);
  if (!PutEpoch(l1, set))
    return "the epoch lies outside 1957 to 2056, the years that two lines can hold";
  char buffer[48];
  const struct {
    bool ok;
    const char* what;
  } fields[] = {
      {PutFirstDerivative(l1, set.meanMotionDotOver2RevPerDay2),
       "the first derivative of the mean motion"},
      {PutAssumedPoint(l1, 45, set.meanMotionDdotOver6RevPerDay3),
       "the second derivative of the mean motion"},
      {PutAssumedPoint(l1, 54, set.bstarPerEarthRadius), "the drag term B*"},
      {set.ephemerisType >= 0 && set.ephemerisType <= 9 &&
           l1.putRight(63, 1, IntegerText(buffer, set.ephemerisType)),
       "the ephemeris type"},
      {set.elementSetNumber >= 0 && set.elementSetNumber <= 9999 &&
           l1.putRight(65, 4, IntegerText(buffer, set.elementSetNumber)),
       "the element-set number"},
      {PutFixed(l2, 9, 8, set.inclinationDeg, 4), "the inclination"},
      {PutFixed(l2, 18, 8, set.raanDeg, 4), "the right ascension of the node"},
      {PutEccentricity(l2, set.eccentricity), "the eccentricity"},
      {PutFixed(l2, 35, 8, set.argumentOfPerigeeDeg, 4), "the argument of perigee"},
      {PutFixed(l2, 44, 8, set.meanAnomalyDeg, 4), "the mean anomaly"},
      {PutFixed(l2, 53, 11, set.meanMotionRevPerDay, 8), "the mean motion"},
      {set.revolutionNumber >= 0 &&
           l2.putRight(64, 5, IntegerText(buffer, set.revolutionNumber % 100000)),
       "the revolution number"},
  };
  for (const auto& f : fields)
    if (!f.ok) return std::string(f.what) + " does not fit its columns";
  l2.put(1, "2");
  l2.put(3, *number);
  return ElementLines{l1.seal(), l2.seal()};
}

}  // namespace skarvel
