// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/element_set.h"

#include <charconv>  // std::from_chars
#include <optional>
#include <string>

#include "values/quoted.h"
#include "values/year_day.h"

namespace skarvel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// The double a text of digits with at most one point names, correctly
// rounded. The caller has checked the characters.
double ReadUnsigned(std::string_view s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  return v;
}

// The number 0.<digits>, correctly rounded. (Built by appending: GCC 12
// misreads a concatenated temporary at -O3 and warns.)
double ReadFraction(std::string_view digits) {
  std::string text = "0.";
  text.append(digits);
  return ReadUnsigned(text);
}

// "12.3", "-.5", "+066.0797": an optional sign, then digits with at most one
// point and at least one digit; no exponent and no blank inside.
std::optional<double> ReadDecimal(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int digits = 0, points = 0;
  for (char c : s) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  const double v = ReadUnsigned(s);
  return negative ? -v : v;
}

// The exponent form with an assumed leading decimal point: " 12345-3" is
// 0.12345E-3, "-11606-4" is -0.11606E-4, "+00000-0" is 0. An optional sign,
// an optional point, the digits of the mantissa, and a signed one-digit
// exponent.
std::optional<double> ReadAssumedPoint(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (!s.empty() && s.front() == '.') s.remove_prefix(1);
  if (s.size() < 3) return std::nullopt;
  const std::string_view mantissa = s.substr(0, s.size() - 2);
  const char expSign = s[s.size() - 2];
  const char expDigit = s.back();
  if (!AllDigits(mantissa) || (expSign != '+' && expSign != '-') || !IsDigit(expDigit))
    return std::nullopt;
  // "0.<mantissa>e<sign><digit>", read in one correctly rounded step.
  std::string text = "0.";
  text.append(mantissa);
  text += 'e';
  text += expSign;
  text += expDigit;
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific);
  return negative ? -v : v;
}

// A catalogue number: five digits, or a letter and four digits for the
// numbers from 100000 on (A is 10, the letters I and O are left out).
std::optional<int> ReadCatalogueNumber(std::string_view s) {
  if (AllDigits(s) && s.size() <= 5) return static_cast<int>(ReadUnsigned(s));
  if (s.size() == 5 && AllDigits(s.substr(1))) {
    const char c = s.front();
    if (c < 'A' || c > 'Z' || c == 'I' || c == 'O') return std::nullopt;
    const int skipped = (c > 'I') + (c > 'O');
    const int lead = 10 + (c - 'A') - skipped;
    return lead * 10000 + static_cast<int>(ReadUnsigned(s.substr(1)));
  }
  return std::nullopt;
}

std::string ColumnsText(int first, int last) {
  return first == last ? "column " + std::to_string(first)
                       : "columns " + std::to_string(first) + "-" + std::to_string(last);
}

bool LeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

class Reader {
 public:
  Reader(std::string_view line1, std::string_view line2) : lines_{Strip(line1), Strip(line2)} {}

  // The text of columns first to last of a line (1-based, both included),
  // blanks at both ends removed; nullopt when the field is blank or the line
  // ends before it, and then a "missing" error unless the field is optional.
  std::optional<std::string_view> Field(int line, int first, int last, const char* what,
                                        bool optional = false) {
    const std::string_view l = lines_[line - 1];
    std::string_view cut;
    if (static_cast<int>(l.size()) >= first)
      cut =
          l.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    cut = Trimmed(cut);
    if (cut.empty()) {
      if (!optional) Fail(line, first, last, std::string(what) + " is missing");
      return std::nullopt;
    }
    return cut;
  }

  void Fail(int line, int first, int last, const std::string& why) {
    errors_.push_back(
        FieldError{line, first, last,
                   "line " + std::to_string(line) + ", " + ColumnsText(first, last) + ": " + why});
  }
  void Bad(int line, int first, int last, const char* what, std::string_view text,
           const std::string& isNot) {
    Fail(line, first, last, std::string(what) + " " + Quoted(text) + " " + isNot);
  }

