// SPDX-License-Identifier: GPL-3.0-or-later
// The zone reader on any bytes, read both as a TZif file and as a POSIX TZ
// rule. Either gives a zone or a message, never a crash; a zone that is read
// keeps its promises at fixed instants and at instants taken from the input:
// offsets within 25 hours, printable abbreviations, a next change that lies
// later and changes something, and local times that map back to instants
// that read them. The seeds in fuzz/corpus/time_zone are zone files copied
// from Debian 12's tzdata 2026f (/usr/share/zoneinfo, in the public domain)
// and a few rules.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/time_zone.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace skarvel;

std::string Show(std::int64_t t) { return std::to_string(t); }

void CheckState(const ZoneState& s, std::int64_t t) {
  FUZZ_CHECK(s.utcOffsetS >= -89999 && s.utcOffsetS <= 93599,
             "offset " + std::to_string(s.utcOffsetS) + " at " + Show(t));
  for (const char c : s.abbreviation)
    FUZZ_CHECK(c >= 0x20 && c < 0x7f, "abbreviation byte at " + Show(t));
}

void CheckZone(const TimeZone& zone, const std::vector<std::int64_t>& instants) {
  for (const std::int64_t raw : instants) {
    const std::int64_t t = raw < kEarliestUnixS ? kEarliestUnixS
                           : raw > kLatestUnixS ? kLatestUnixS
                                                : raw;
    CheckState(zone.at(t), t);
    // A few changes on from t: each later than the one before, each a change.
    std::int64_t from = t;
    for (int i = 0; i < 8; ++i) {
      const std::optional<std::int64_t> next = zone.nextChange(from);
      if (!next) break;
      FUZZ_CHECK(*next > from && *next <= kLatestUnixS,
                 "the change after " + Show(from) + " is " + Show(*next));
      FUZZ_CHECK(zone.at(*next) != zone.at(*next - 1), "no change at " + Show(*next));
      from = *next;
    }
    // t read as a local time, and t's own local time, away from the ends of
    // the years 1 to 9999, where local times are taken as the nearer end.
    for (const std::int64_t local : {t, t + zone.at(t).utcOffsetS}) {
      if (local < kEarliestUnixS + 2 * 86400 || local > kLatestUnixS - 2 * 86400) continue;
      const LocalTimeMapping m = zone.fromLocal(local);
      FUZZ_CHECK(m.state == zone.at(m.unixS), "the state of the mapping of " + Show(local));
      const bool reads = zone.at(m.unixS).utcOffsetS + m.unixS == local;
      const bool otherReads = zone.at(m.otherUnixS).utcOffsetS + m.otherUnixS == local;
      switch (m.kind) {
        case LocalTimeMapping::Kind::kUnique:
          FUZZ_CHECK(reads && m.unixS == m.otherUnixS, "unique " + Show(local));
          break;
        case LocalTimeMapping::Kind::kFold:
          FUZZ_CHECK(reads && otherReads && m.unixS < m.otherUnixS, "fold " + Show(local));
          break;
        case LocalTimeMapping::Kind::kGap:
          FUZZ_CHECK(!reads && !otherReads, "gap " + Show(local));
          break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::int64_t> instants = {kEarliestUnixS, -2147483648LL, 0,
                                        1805007600,  // 2027-03-14 07:00 UTC
                                        2147483647LL,
                                        4102444800LL,  // 2100-01-01
                                        kLatestUnixS};
  // The input's last 16 bytes as two instants reach every second.
  for (std::size_t k = 0; k < 2 && size >= 8 * (k + 1); ++k) {
    std::int64_t t = 0;
    std::memcpy(&t, data + size - 8 * (k + 1), sizeof t);
    instants.push_back(t);
  }

  std::string problem;
  const std::optional<TimeZone> zone = TimeZone::FromTzif(bytes, "fuzz", problem);
  FUZZ_CHECK(zone.has_value() == problem.empty(), "a zone together with \"" + problem + "\"");
  if (zone) CheckZone(*zone, instants);

  problem.clear();
  const std::optional<PosixZoneRule> rule = ParsePosixZoneRule(bytes, problem);
  FUZZ_CHECK(rule.has_value() == problem.empty(), "a rule together with \"" + problem + "\"");
  if (rule) CheckZone(TimeZone::FromRule(*rule, "fuzz"), instants);
  return 0;
}
