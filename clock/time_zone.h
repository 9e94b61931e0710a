// SPDX-License-Identifier: GPL-3.0-or-later
// Time zones: the UTC offset, summer time and abbreviation of a zone at any
// instant, its next change, and the inverse from local civil time to UTC.
// Zones come from the system's zone database (TZif files, RFC 8536) or from
// a POSIX TZ rule; nothing here touches the C library's global zone state,
// except the one fallback for a computer without a zone database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/date_serial.h"
#include "values/instant.h"

namespace skarvel {

// Debian's tzdata package installs the database here; the computer's own
// zone is a copy of, or a link to, one of its files.
inline constexpr std::string_view kZoneDatabaseDir = "/usr/share/zoneinfo";
inline constexpr std::string_view kLocaltimeFile = "/etc/localtime";

// The instants every function here works within: 0001-01-01 00:00:00 UTC to
// 9999-12-31 23:59:59 UTC, as seconds since 1970-01-01 00:00:00 UTC (POSIX
// time, no leap seconds). Arguments beyond them are taken as the nearer end.
inline constexpr std::int64_t kEarliestUnixS = -62135596800;
inline constexpr std::int64_t kLatestUnixS = 253402300799;

// POSIX seconds of an instant: rounded to the microsecond, then down to the
// whole second that holds it. A NaN gives kEarliestUnixS.
std::int64_t UnixSecondsOf(const UtcInstant& t);
UtcInstant InstantOfUnixSeconds(std::int64_t unixS);
// Local civil time as seconds since 1970-01-01 00:00:00 on the local clock,
// from and to a date serial, to the nearest second.
std::int64_t LocalSecondsOf(DateSerial local);
DateSerial SerialOfLocalSeconds(std::int64_t localS);

// The local time type in force at an instant.
struct ZoneState {
  std::int32_t utcOffsetS = 0;  // local civil time minus UTC
  bool summerTime = false;      // the database's daylight-saving flag
  std::string abbreviation;     // "EST", "EDT", "IST", or digits such as "+0545"

  friend bool operator==(const ZoneState&, const ZoneState&) = default;
};

// The offset in hours: exact for whole quarter hours (+5.5, -3.5, +5.75),
// the nearest double otherwise.
inline double OffsetHours(std::int32_t utcOffsetS) { return utcOffsetS / 3600.0; }
// "UTC-5", "UTC+5:30", "UTC-3:30", "UTC+5:45", "UTC+0"; seconds only when
// there are some ("UTC-4:56:02").
std::string UtcOffsetText(std::int32_t utcOffsetS);

// A zone rule in the form of the TZ environment variable (POSIX.1-2017, Base
// Definitions, 8.3 "Other Environment Variables", TZ), with the two
// extensions of RFC 8536, 3.3.1: rule times may be signed and run from -167
// to 167 hours, and summer time that starts on 1 January 00:00 and ends after
// the year is in force all year. For example "EST5EDT,M3.2.0,M11.1.0",
// "IST-5:30", "<+0545>-5:45", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0".
struct PosixZoneRule {
  // A day of the year on which summer time starts or ends, and the local
  // time of day of the change, in the time in force before it.
  struct Change {
    enum class Form { kJulianNoLeap, kZeroBasedDay, kMonthWeekDay };
    Form form = Form::kMonthWeekDay;
    int day = 0;    // Jn: 1..365 without 29 February; n: 0..365; Mm.w.d: d, 0 (Sunday)..6
    int week = 0;   // Mm.w.d: 1..5, 5 the last
    int month = 0;  // Mm.w.d: 1..12
    std::int32_t timeS = 2 * 3600;  // POSIX's default, 02:00:00
    friend bool operator==(const Change&, const Change&) = default;
  };

  std::string standardAbbreviation;
  std::int32_t standardOffsetS = 0;  // east positive, unlike the text's sign
  bool hasSummerTime = false;
  std::string summerAbbreviation;
  std::int32_t summerOffsetS = 0;
  Change start, end;  // meaningful with hasSummerTime