  // A field read by `read`, or nullopt with its error.
  template <typename Read>
  auto Number(int line, int first, int last, const char* what, Read read, const char* isNot)
      -> decltype(read(std::string_view{})) {
    const auto text = Field(line, first, last, what);
    if (!text) return std::nullopt;
    auto v = read(*text);
    if (!v) Bad(line, first, last, what, *text, isNot);
    return v;
  }

  // A field of digits that may be blank (0 then).
  int OptionalCount(int line, int first, int last, const char* what) {
    const auto text = Field(line, first, last, what, true);
    if (!text) return 0;
    if (!AllDigits(*text)) {
      Bad(line, first, last, what, *text, "is not a whole number");
      return 0;
    }
    return static_cast<int>(ReadUnsigned(*text));
  }

  std::string_view line(int n) const { return lines_[n - 1]; }
  std::vector<FieldError>& errors() { return errors_; }

 private:
  static std::string_view Strip(std::string_view l) {
    while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.remove_suffix(1);
    return l;
  }

  std::string_view lines_[2];
  std::vector<FieldError> errors_;
};

// The epoch's day of the year and its instant. The day's fraction is read
// from its own digits, so that the instant keeps it to well under a
// nanosecond, closer than the day-of-year double can.
void ReadEpoch(Reader& r, ElementSet& e) {
  const auto yearText = r.Field(1, 19, 20, "the epoch year");
  const auto dayText = r.Field(1, 21, 32, "the epoch day");
  bool ok = true;
  if (yearText && !AllDigits(*yearText)) {
    r.Bad(1, 19, 20, "the epoch year", *yearText, "is not a two-digit year");
    ok = false;
  }
  std::optional<double> day;
  if (dayText) {
    day = (*dayText)[0] == '+' || (*dayText)[0] == '-' ? std::nullopt : ReadDecimal(*dayText);
    if (!day) r.Bad(1, 21, 32, "the epoch day", *dayText, "is not a number");
  }
  if (!yearText || !dayText || !day || !ok) return;

  e.epochYear = FullYear(static_cast<int>(ReadUnsigned(*yearText)));
  e.epochDay = *day;
  const std::string_view d = *dayText;
  const std::size_t point = d.find('.');
  const std::string_view wholeText = d.substr(0, point);
  const double whole = wholeText.empty() ? 0 : ReadUnsigned(wholeText);
  const int length = LeapYear(e.epochYear) ? 366 : 365;
  if (whole < 1 || whole > length) {
    r.Bad(1, 21, 32, "the epoch day", d,
          "is not a day of " + std::to_string(e.epochYear) + " (1 to " + std::to_string(length) +
              ")");
    return;
  }
  const double fraction = point != std::string_view::npos && point + 1 < d.size()
                              ? ReadFraction(d.substr(point + 1))
                              : 0;
  const UtcInstant newYear = UtcInstant::FromCalendar(e.epochYear, 1, 1);
  e.epoch = UtcInstant::FromParts(newYear.jd1 + (whole - 1), fraction);
}

void CheckLine(Reader& r, ElementSet& e, int n) {
  const std::string_view l = r.line(n);
  LineChecksum& c = e.checksums[static_cast<std::size_t>(n - 1)];
  c.computed = ComputeLineChecksum(l);
  const std::string prefix = "line " + std::to_string(n) + ": ";
  if (l.size() < 69) {
    e.warnings.push_back(prefix + "there is no checksum (the line ends at column " +
                         std::to_string(l.size()) + ")");
  } else if (!IsDigit(l[68])) {
    e.warnings.push_back(prefix + "column 69 holds " + Quoted(l.substr(68, 1)) +
                         ", not a checksum digit");
  } else {
    c.stated = l[68] - '0';
    if (c.stated != c.computed)
      e.warnings.push_back(prefix + "the checksum is " + std::to_string(c.computed) +
                           ", the line says " + std::to_string(c.stated));
  }
}

}  // namespace

int ComputeLineChecksum(std::string_view line) {
  int sum = 0;
  for (std::size_t i = 0; i < line.size() && i < 68; ++i) {
    if (IsDigit(line[i])) sum += line[i] - '0';
    if (line[i] == '-') sum += 1;
  }
  return sum % 10;
}

