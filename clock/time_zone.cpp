// SPDX-License-Identifier: GPL-3.0-or-later
// Time zones from TZif files (RFC 8536) and POSIX TZ rules. The reader
// checks every count against the file's size before it reads a byte, and
// every index before it follows it: a damaged file gives a message, never a
// read out of bounds.
#include "clock/time_zone.h"

#include <fcntl.h>     // open
#include <sys/stat.h>  // fstat
#include <unistd.h>    // read, close

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>   // snprintf
#include <cstdlib>  // getenv
#include <cstring>  // strerror
#include <ctime>    // localtime_r, tzset
#include <filesystem>
#include <system_error>
#include <utility>

#include "values/quoted.h"

namespace skarvel {

namespace {

namespace chr = std::chrono;

constexpr double kUnixEpochJulianDate = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr std::int64_t kSerialOfUnixEpoch = 25569;  // 1970-01-01 as days since 1899-12-30
constexpr std::int64_t kSecondsPerDayI = 86400;

// The largest zone file of the database takes under 6 KiB.
constexpr std::size_t kMaxTzifBytes = 256 * 1024;
// RFC 8536, 3.2: offsets SHOULD lie in [-89999, 93599] seconds (more than
// -25 hours, less than 26); those beyond are taken as damage.
constexpr std::int32_t kMinOffsetS = -89999;
constexpr std::int32_t kMaxOffsetS = 93599;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ClampUnix(std::int64_t s) { return std::clamp(s, kEarliestUnixS, kLatestUnixS); }

// ---------------------------------------------------------------------------
// POSIX TZ rules (POSIX.1-2017, Base Definitions, 8.3, TZ).

class RuleText {
 public:
  explicit RuleText(std::string_view text) : text_(text) {}
  bool done() const { return pos_ >= text_.size(); }
  char peek() const { return done() ? '\0' : text_[pos_]; }
  bool take(char c) {
    if (done() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool digitNext() const { return !done() && peek() >= '0' && peek() <= '9'; }
  std::size_t pos() const { return pos_; }
  void advance() { ++pos_; }
  std::string_view slice(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }
  // Where the reading stands, for a message.
  std::string where() const {
    if (pos_ == 0) return "at the start";
    return "after " + Quoted(text_.substr(0, pos_));
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// std or dst: three or more letters, or three or more letters, digits, '+'
// and '-' between '<' and '>'.
bool ReadAbbreviation(RuleText& r, std::string& out, std::string_view role, std::string& problem) {
  const std::size_t start = r.pos();
  if (r.take('<')) {
    while (!r.done() && (IsAsciiLetter(r.peek()) || IsAsciiDigit(r.peek()) || r.peek() == '+' ||
                         r.peek() == '-'))
      r.advance();
    const std::size_t close = r.pos();
    if (!r.take('>')) {
      problem = r.where() + ": the abbreviation of " + std::string(role) +
                " in <> holds only letters, digits, + and -, and ends with >";
      return false;
    }
    out = std::string(r.slice(start + 1, close));
  } else {
    while (!r.done() && IsAsciiLetter(r.peek())) r.advance();
    out = std::string(r.slice(start, r.pos()));
  }
  if (out.size() < 3) {
    problem = r.where() + ": the abbreviation of " + std::string(role) +
              " needs at least 3 letters, such as EST, or 3 characters in <>, such as <+0530>";
    return false;
  }
  return true;
}

// One or more decimal digits; values beyond `max` are refused.
bool ReadNumber(RuleText& r, int max, int& out, std::string_view what, std::string& problem) {
  if (!r.digitNext()) {
    problem = r.where() + ": a number was expected for " + std::string(what);
    return false;
  }
  long value = 0;
  while (r.digitNext()) {
    value = std::min(value * 10 + (r.peek() - '0'), 1000000L);
    r.advance();
  }
  if (value > max) {
    problem = r.where() + ": " + std::to_string(value) + " is too large for " + std::string(what) +
              " (at most " + std::to_string(max) + ")";
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

// [+|-]hh[:mm[:ss]], the hours up to maxHours; the sign only when allowed.
bool ReadTime(RuleText& r, int maxHours, bool signAllowed, std::int32_t& seconds,
              std::string_view role, std::string& problem) {
  int sign = 1;
  if (signAllowed) {
    if (r.take('-'))
      sign = -1;
    else
      r.take('+');
  }
  const std::string what(role);
  int h = 0, m = 0, s = 0;
  if (!ReadNumber(r, maxHours, h, "the hours of " + what, problem)) return false;
  if (r.take(':')) {
    if (!ReadNumber(r, 59, m, "the minutes of " + what, problem)) return false;
    if (r.take(':') && !ReadNumber(r, 59, s, "the seconds of " + what, problem)) return false;
  }
  seconds = sign * (h * 3600 + m * 60 + s);
  return true;
}

// date[/time]: Jn, n or Mm.w.d, then the local time of the change, which RFC
// 8536, 3.3.1 lets run from -167 to 167 hours.
bool ReadChange(RuleText& r, PosixZoneRule::Change& c, std::string_view role,
                std::string& problem) {
  using Form = PosixZoneRule::Change::Form;
  const std::string what(role);
  if (r.take('J')) {
    c.form = Form::kJulianNoLeap;
    if (!ReadNumber(r, 365, c.day, "the day of the year summer time " + what, problem))
      return false;
    if (c.day < 1) {
      problem = r.where() + ": a day Jn counts from 1";
      return false;
    }
  } else if (r.take('M')) {
    c.form = Form::kMonthWeekDay;
    if (!ReadNumber(r, 12, c.month, "the month summer time " + what, problem)) return false;
    if (c.month < 1) {
      problem = r.where() + ": the months count from 1";
      return false;
    }
    if (!r.take('.')) {
      problem = r.where() + ": a \".\" and the week were expected";
      return false;
    }
    if (!ReadNumber(r, 5, c.week, "the week summer time " + what, problem)) return false;
    if (c.week < 1) {
      problem = r.where() + ": the weeks count from 1";
      return false;
    }
    if (!r.take('.')) {
      problem = r.where() + ": a \".\" and the day of the week were expected";
      return false;
    }
    if (!ReadNumber(r, 6, c.day, "the day of the week summer time " + what, problem)) return false;
  } else if (r.digitNext()) {
    c.form = Form::kZeroBasedDay;
    if (!ReadNumber(r, 365, c.day, "the day of the year summer time " + what, problem))
      return false;
  } else {
    problem = r.where() + ": the day summer time " + what + " was expected, as Mm.w.d, Jn or n";
    return false;
  }
  c.timeS = 2 * 3600;
  if (r.take('/') && !ReadTime(r, 167, true, c.timeS, "the time summer time " + what, problem))
    return false;
  return true;
}

// The day, as days since 1970-01-01, of a change in a year.
std::int64_t ChangeDay(const PosixZoneRule::Change& c, int year) {
  using Form = PosixZoneRule::Change::Form;
  const chr::year y{year};
  const chr::sys_days jan1{y / chr::January / 1};
  switch (c.form) {
    case Form::kJulianNoLeap:
      // Day 60 is 1 March in every year: a leap year's 29 February is skipped.
      return jan1.time_since_epoch().count() + (c.day - 1) + (y.is_leap() && c.day >= 60 ? 1 : 0);
    case Form::kZeroBasedDay: return jan1.time_since_epoch().count() + c.day;
    case Form::kMonthWeekDay: {
      const chr::month m{static_cast<unsigned>(c.month)};
      const chr::sys_days first{y / m / 1};
      const int firstWeekday = static_cast<int>(chr::weekday{first}.c_encoding());
      int day = 1 + (c.day - firstWeekday + 7) % 7 + 7 * (c.week - 1);
      const int last =
          static_cast<int>(unsigned{chr::year_month_day_last{y / m / chr::last}.day()});
      while (day > last) day -= 7;  // week 5, the last such day of the month
      return first.time_since_epoch().count() + day - 1;
    }
  }
  return jan1.time_since_epoch().count();
}

struct RuleChange {
  std::int64_t unixS;
  bool toSummer;
};

// The changes of years first..last in time order; changes at the same
// instant keep the order of the years, so that summer time all year, whose
// end in one year meets its start in the next, stays in force.
template <std::size_t N>
std::size_t RuleChanges(const PosixZoneRule& rule, int first, int last,
                        std::array<RuleChange, N>& out) {
  std::size_t n = 0;
  for (int year = first; year <= last && n + 2 <= N; ++year) {
    out[n++] = {
        ChangeDay(rule.start, year) * kSecondsPerDayI + rule.start.timeS - rule.standardOffsetS,
        true};
    out[n++] = {ChangeDay(rule.end, year) * kSecondsPerDayI + rule.end.timeS - rule.summerOffsetS,
                false};
  }
  std::stable_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n),
                   [](const RuleChange& a, const RuleChange& b) { return a.unixS < b.unixS; });
  return n;
}

// The civil year of an instant on a clock at the given offset.
int YearOf(std::int64_t unixS, std::int32_t offsetS) {
  const std::int64_t day = FloorDiv(unixS + offsetS, kSecondsPerDayI);
  const chr::year_month_day ymd{chr::sys_days{chr::days{day}}};
  return static_cast<int>(ymd.year());
}

// ---------------------------------------------------------------------------
// TZif (RFC 8536, 3).

constexpr std::size_t kHeaderBytes = 44;  // 3.1: magic, version, 15 unused, six counts

struct Counts {
  std::uint32_t isut, isstd, leap, time, type, chars;
};

std::uint32_t Be32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::int64_t Be64(std::string_view b, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return static_cast<std::int64_t>(v);
}

std::int32_t SignedBe32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(Be32(b, at));
}

// The bytes of a data block (3.2) with these counts and this time size.
std::uint64_t BlockBytes(const Counts& c, std::uint64_t timeSize) {
  return std::uint64_t{c.time} * timeSize + c.time + std::uint64_t{c.type} * 6 + c.chars +
         std::uint64_t{c.leap} * (timeSize + 4) + c.isstd + c.isut;
}

// The header at `at`: its magic, version and counts (3.1).
bool ReadHeader(std::string_view b, std::size_t at, char& version, Counts& c,
                std::string& problem) {
  if (b.substr(at, 4) != "TZif") {
    problem = at == 0 ? "is not a zone file: it does not start with \"TZif\""
                      : "is damaged: its second header does not start with \"TZif\"";
    return false;
  }
  if (b.size() - at < kHeaderBytes) {
    problem = "is damaged: it ends inside a header, at byte " + std::to_string(b.size());
    return false;
  }
  version = b[at + 4];
  // Version 1 is NUL; 2, 3 and 4 are the digits. Later digits are read as 4:
  // each version so far has kept the layout and only widened what it allows.
  if (version != '\0' && !(version >= '2' && version <= '9')) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(version));
    problem = std::string("is damaged: its version byte ") + hex + " is not a known version";
    return false;
  }
  c = {Be32(b, at + 20), Be32(b, at + 24), Be32(b, at + 28),
       Be32(b, at + 32), Be32(b, at + 36), Be32(b, at + 40)};
  return true;
}

bool CheckCounts(const Counts& c, std::string& problem) {
  if (c.type == 0) {
    problem = "is damaged: it has no local time type";
  } else if (c.chars == 0) {
    problem = "is damaged: it has no abbreviation bytes";
  } else if (c.isut != 0 && c.isut != c.type) {
    problem = "is damaged: it has " + std::to_string(c.isut) + " UT/local indicators for " +
              std::to_string(c.type) + " local time types";
  } else if (c.isstd != 0 && c.isstd != c.type) {
    problem = "is damaged: it has " + std::to_string(c.isstd) + " standard/wall indicators for " +
              std::to_string(c.type) + " local time types";
  } else if (c.leap != 0) {
    problem =
        "counts leap seconds (it is a \"right/\" zone), so its times are not those of a "
        "computer's clock: use the zone of the same name without \"right/\"";
  } else {
    return true;
  }
  return false;
}

bool IsPrintableAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Conversions.

std::int64_t UnixSecondsOf(const UtcInstant& t) {
  const double days = t.jd1 - kUnixEpochJulianDate;
  const double approx = (days + t.jd2) * kSecondsPerDay;
  if (std::isnan(approx)) return kEarliestUnixS;
  if (approx < static_cast<double>(kEarliestUnixS)) return kEarliestUnixS;
  if (approx > static_cast<double>(kLatestUnixS)) return kLatestUnixS;
  const double whole = std::floor(days);
  const double rest = (days - whole) + t.jd2;  // days
  if (!(std::fabs(rest) < 1e6)) return ClampUnix(static_cast<std::int64_t>(std::floor(approx)));
  const std::int64_t micro = std::llround(rest * kSecondsPerDay * 1e6);
  return ClampUnix(static_cast<std::int64_t>(whole) * kSecondsPerDayI + FloorDiv(micro, 1000000));
}

UtcInstant InstantOfUnixSeconds(std::int64_t unixS) {
  const std::int64_t day = FloorDiv(unixS, kSecondsPerDayI);
  const std::int64_t second = unixS - day * kSecondsPerDayI;
  return UtcInstant::FromParts(kUnixEpochJulianDate + static_cast<double>(day),
                               static_cast<double>(second) / kSecondsPerDay);
}

std::int64_t LocalSecondsOf(DateSerial local) {
  if (std::isnan(local)) return kEarliestUnixS;
  const double approx = (local - kSerialOfUnixEpoch) * kSecondsPerDay;
  if (approx < static_cast<double>(kEarliestUnixS)) return kEarliestUnixS;
  if (approx > static_cast<double>(kLatestUnixS)) return kLatestUnixS;
  const double whole = std::floor(local);
  const std::int64_t second = std::llround((local - whole) * kSecondsPerDay);
  return ClampUnix((static_cast<std::int64_t>(whole) - kSerialOfUnixEpoch) * kSecondsPerDayI +
                   second);
}

DateSerial SerialOfLocalSeconds(std::int64_t localS) {
  const std::int64_t day = FloorDiv(localS, kSecondsPerDayI);
  const std::int64_t second = localS - day * kSecondsPerDayI;
  return static_cast<double>(day + kSerialOfUnixEpoch) +
         static_cast<double>(second) / kSecondsPerDay;
}

std::string UtcOffsetText(std::int32_t utcOffsetS) {
  const std::int64_t a = utcOffsetS < 0 ? -std::int64_t{utcOffsetS} : utcOffsetS;
  std::string out = utcOffsetS < 0 ? "UTC-" : "UTC+";
  out += std::to_string(a / 3600);
  const std::int64_t minutes = a / 60 % 60, seconds = a % 60;
  auto two = [](std::int64_t v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  if (minutes != 0 || seconds != 0) out += ":" + two(minutes);
  if (seconds != 0) out += ":" + two(seconds);
  return out;
}

// ---------------------------------------------------------------------------
// POSIX rules.

std::optional<PosixZoneRule> ParsePosixZoneRule(std::string_view text, std::string& problem) {
  if (text.empty()) {
    problem = "the rule is empty";
    return std::nullopt;
  }
  PosixZoneRule rule;
  RuleText r(text);
  std::int32_t offset = 0;
  if (!ReadAbbreviation(r, rule.standardAbbreviation, "standard time", problem))
    return std::nullopt;
  // The offset is what is added to local time to give UTC: west positive.
  if (!ReadTime(r, 24, true, offset, "the offset of standard time", problem)) return std::nullopt;
  rule.standardOffsetS = -offset;
  if (r.done()) return rule;

  if (!ReadAbbreviation(r, rule.summerAbbreviation, "summer time", problem)) return std::nullopt;
  rule.hasSummerTime = true;
  rule.summerOffsetS = rule.standardOffsetS + 3600;  // one hour ahead unless given
  if (r.digitNext() || r.peek() == '+' || r.peek() == '-') {
    if (!ReadTime(r, 24, true, offset, "the offset of summer time", problem)) return std::nullopt;
    rule.summerOffsetS = -offset;
  }
  if (r.done()) {
    // No dates: those of the United States since 2007.
    rule.start = {PosixZoneRule::Change::Form::kMonthWeekDay, 0, 2, 3, 2 * 3600};
    rule.end = {PosixZoneRule::Change::Form::kMonthWeekDay, 0, 1, 11, 2 * 3600};
    return rule;
  }
  if (!r.take(',')) {
    problem = r.where() + ": a \",\" and the day summer time starts were expected";
    return std::nullopt;
  }
  if (!ReadChange(r, rule.start, "starts", problem)) return std::nullopt;
  if (!r.take(',')) {
    problem = r.where() + ": a \",\" and the day summer time ends were expected";
    return std::nullopt;
  }
  if (!ReadChange(r, rule.end, "ends", problem)) return std::nullopt;
  if (!r.done()) {
    problem = r.where() + ": the rule ends there, but more follows";
    return std::nullopt;
  }
  return rule;
}

// ---------------------------------------------------------------------------
// TimeZone.

std::optional<TimeZone> TimeZone::FromTzif(std::string_view b, std::string name,
                                           std::string& problem) {
  if (b.size() > kMaxTzifBytes) {
    problem = "is larger than " + std::to_string(kMaxTzifBytes / 1024) +
              " KiB, far more than any zone takes";
    return std::nullopt;
  }
  char version = 0;
  Counts c{};
  if (!ReadHeader(b, 0, version, c, problem)) return std::nullopt;
  std::size_t at = kHeaderBytes;
  std::uint64_t timeSize = 4;
  if (version != '\0') {
    // 3: a version 2+ file repeats the header and data with 64-bit times;
    // the version 1 block is only skipped (4: readers should ignore it).
    const std::uint64_t v1 = BlockBytes(c, 4);
    if (v1 > b.size() - at) {
      problem = "is damaged: its counts call for " + std::to_string(at + v1) + " bytes, it has " +
                std::to_string(b.size());
      return std::nullopt;
    }
    at += static_cast<std::size_t>(v1);
    char second = 0;
    if (!ReadHeader(b, at, second, c, problem)) return std::nullopt;
    at += kHeaderBytes;
    timeSize = 8;
  }
  if (!CheckCounts(c, problem)) return std::nullopt;
  const std::uint64_t size = BlockBytes(c, timeSize);
  if (size > b.size() - at) {
    problem = "is damaged: its counts call for " + std::to_string(at + size) + " bytes, it has " +
              std::to_string(b.size());
    return std::nullopt;
  }

  TimeZone z;
  z.name_ = std::move(name);
  // 3.2: transition times, strictly ascending.
  z.times_.resize(c.time);
  for (std::uint32_t i = 0; i < c.time; ++i) {
    z.times_[i] = timeSize == 8 ? Be64(b, at + 8 * i) : SignedBe32(b, at + 4 * i);
    if (i > 0 && z.times_[i] <= z.times_[i - 1]) {
      problem = "is damaged: its transition times are not in ascending order (transition " +
                std::to_string(i + 1) + ")";
      return std::nullopt;
    }
  }
  at += static_cast<std::size_t>(timeSize * c.time);
  // Transition types, each an index of a local time type.
  z.typeOf_.resize(c.time);
  for (std::uint32_t i = 0; i < c.time; ++i) {
    z.typeOf_[i] = static_cast<std::uint8_t>(b[at + i]);
    if (z.typeOf_[i] >= c.type) {
      problem = "is damaged: transition " + std::to_string(i + 1) + " names local time type " +
                std::to_string(z.typeOf_[i]) + " of " + std::to_string(c.type);
      return std::nullopt;
    }
  }
  at += c.time;
  // Local time type records: utoff, isdst, desigidx.
  const std::size_t records = at;
  const std::string_view chars = b.substr(at + std::size_t{c.type} * 6, c.chars);
  z.types_.resize(c.type);
  for (std::uint32_t i = 0; i < c.type; ++i) {
    const std::size_t r = records + 6 * std::size_t{i};
    const std::int32_t utoff = SignedBe32(b, r);
    const auto isdst = static_cast<unsigned char>(b[r + 4]);
    const auto desig = static_cast<unsigned char>(b[r + 5]);
    const std::string type = "local time type " + std::to_string(i);
    if (utoff < kMinOffsetS || utoff > kMaxOffsetS) {
      problem = "is damaged: " + type + " has a UTC offset of " + std::to_string(utoff) +
                " seconds, beyond 25 hours";
      return std::nullopt;
    }
    if (isdst > 1) {
      problem = "is damaged: " + type + " has a daylight-saving flag of " + std::to_string(isdst) +
                ", neither 0 nor 1";
      return std::nullopt;
    }
    if (desig >= c.chars) {
      problem = "is damaged: the abbreviation of " + type + " starts at byte " +
                std::to_string(desig) + " of " + std::to_string(c.chars);
      return std::nullopt;
    }
    const std::size_t nul = chars.find('\0', desig);
    if (nul == std::string_view::npos) {
      problem = "is damaged: the abbreviation of " + type + " has no end";
      return std::nullopt;
    }
    const std::string_view abbreviation = chars.substr(desig, nul - desig);
    if (!IsPrintableAscii(abbreviation)) {
      problem =
          "is damaged: the abbreviation of " + type + " holds a byte that is not printable ASCII";
      return std::nullopt;
    }
    z.types_[i] = ZoneState{utoff, isdst == 1, std::string(abbreviation)};
  }
  at += std::size_t{c.type} * 6 + c.chars;
  // (No leap second records: CheckCounts refused them.) The standard/wall
  // and UT/local indicators only matter for rules without dates, which the
  // footer never lacks; they are checked and left.
  for (std::uint32_t i = 0; i < c.isstd; ++i) {
    if (static_cast<unsigned char>(b[at + i]) > 1) {
      problem = "is damaged: standard/wall indicator " + std::to_string(i) + " is neither 0 nor 1";
      return std::nullopt;
    }
  }
  for (std::uint32_t i = 0; i < c.isut; ++i) {
    const auto ut = static_cast<unsigned char>(b[at + c.isstd + i]);
    if (ut > 1 || (ut == 1 && (c.isstd == 0 || b[at + i] != 1))) {
      problem = "is damaged: UT/local indicator " + std::to_string(i) +
                " is neither 0 nor 1, or is set without its standard/wall indicator";
      return std::nullopt;
    }
  }
  at += std::size_t{c.isstd} + c.isut;

  // 3.3: the footer, a TZ rule between two newlines, for the instants after
  // the last transition (or all of them without one). Empty: none.
  if (timeSize == 8) {
    if (at >= b.size() || b[at] != '\n') {
      problem = "is damaged: the rule that closes it is missing";
      return std::nullopt;
    }
    const std::size_t end = b.find('\n', at + 1);
    if (end == std::string_view::npos) {
      problem = "is damaged: the rule that closes it has no end of line";
      return std::nullopt;
    }
    const std::string_view footer = b.substr(at + 1, end - at - 1);
    if (!footer.empty()) {
      std::string why;
      z.rule_ = ParsePosixZoneRule(footer, why);
      if (!z.rule_) {
        problem =
            "is damaged: the rule that closes it, " + Quoted(footer) + ", is not valid: " + why;
        return std::nullopt;
      }
    }
  }
  return z;
}

TimeZone TimeZone::FromRule(const PosixZoneRule& rule, std::string name) {
  TimeZone z;
  z.name_ = std::move(name);
  z.types_ = {ZoneState{rule.standardOffsetS, false, rule.standardAbbreviation}};
  z.rule_ = rule;
  return z;
}

TimeZone TimeZone::CLibraryLocalTime() {
  tzset();
  TimeZone z;
  z.name_ = "system (the C library's local time)";
  z.cLibrary_ = true;
  z.types_ = {ZoneState{0, false, "UTC"}};
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string problem;
    if (!ParsePosixZoneRule(tz, problem)) z.unusableTz_ = tz;
  }
  return z;
}

namespace {

// The label of an offset without an abbreviation, in the zone database's
// manner for such zones: "UTC", "+0530", "-03".
std::string OffsetLabel(std::int32_t utcOffsetS) {
  if (utcOffsetS == 0) return "UTC";
  const std::int32_t minutes = (utcOffsetS < 0 ? -utcOffsetS : utcOffsetS) / 60;
  char buf[16];
  if (minutes % 60 == 0)
    std::snprintf(buf, sizeof buf, "%c%02d", utcOffsetS < 0 ? '-' : '+', minutes / 60);
  else
    std::snprintf(buf, sizeof buf, "%c%02d%02d", utcOffsetS < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
  return buf;
}

}  // namespace

ZoneState TimeZone::ruleAt(std::int64_t unixS) const {
  const PosixZoneRule& r = *rule_;
  ZoneState standard{r.standardOffsetS, false, r.standardAbbreviation};
  if (!r.hasSummerTime) return standard;
  // The change in force is the last one not after the instant, among those
  // of the instant's year and the years around it (a change may stand up to
  // a week from its own year).
  const int year = YearOf(unixS, r.standardOffsetS);
  std::array<RuleChange, 8> changes;
  const std::size_t n = RuleChanges(r, year - 2, year + 1, changes);
  bool summer = false;
  for (std::size_t i = 0; i < n && changes[i].unixS <= unixS; ++i) summer = changes[i].toSummer;
  if (!summer) return standard;
  return ZoneState{r.summerOffsetS, true, r.summerAbbreviation};
}

ZoneState TimeZone::at(std::int64_t unixS) const {
  unixS = ClampUnix(unixS);
  if (cLibrary_) {
    const std::time_t t = static_cast<std::time_t>(unixS);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return types_[0];
    ZoneState state{static_cast<std::int32_t>(tm.tm_gmtoff), tm.tm_isdst > 0,
                    tm.tm_zone ? std::string(tm.tm_zone) : std::string()};
    // A part of a TZ the C library could not use is that TZ's text, no label.
    if (unusableTz_ && unusableTz_->find(state.abbreviation) != std::string::npos)
      state.abbreviation = OffsetLabel(state.utcOffsetS);
    return state;
  }
  if (times_.empty()) return rule_ ? ruleAt(unixS) : types_[0];
  const auto next = std::upper_bound(times_.begin(), times_.end(), unixS);
  if (next == times_.begin()) return types_[0];  // 3.2: type 0 before the first transition
  if (next == times_.end() && rule_ && unixS > times_.back()) return ruleAt(unixS);
  return types_[typeOf_[static_cast<std::size_t>(next - times_.begin()) - 1]];
}

std::optional<std::int64_t> TimeZone::nextChange(std::int64_t unixS) const {
  if (cLibrary_) return std::nullopt;
  unixS = ClampUnix(unixS);
  auto changesAt = [this](std::int64_t t) { return at(t) != at(t - 1); };
  for (auto it = std::upper_bound(times_.begin(), times_.end(), unixS); it != times_.end(); ++it) {
    if (*it > kLatestUnixS) return std::nullopt;
    if (changesAt(*it)) return *it;
  }
  if (!rule_) return std::nullopt;
  // The rule takes over one second after the last transition; in a file
  // whose rule disagrees with the last type, that is a change too.
  if (!times_.empty() && unixS <= times_.back() && times_.back() < kLatestUnixS &&
      changesAt(times_.back() + 1))
    return times_.back() + 1;
  if (!rule_->hasSummerTime) return std::nullopt;
  const std::int64_t from = times_.empty() ? unixS : std::max(unixS, times_.back());
  if (from >= kLatestUnixS) return std::nullopt;
  // A rule's changes repeat each year, but a change on a fixed day of the
  // year can meet the other only in some years (29 February, or the 400-year
  // cycle): eleven years cover every case.
  const int year = YearOf(from, rule_->standardOffsetS);
  std::array<RuleChange, 24> changes;
  const std::size_t n = RuleChanges(*rule_, year - 1, std::min(year + 10, 10000), changes);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t t = changes[i].unixS;
    if (t <= from) continue;
    if (t > kLatestUnixS) return std::nullopt;
    if (changesAt(t)) return t;
  }
  return std::nullopt;
}

std::optional<UtcInstant> TimeZone::nextChange(const UtcInstant& t) const {
  const std::optional<std::int64_t> s = nextChange(UnixSecondsOf(t));
  if (!s) return std::nullopt;
  return InstantOfUnixSeconds(*s);
}

LocalTimeMapping TimeZone::fromLocal(std::int64_t localS) const {
  localS = ClampUnix(localS);
  // Every instant that reads localS lies within the largest offsets of it.
  const std::int64_t lo = localS - kMaxOffsetS - 1, hi = localS - kMinOffsetS + 1;
  struct Change {
    std::int64_t unixS;
    std::int32_t before, after;
  };
  std::vector<Change> changes;
  std::vector<std::int32_t> offsets{at(lo).utcOffsetS, at(hi).utcOffsetS};
  std::int32_t previous = offsets[0];
  for (auto c = nextChange(lo); c && *c <= hi; c = nextChange(*c)) {
    const std::int32_t offset = at(*c).utcOffsetS;
    changes.push_back({*c, previous, offset});
    offsets.push_back(offset);
    previous = offset;
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());

  // The instants whose own offset reads localS, in time order.
  std::vector<std::int64_t> readings;
  for (const std::int32_t offset : offsets) {
    const std::int64_t t = localS - offset;
    if (at(t).utcOffsetS == offset) readings.push_back(t);
  }
  std::sort(readings.begin(), readings.end());

  LocalTimeMapping m;
  if (!readings.empty()) {
    m.kind = readings.size() == 1 ? LocalTimeMapping::Kind::kUnique : LocalTimeMapping::Kind::kFold;
    m.unixS = readings.front();
    m.otherUnixS = readings.back();
  } else {
    // A gap: the clock jumped over localS at a change forward.
    std::int32_t before = offsets.front(), after = offsets.back();
    for (const Change& c : changes) {
      if (c.before < c.after && c.unixS + c.before <= localS && localS < c.unixS + c.after) {
        before = c.before;
        after = c.after;
        break;
      }
    }
    m.kind = LocalTimeMapping::Kind::kGap;
    m.unixS = localS - before;
    m.otherUnixS = localS - after;
  }
  m.state = at(m.unixS);
  return m;
}

// ---------------------------------------------------------------------------
// Finding zones.

namespace {

enum class FileRead { kRead, kMissing, kDirectory, kNotPlain, kTooLarge, kFailed };

// A regular file of at most kMaxTzifBytes, read whole. Opened without
// blocking, so that a pipe in its place cannot stall the program.
FileRead ReadSmallFile(const std::string& path, std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    why = std::strerror(e);
    return (e == ENOENT || e == ENOTDIR) ? FileRead::kMissing : FileRead::kFailed;
  }
  struct stat st {};
  FileRead result = FileRead::kRead;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    result = FileRead::kFailed;
  } else if (S_ISDIR(st.st_mode)) {
    result = FileRead::kDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is a device or a pipe, not a plain file";
    result = FileRead::kNotPlain;
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxTzifBytes) {
    why = "it is larger than " + std::to_string(kMaxTzifBytes / 1024) +
          " KiB, far more than any zone takes";
    result = FileRead::kTooLarge;
  } else {
    bytes.assign(kMaxTzifBytes + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        result = FileRead::kFailed;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (result == FileRead::kRead && got > kMaxTzifBytes) {
      why = "it is larger than " + std::to_string(kMaxTzifBytes / 1024) +
            " KiB, far more than any zone takes";
      result = FileRead::kTooLarge;
    }
  }
  ::close(fd);
  return result;
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::string NoDatabase(const ZoneEnvironment& env) {
  return "there is no zone database (" + env.databaseDir +
         " is missing): install Debian's tzdata package";
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// The zone of the database whose name differs from `name` only in case.
std::optional<std::string> ZoneOfOtherCase(const ZoneEnvironment& env, std::string_view name) {
  namespace fs = std::filesystem;
  fs::path dir = env.databaseDir;
  std::string found;
  std::size_t from = 0;
  while (from <= name.size()) {
    const std::size_t slash = std::min(name.find('/', from), name.size());
    const std::string_view part = name.substr(from, slash - from);
    std::error_code ec;
    std::optional<std::string> match;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string entry = it->path().filename().string();
      if (SameIgnoringCase(entry, part)) {
        match = entry;
        break;
      }
    }
    if (!match) return std::nullopt;
    found += (found.empty() ? "" : "/") + *match;
    dir /= *match;
    from = slash + 1;
  }
  std::error_code ec;
  if (found == name || !fs::is_regular_file(dir, ec)) return std::nullopt;
  return found;
}

// The zone in a file, or the message for the file.
ZoneLookup ZoneOfFile(const std::string& path, std::string name, bool isDatabaseName,
                      std::string_view shownName, const ZoneEnvironment& env) {
  std::string bytes, why;
  switch (ReadSmallFile(path, bytes, why)) {
    case FileRead::kRead: break;
    case FileRead::kMissing:
      if (isDatabaseName) {
        std::string text = "unknown zone name " + Quoted(shownName) + ": the zone database " +
                           env.databaseDir + " has no such zone";
        if (const auto other = ZoneOfOtherCase(env, shownName))
          text += "; did you mean " + *other + "?";
        else
          text += " (zone names look like Asia/Kolkata or America/St_Johns)";
        return {std::nullopt, text};
      }
      return {std::nullopt, "the zone file " + path + " is missing"};
    case FileRead::kDirectory:
      if (isDatabaseName)
        return {std::nullopt, "unknown zone name " + Quoted(shownName) + ": in " + env.databaseDir +
                                  " it is a folder of zones, not a zone (zone names look like "
                                  "Asia/Kolkata or America/St_Johns)"};
      return {std::nullopt, "the zone file " + path + " is a folder, not a file"};
    default: return {std::nullopt, "the zone file " + path + " cannot be read: " + why};
  }
  std::string problem;
  std::optional<TimeZone> zone = TimeZone::FromTzif(bytes, std::move(name), problem);
  if (zone) return {std::move(zone), ""};
  if (isDatabaseName && bytes.substr(0, 4) != "TZif")
    return {std::nullopt, "unknown zone name " + Quoted(shownName) + ": " + path + " " + problem};
  return {std::nullopt, "the zone file " + path + " " + problem};
}

// The fallback of `system`: the C library's local time, with why.
ZoneLookup FallBack(std::string why) {
  return {TimeZone::CLibraryLocalTime(), why + "; the C library's local time is used instead"};
}

// The zone name a path of the database ends in ("/usr/share/zoneinfo/Etc/UTC"
// gives "Etc/UTC"), else the path.
std::string ZoneLabelOfLink(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
  if (ec) return file;
  const std::string t = target.string();
  const std::string mark = "zoneinfo/";
  const std::size_t at = t.rfind(mark);
  if (at == std::string::npos) return file;
  return t.substr(at + mark.size());
}

}  // namespace

ZoneEnvironment ZoneEnvironment::OfThisProcess() {
  ZoneEnvironment env;
  if (const char* tz = std::getenv("TZ")) env.tzVariable = tz;
  if (const char* dir = std::getenv("TZDIR"); dir && *dir) env.databaseDir = dir;
  return env;
}

bool IsSystemZoneWord(std::string_view text) { return SameIgnoringCase(text, "system"); }

std::optional<std::string> ZoneNameProblem(std::string_view name) {
  const std::string refused = "the zone name " + Quoted(name) + " is refused: ";
  if (name.empty()) return "the zone name is empty";
  if (name.size() > 255) return refused + "it is longer than 255 characters";
  if (name.front() == '/')
    return refused +
           "it starts with \"/\", but names a zone inside the database, such as "
           "Asia/Kolkata";
  std::size_t from = 0;
  while (from <= name.size()) {
    const std::size_t slash = std::min(name.find('/', from), name.size());
    const std::string_view part = name.substr(from, slash - from);
    if (part.empty()) return refused + "it has an empty part between slashes or at its end";
    if (part == "." || part == "..")
      return refused + "it holds \"" + std::string(part) +
             "\" as a part, but names a zone inside the database, such as Asia/Kolkata";
    for (const char ch : part) {
      if (!IsAsciiLetter(ch) && !IsAsciiDigit(ch) && ch != '.' && ch != '-' && ch != '_' &&
          ch != '+')
        return refused +
               "a zone name holds only letters, digits and . - _ + between its slashes, such as "
               "America/St_Johns";
    }
    from = slash + 1;
  }
  return std::nullopt;
}

ZoneLookup LoadNamedZone(std::string_view name, const ZoneEnvironment& env) {
  if (std::optional<std::string> problem = ZoneNameProblem(name)) return {std::nullopt, *problem};
  if (!IsDirectory(env.databaseDir))
    return {std::nullopt, NoDatabase(env) + " to use the zone name " + Quoted(name)};
  return ZoneOfFile(env.databaseDir + "/" + std::string(name), std::string(name), true, name, env);
}

ZoneLookup LoadSystemZone(const ZoneEnvironment& env) {
  if (!env.tzVariable) {
    ZoneLookup z =
        ZoneOfFile(env.localtimeFile, "system (" + ZoneLabelOfLink(env.localtimeFile) + ")", false,
                   env.localtimeFile, env);
    if (z.zone) return z;
    std::string why = "this computer's zone cannot be read: " + z.problem;
    if (!IsDirectory(env.databaseDir)) why += "; " + NoDatabase(env);
    return FallBack(why);
  }
  const std::string& tz = *env.tzVariable;
  const std::string shown = "the TZ environment variable " + Quoted(tz);
  if (tz.empty()) {
    PosixZoneRule utc;
    utc.standardAbbreviation = "UTC";
    return {TimeZone::FromRule(utc, "system (TZ empty: UTC)"), ""};
  }
  // A leading ':' marks a file name (8.3: its meaning is up to the system).
  const bool fileOnly = tz.front() == ':';
  const std::string_view setting = std::string_view(tz).substr(fileOnly ? 1 : 0);
  const std::string name = "system (TZ=" + tz + ")";
  if (!setting.empty() && setting.front() == '/') {
    // The computer's own setting names the file: read it as the C library does.
    ZoneLookup z = ZoneOfFile(std::string(setting), name, false, setting, env);
    if (z.zone) return z;
    return FallBack(shown + " names a zone file that cannot be used: " + z.problem);
  }
  const bool haveDatabase = IsDirectory(env.databaseDir);
  if (!ZoneNameProblem(setting) && haveDatabase) {
    const std::string path = env.databaseDir + "/" + std::string(setting);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      ZoneLookup z = ZoneOfFile(path, name, false, setting, env);
      if (z.zone) return z;
      return FallBack(shown + " names a zone that cannot be used: " + z.problem);
    }
  }
  std::string why;
  if (!fileOnly) {
    if (std::optional<PosixZoneRule> rule = ParsePosixZoneRule(setting, why))
      return {TimeZone::FromRule(*rule, name), ""};
  }
  if (!haveDatabase) return FallBack(NoDatabase(env) + ", so " + shown + " cannot be looked up");
  if (fileOnly) return FallBack(shown + " names no zone of " + env.databaseDir);
  return FallBack(shown + " names no zone of " + env.databaseDir + " and is no POSIX zone rule (" +
                  why + ")");
}

ZoneLookup LoadZone(std::string_view source, const ZoneEnvironment& env) {
  if (IsSystemZoneWord(source)) return LoadSystemZone(env);
  return LoadNamedZone(source, env);
}

}  // namespace skarvel
