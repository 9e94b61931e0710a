// SPDX-License-Identifier: GPL-3.0-or-later
// Orbit Mean-Elements Messages (CCSDS 502.0-B-3, "Orbit Data Messages",
// section 4 and section 8 for XML) as CelesTrak and Space-Track write them:
// CSV with a row of column titles, JSON (an array of objects whose values are
// numbers, or strings as Space-Track writes them), the XML `ndm` document of
// `omm` messages, and KVN (KEYWORD = value lines, one message after another).
// Each record holds the fields of a two-line element set by name; a record
// becomes the same ElementSet as its two lines, from the values as written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/element_lines.h"
#include "catalogue/element_set.h"

namespace skarvel {

// The keywords a record is read by, in the order of CelesTrak's CSV columns.
enum class OmmKey : std::uint8_t {
  ObjectName,
  ObjectId,
  Epoch,
  MeanMotion,
  Eccentricity,
  Inclination,
  RaOfAscNode,
  ArgOfPericenter,
  MeanAnomaly,
  EphemerisType,
  ClassificationType,
  NoradCatId,
  ElementSetNo,
  RevAtEpoch,
  Bstar,
  MeanMotionDot,
  MeanMotionDdot,
  // Space-Track's older JSON gives the epoch's microseconds apart.
  EpochMicroseconds,
};
inline constexpr std::size_t kOmmKeyCount = 18;

// The keyword as the messages write it ("MEAN_MOTION").
std::string_view OmmKeyName(OmmKey key);
// The key of a keyword, letter case aside; nullopt for one not read.
std::optional<OmmKey> OmmKeyOf(std::string_view keyword);

// One record's values as written, by keyword; a keyword the record lacks (or
// gives as JSON null) has none.
struct OmmFields {
  std::array<std::optional<std::string>, kOmmKeyCount> values;
  std::size_t line = 0;  // where the record starts in its text, 1-based; 0 when unknown

  const std::optional<std::string>& operator[](OmmKey k) const {
    return values[static_cast<std::size_t>(k)];
  }
  std::optional<std::string>& operator[](OmmKey k) { return values[static_cast<std::size_t>(k)]; }
};

// The epoch as the set keeps it, from an ISO 8601 UTC time: "2026-08-08T
// 04:53:38.452992", with or without a final Z, a blank for the T, or the
// day-of-year form "2026-220T04:53:38.452992". The fraction of the second is
// read to 11 places exactly (10 picoseconds), and the day's fraction is the
// double nearest to it, as the two-line reader makes it from the same instant.
struct OmmEpoch {
  int year = 0;
  double dayOfYear = 0;  // 1.0 is 1 January 0 h
  UtcInstant instant;
};
std::variant<OmmEpoch, std::string> ParseOmmEpoch(std::string_view text);

// The ElementSet of a record, or what is wrong with it, one sentence a fault
// ("the MEAN_MOTION \"1.0x\" is not a number"; "the EPOCH is missing"). The
// mean motion's derivatives are the two-line form's: MEAN_MOTION_DOT is the
// first derivative halved and MEAN_MOTION_DDOT the second divided by 6, as
// CelesTrak and Space-Track write them (CCSDS 502.0-B-3, 4.2.4.7, note 2).
// The set's checksums are those of the two lines it writes as, where it
// does (catalogue/element_lines.h); given `lines`, those lines, or why two
// lines cannot hold the set, are put there.
std::variant<ElementSet, std::vector<std::string>> ElementSetFromOmm(
    const OmmFields& fields, std::variant<ElementLines, std::string>* lines = nullptr);

enum class OmmForm : std::uint8_t { Csv, Json, Xml, Kvn };

// The OMM form of a text from its first characters (a UTF-8 byte-order mark
// aside), or nullopt when it is none of them: a '[' or '{' that opens JSON
// objects; XML whose root is `ndm` or `omm`; a first keyword line
// CCSDS_OMM_VERS; a first row of comma-separated titles that holds
// NORAD_CAT_ID, EPOCH and MEAN_MOTION.
std::optional<OmmForm> DetectOmmForm(std::string_view head);

// The records of an OMM text. At most maxRecords are kept, and every one is
// counted. A text that cannot be read as its form at all (JSON or XML that
// is malformed or ends early) gives the failure and no records.
struct OmmDocument {
  std::vector<OmmFields> records;
  std::size_t held = 0;                // records in the text, kept or not
  std::optional<std::string> failure;  // why the text cannot be read, as a clause
  // A last record that the text cuts off (a CSV row with fewer columns than
  // the titles and no line end, a KVN message without its elements): its
  // first line, and it is not among the records.
  std::optional<std::size_t> cutRecordLine;
  bool titlesOnly = false;  // CSV: the row of titles and no record
};
OmmDocument ParseOmm(OmmForm form, std::string_view text, std::size_t maxRecords);

// The form's name for a message: "OMM CSV", "OMM JSON", "OMM XML", "OMM KVN".
std::string_view OmmFormName(OmmForm form);

// Writes records as OMM text of a form, CelesTrak's layout, every value at
// full precision (read back, each gives the same ElementSet). A name is the
// entry's name as it is to appear, OBJECT_NAME.
struct OmmOut {
  std::string name;
  const ElementSet* set = nullptr;
};
std::string WriteOmm(OmmForm form, const std::vector<OmmOut>& records);

}  // namespace skarvel