ElementSetParse ParseElementSet(std::string_view line1, std::string_view line2) {
  Reader r(line1, line2);
  ElementSet e;

  for (int n : {1, 2}) {
    const auto number = r.Field(n, 1, 1, "the line number");
    if (number && *number != std::to_string(n))
      r.Bad(n, 1, 1, "the line number", *number,
            n == 1 ? "is not 1 (the first line of an element set starts with 1)"
                   : "is not 2 (the second line of an element set starts with 2)");
  }

  // Line 1.
  const auto catalogue1 =
      r.Number(1, 3, 7, "the catalogue number", ReadCatalogueNumber, "is not a catalogue number");
  if (catalogue1) e.catalogueNumber = *catalogue1;
  if (const auto c = r.Field(1, 8, 8, "the classification", true)) e.classification = (*c)[0];
  if (const auto id = r.Field(1, 10, 17, "the international designator", true)) {
    for (char c : *id)
      if (c != ' ') e.internationalDesignator += c;
  }
  ReadEpoch(r, e);
  if (const auto v = r.Number(1, 34, 43, "the first derivative of the mean motion", ReadDecimal,
                              "is not a number"))
    e.meanMotionDotOver2RevPerDay2 = *v;
  if (const auto v = r.Number(1, 45, 52, "the second derivative of the mean motion",
                              ReadAssumedPoint, "is not a number of the form 12345-6"))
    e.meanMotionDdotOver6RevPerDay3 = *v;
  if (const auto v = r.Number(1, 54, 61, "the drag term B*", ReadAssumedPoint,
                              "is not a number of the form 12345-6"))
    e.bstarPerEarthRadius = *v;
  e.ephemerisType = r.OptionalCount(1, 63, 63, "the ephemeris type");
  e.elementSetNumber = r.OptionalCount(1, 65, 68, "the element-set number");

  // Line 2.
  const auto catalogue2 =
      r.Number(2, 3, 7, "the catalogue number", ReadCatalogueNumber, "is not a catalogue number");
  if (catalogue1 && catalogue2 && *catalogue1 != *catalogue2)
    r.Fail(2, 3, 7,
           "the catalogue number " + std::to_string(*catalogue2) + " differs from line 1's " +
               std::to_string(*catalogue1));
  // The elements in column order; the eccentricity's digits have a decimal
  // point assumed before them.
  std::optional<double> (*const eccentricity)(std::string_view) =
      [](std::string_view s) -> std::optional<double> {
    if (!AllDigits(s)) return std::nullopt;
    return ReadFraction(s);
  };
  struct Element {
    int first, last;
    const char* what;
    double ElementSet::*to;
    std::optional<double> (*read)(std::string_view);
    const char* isNot;
  };
  constexpr const char* kNotANumber = "is not a number";
  // clang-format off
  const Element elements[] = {
      {9, 16, "the inclination", &ElementSet::inclinationDeg, ReadDecimal, kNotANumber},
      {18, 25, "the right ascension of the node", &ElementSet::raanDeg, ReadDecimal, kNotANumber},
      {27, 33, "the eccentricity", &ElementSet::eccentricity, eccentricity,
       "is not a row of digits (a decimal point is assumed before them)"},
      {35, 42, "the argument of perigee", &ElementSet::argumentOfPerigeeDeg, ReadDecimal, kNotANumber},
      {44, 51, "the mean anomaly", &ElementSet::meanAnomalyDeg, ReadDecimal, kNotANumber},
      {53, 63, "the mean motion", &ElementSet::meanMotionRevPerDay, ReadDecimal, kNotANumber},
  };
  // clang-format on
  for (const Element& a : elements)
    if (const auto v = r.Number(2, a.first, a.last, a.what, a.read, a.isNot)) e.*a.to = *v;
  e.revolutionNumber = r.OptionalCount(2, 64, 68, "the revolution number");

  if (!r.errors().empty()) return std::move(r.errors());
  CheckLine(r, e, 1);
  CheckLine(r, e, 2);
  return e;
}

}  // namespace skarvel