  friend bool operator==(const PosixZoneRule&, const PosixZoneRule&) = default;
};

// The rule of a text, or nullopt with why not in `problem`: the whole text
// must be one rule. A rule with summer time but without its dates takes the
// United States' dates since 2007, M3.2.0,M11.1.0, as the zone database's
// own code does for the case that POSIX leaves to the implementation.
std::optional<PosixZoneRule> ParsePosixZoneRule(std::string_view text, std::string& problem);

// How a local civil time maps to UTC in a zone. Around a change of offset a
// local time can occur twice (a fold: the clock is set back and runs through
// the same hour again) or not at all (a gap: the clock jumps forward over it).
struct LocalTimeMapping {
  enum class Kind { kUnique, kFold, kGap };
  Kind kind = Kind::kUnique;
  // The instant taken: the only one; in a fold the first of the two, read
  // with the offset in force before the change; in a gap, also read with the
  // offset before the change, which lands that far after the change as the
  // clock reads it (02:30 on the morning New York springs forward is taken as
  // 07:30 UTC, 03:30 EDT). This is the common choice of calendar software.
  std::int64_t unixS = 0;
  // The other reading: in a fold the second occurrence, in a gap the local
  // time read with the offset after the change; for a unique time, unixS.
  std::int64_t otherUnixS = 0;
  ZoneState state;  // the zone's state at unixS
};

class TimeZone {
 public:
  // A zone from the bytes of a TZif file (RFC 8536, versions 1 to 4), or
  // nullopt with why the bytes are no usable zone in `problem`. `name` only
  // names the zone. Files that count leap seconds (the "right/" zones) are
  // refused: their times are not POSIX times.
  static std::optional<TimeZone> FromTzif(std::string_view bytes, std::string name,
                                          std::string& problem);
  // A zone that follows one POSIX rule at every instant.
  static TimeZone FromRule(const PosixZoneRule& rule, std::string name);
  // A zone whose states are the C library's localtime_r, for a computer
  // without a zone database: its offset follows the C library's own zone
  // (TZ, else /etc/localtime, else UTC), its changes are not known in
  // advance (nextChange gives nothing; read at() again to see one), and like
  // the C library it follows the process's TZ variable only as of the last
  // tzset(), which this calls. A TZ that is no rule the C library can use
  // makes it run on UTC under the TZ's own text as the abbreviation
  // ("garbage"): such a text is not taken as the zone's label, which is then
  // the offset's ("UTC", "+0530").
  static TimeZone CLibraryLocalTime();

  // What the zone is: its database name ("Asia/Kolkata"), "system (...)"
  // with where the computer's zone came from, or the rule's text.
  const std::string& name() const { return name_; }
  bool followsCLibrary() const { return cLibrary_; }

  ZoneState at(std::int64_t unixS) const;
  ZoneState at(const UtcInstant& t) const { return at(UnixSecondsOf(t)); }

  // The first instant after unixS at which the offset, the summer-time flag
  // or the abbreviation changes: the state at it differs from the state one
  // second before. Nothing when there is none within the years 1 to 9999 (or
  // the zone follows the C library).
  std::optional<std::int64_t> nextChange(std::int64_t unixS) const;
  std::optional<UtcInstant> nextChange(const UtcInstant& t) const;

  // The UTC instant of a local civil time, with the gap and the fold around
  // a change resolved as LocalTimeMapping says.
  LocalTimeMapping fromLocal(std::int64_t localS) const;
  LocalTimeMapping fromLocal(DateSerial local) const { return fromLocal(LocalSecondsOf(local)); }

 private:
  TimeZone() = default;
  ZoneState ruleAt(std::int64_t unixS) const;

  std::string name_;
  bool cLibrary_ = false;
  std::vector<std::int64_t> times_;    // the transitions, strictly ascending
  std::vector<std::uint8_t> typeOf_;   // the type in force from each transition on
  std::vector<ZoneState> types_;       // types_[0] before the first transition
  std::optional<PosixZoneRule> rule_;  // after the last transition, or always without any
  // The C library's zone: the TZ it runs under when that is no POSIX rule,
  // whose words are no abbreviation to show.
  std::optional<std::string> unusableTz_;
};

// Where the zones are looked up, and the computer's own setting: the TZ
// environment variable (absent when it is not set) and the file the C
// library reads when it is not.
struct ZoneEnvironment {
  std::optional<std::string> tzVariable;
  std::string databaseDir{kZoneDatabaseDir};
  std::string localtimeFile{kLocaltimeFile};

  // This process's TZ variable and the standard places; a TZDIR variable
  // that is set and not empty moves the database, as it does for the C
  // library (glibc's tzfile.c).
  static ZoneEnvironment OfThisProcess();
};

// A zone that was looked up, and what the user should be told: without a
// zone, why there is none; with one, a non-empty problem says why `system`
// fell back to the C library's local time.
struct ZoneLookup {
  std::optional<TimeZone> zone;
  std::string problem;
};

// Whether a text is the word that names the computer's own zone, "system"
// (in any case: no zone of the database is called so).
bool IsSystemZoneWord(std::string_view text);

// Why a text cannot be a zone name of the database, or nullopt when it can:
// a name is relative, has no empty, "." or ".." part and holds only ASCII
// letters, digits and . - _ + between its slashes, so that it never names a
// file outside the database.
std::optional<std::string> ZoneNameProblem(std::string_view name);

// A zone of the database by its name ("Asia/Kolkata").
ZoneLookup LoadNamedZone(std::string_view name, const ZoneEnvironment& env);

// The computer's own zone, found as the C library finds it: TZ unset, the
// file localtimeFile; TZ empty, UTC; else TZ, less one leading ':', names a
// file (absolute, or a zone of the database) or, failing that and without
// the ':', is a POSIX rule. The TZ variable is the computer owner's own
// setting, so an absolute path is followed there, unlike in a zone name.
// When none of these can be followed the zone is CLibraryLocalTime() and
// `problem` says why.
ZoneLookup LoadSystemZone(const ZoneEnvironment& env);

// `system` (IsSystemZoneWord) or a zone name.
ZoneLookup LoadZone(std::string_view source, const ZoneEnvironment& env);

}  // namespace skarvel
