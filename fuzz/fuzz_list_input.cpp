// SPDX-License-Identifier: GPL-3.0-or-later
// The defaults file's list input on any text, and the defaults reader at
// start-up on the same text as defaults.txt. ReadList is compared with a
// plain second reading of the documented rules, ReadListRecords with ReadList on
// each line alone; the start-up must put each
// record's value where it belongs when the record is good (a first record
// that is no number as a zone of the database), keep the initial values
// from the first bad record on, say so once, say each note of the lines
// before it (every note when no record fails), say when it rounds the offset
// and when whole hours differ from the computer's UTC, and never store a
// value outside a scroll bar's range (the bar would clamp it and say so).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/time_zone.h"
#include "fuzz/fuzz_support.h"
#include "model/clock_source.h"
#include "model/window_set.h"
#include "pointing/list_input.h"
#include "pointing/site_file.h"
#include "rotator/address.h"
#include "sky/beam.h"
#include "sky/offset_dish.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/main/state.h"
#include "windows/registry/registry.h"
#include "windows/shared/state.h"

namespace {

using namespace skarvel;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over the line end at i (CR LF counts once), counting it.
std::size_t PastLineEnd(std::string_view t, std::size_t i, int& line) {
  ++line;
  return t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? i + 2 : i + 1;
}

// The documented rules, read once more in the plainest way.
ListRead Reference(std::string_view t, std::size_t count) {
  ListRead out;
  std::size_t i = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  int line = 1;
  while (out.fields.size() < count) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i == t.size()) {
      out.end = ListEnd::EndOfText;
      out.line = line;
      return out;
    }
    ListField f;
    f.line = line;
    if (t[i] == '"') {
      // The closing quote must stand on the line of the opening one.
      const std::size_t close = t.find_first_of("\"\r\n", i + 1);
      if (close == std::string_view::npos || t[close] != '"') {
        out.end = ListEnd::UnclosedQuote;
        out.line = f.line;
        return out;
      }
      f.text = std::string(t.substr(i + 1, close - i - 1));
      f.quoted = true;
      i = close + 1;
      while (i < t.size() && t[i] != ',' && !IsLineEnd(t[i])) ++i;
    } else {
      const std::size_t start = i;
      while (i < t.size() && t[i] != ',' && !IsLineEnd(t[i])) ++i;
      std::string_view text = t.substr(start, i - start);
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
      f.text = std::string(text);
    }
    if (i < t.size()) i = t[i] == ',' ? i + 1 : PastLineEnd(t, i, line);
    out.fields.push_back(std::move(f));
  }
  out.end = ListEnd::Complete;
  out.line = line;
  return out;
}

std::string Describe(const ListRead& r) {
  std::string out =
      "end " + std::to_string(static_cast<int>(r.end)) + " line " + std::to_string(r.line) + ":";
  for (const ListField& f : r.fields)
    out +=
        " [" + std::string(f.quoted ? "q " : "") + std::to_string(f.line) + " \"" + f.text + "\"]";
  return out;
}

bool Same(const ListRead& a, const ListRead& b) {
  if (a.end != b.end || a.line != b.line || a.fields.size() != b.fields.size()) return false;
  for (std::size_t i = 0; i < a.fields.size(); ++i)
    if (a.fields[i].text != b.fields[i].text || a.fields[i].quoted != b.fields[i].quoted ||
        a.fields[i].line != b.fields[i].line)
      return false;
  return true;
}

// ReadListRecords against ReadList on each line alone: record r holds the fields
// of line r + 1 (padded with missing empty ones), stops where that line's
// quote is not closed, and every record stands on its own line.
void CheckRecords(std::string_view text, std::size_t records) {
  const ListRead read = ReadListRecords(text, records, 2);
  std::string_view rest = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  std::size_t record = 0;
  for (; record < records; ++record) {
    if (rest.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      FUZZ_CHECK(read.end == ListEnd::EndOfText && read.fields.size() == 2 * record,
                 "records end at the blank rest: " + Describe(read));
      return;
    }
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    const std::string line(rest.substr(0, end));
    rest.remove_prefix(end);
    if (rest.starts_with("\r\n"))
      rest.remove_prefix(2);
    else if (!rest.empty())
      rest.remove_prefix(1);
    // A line of blanks holds no field at all (alone, a line end ends an
    // empty one). The blank put first keeps a byte-order mark past the start
    // of the text a part of the line.
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    const ListRead alone = blank ? ListRead{} : ReadList(" " + line + "\n", 2);
    if (alone.end == ListEnd::UnclosedQuote) {
      FUZZ_CHECK(
          read.end == ListEnd::UnclosedQuote && read.fields.size() == 2 * record &&
              read.line == static_cast<int>(record) + 1,
          "a quote not closed on line " + std::to_string(record + 1) + ": " + Describe(read));
      return;
    }
    FUZZ_CHECK(read.fields.size() >= 2 * record + 2, Describe(read));
    for (std::size_t i = 0; i < 2; ++i) {
      const ListField& f = read.fields[2 * record + i];
      FUZZ_CHECK(f.line == static_cast<int>(record) + 1, "a field off its line: " + Describe(read));
      if (i < alone.fields.size()) {
        FUZZ_CHECK(
            !f.missing && f.text == alone.fields[i].text && f.quoted == alone.fields[i].quoted,
            "line " + std::to_string(record + 1) + " " + Describe(alone) + "\nrecords " +
                Describe(read));
      } else {
        FUZZ_CHECK(f.missing && f.text.empty(), "a missing field: " + Describe(read));
      }
    }
  }
  FUZZ_CHECK(read.end == ListEnd::Complete && read.fields.size() == 2 * records, Describe(read));
}

class Messages final : public ModelObserver {
 public:
  void message(std::string_view text) override {
    FUZZ_CHECK(!text.empty(), "an empty message for the user");
    all.emplace_back(text);
  }
  std::vector<std::string> all;
};

int InitialValue(ControlRef bar) { return SpecOf(bar.window).controls[bar.index].value; }
std::string InitialText(ControlRef c) {
  return std::string(SpecOf(c.window).controls[c.index].text);
}

// The virtual computer the start-up runs on: on UTC, at noon.
const DateSerial kStartLocal = MakeSerial(2026, 8, 8, 12, 0, 0);

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// What the defaults reader leaves, worked out from the fields.
struct Site {
  int offset = InitialValue(kivtime::HScroll1);
  std::string deltim = NumText(InitialValue(kivtime::HScroll1));
  std::optional<ZoneState> zone;  // record 1 named a zone: its state at the start
  bool rounded = false;           // record 1's number was rounded, which is said
  int latitude = InitialValue(kivtle::latessc);
  int longitude = InitialValue(kivtime::HScroll2);
  std::string longi = NumText(InitialValue(kivtime::HScroll2) / 10.0);
  std::string zoneLabel = InitialText(kivtle::Text9);
  std::string zonenm;
  std::string file = "tvro.tle";
  bool failed = false;
  int dishMessages = 0;  // records 6 to 10, the dish and the rotator, each said when not accepted
  int notes = 0;         // the notes of the lines, each said on its own
  int failedRecord = 0;  // the first of the five records that fails, when failed

  // The messages about defaults.txt: the failure, the rounding, the dish's
  // records, the notes of the lines, and the check of whole hours against
  // the computer's UTC.
  int messages() const {
    return (failed ? 1 : 0) + (rounded ? 1 : 0) + dishMessages + notes +
           (!zone && offset != 0 ? 1 : 0);
  }
};

// The notes of the lines before line `before`, which are said; those of a
// failing record's line and of the lines after it are not.
int NotesBefore(const ListRead& read, int before) {
  return static_cast<int>(std::count_if(read.notes.begin(), read.notes.end(),
                                        [before](const ListNote& n) { return n.line < before; }));
}

// The values of the records: each that is good in its place, up to the
// first that is not.
Site ExpectedValues(const ListRead& read) {
  Site s;
  const auto& f = read.fields;
  auto number = [&](std::size_t record) -> std::optional<double> {
    if (f.size() < 2 * record) return std::nullopt;
    return DirectNumber(f[2 * record - 2].text);
  };
  s.failed = true;
  s.failedRecord = 1;
  if (f.size() < 2) return s;
  const std::string& first = f[0].text;
  if (!DirectNumber(first) && !IsBlank(first)) {
    // "system" is the computer's zone; any other text a zone of the database.
    ZoneLookup z = IsSystemZoneWord(first) ? ZoneLookup{UtcComputerZone().zone, ""}
                                           : LoadNamedZone(first, ZoneEnvironment::OfThisProcess());
    if (!z.zone) return s;
    s.zone = z.zone->at(LocalSecondsOf(kStartLocal));
    s.offset = *WholeNumber(OffsetHours(s.zone->utcOffsetS));
    s.deltim = NumText(OffsetHours(s.zone->utcOffsetS));
  } else {
    const std::optional<double> u = number(1);
    if (!u) return s;
    const std::optional<std::int32_t> hours = WholeNumber(*u);
    if (!hours || *hours < -24 || *hours > 24) return s;
    s.offset = *hours;
    s.deltim = NumText(*hours);
    s.rounded = *hours != *u;
  }

  s.failedRecord = 2;
  const std::optional<double> phi = number(2);
  if (!phi) return s;
  const double latitude = std::floor(*phi * 10);
  if (!(latitude >= -900 && latitude <= 900)) return s;
  s.latitude = static_cast<int>(latitude);

  s.failedRecord = 3;
  const std::optional<double> lambda = number(3);
  if (!lambda) return s;
  const double longitude = std::floor(*lambda * 10);
  if (!(longitude >= -1800 && longitude <= 1800)) return s;
  s.longitude = static_cast<int>(longitude);
  s.longi = NumText(*lambda);

  s.failedRecord = 4;
  if (f.size() < 8) return s;
  // With a zone, "system" or an empty label shows its abbreviation.
  const bool followed = s.zone && (IsBlank(f[6].text) || IsSystemZoneWord(f[6].text));
  s.zoneLabel = s.zonenm = followed ? s.zone->abbreviation : f[6].text;
  s.failedRecord = 5;
  if (f.size() < 10) return s;
  s.file = f[8].text;
  s.failed = false;
  // The optional records of the dish (its diameter, frequency and offset
  // angle) and of the rotator (its model and address): a value that is not
  // accepted is said; a quote left open where they stand is said once, and
  // ends them.
  for (std::size_t record = 6; record <= static_cast<std::size_t>(kSiteRecords); ++record) {
    const std::size_t first = 2 * (record - 1);
    if (f.size() <= first) {
      if (read.end == ListEnd::UnclosedQuote) {
        ++s.dishMessages;
        break;
      }
      continue;
    }
    const std::string_view text = f[first].text;
    const std::string error =
        record == 6   ? sky::ReadDiameter(text).error
        : record == 7 ? sky::ReadFrequency(text).error
        : record == 8 ? sky::ReadOffset(text).error
        : record == 9 ? rotator::ReadModel(text).error
                      : std::string(text.find_first_not_of(' ') == std::string_view::npos
                                        ? "the rotator's address is empty"
                                        : "");
    if (!error.empty()) ++s.dishMessages;
  }
  return s;
}

// What the start-up leaves and says for the records as read.
Site Expected(const ListRead& read) {
  Site s = ExpectedValues(read);
  s.notes = NotesBefore(read, s.failed ? s.failedRecord : 1 << 30);
  return s;
}

void CheckStartUp(std::string_view text) {
  fuzz::WriteFile("defaults.txt", text);
  VirtualClock clock(kStartLocal);
  Messages log;
  WindowSet ws(Registry(), clock, &log);
  ws.start();

  // The records a line each, as many as the reader reads: the five and the
  // dish's.
  const Site s = Expected(ReadListRecords(text, kSiteRecords, 2));
  const std::string got =
      "offset " + std::to_string(ws.peek(kivtime::HScroll1).value) + " deltim " +
      ws.peek(kivtime::deltim).text + ", latitude " +
      std::to_string(ws.peek(kivtle::latessc).value) + " lates " + ws.peek(kivtle::lates).text +
      ", longitude " + std::to_string(ws.peek(kivtime::HScroll2).value) + "/" +
      std::to_string(ws.peek(kivtle::lonessc).value) + " longi " + ws.peek(kivtime::longi).text +
      " lones " + ws.peek(kivtle::lones).text + ", zone " + ws.peek(kivtle::Text9).text +
      ", file " + ws.peek(kivtle::Text3).text;
  FUZZ_CHECK(ws.peek(kivtime::HScroll1).value == s.offset, got);
  FUZZ_CHECK(ws.peek(kivtime::deltim).text == s.deltim, got);
  FUZZ_CHECK(ws.peek(kivtle::latessc).value == s.latitude, got);
  FUZZ_CHECK(ws.peek(kivtle::lates).text == NumText(0.1 * s.latitude), got);
  FUZZ_CHECK(ws.peek(kivtime::HScroll2).value == s.longitude, got);
  FUZZ_CHECK(ws.peek(kivtle::lonessc).value == s.longitude, got);
  FUZZ_CHECK(ws.peek(kivtime::longi).text == s.longi, got);
  FUZZ_CHECK(ws.peek(kivtle::lones).text == NumText(s.longitude / 10.0), got);
  FUZZ_CHECK(ws.peek(kivtle::Text9).text == s.zoneLabel && TimeBaseOf(ws).zonenm == s.zonenm, got);
  FUZZ_CHECK(ws.peek(kivtle::Text3).text == s.file, got);

  int fromDefaults = 0;
  for (const std::string& m : log.all) {
    // A scroll bar that clamps a Value says so in a message that begins
    // with its window's name.
    FUZZ_CHECK(!m.starts_with("KIVTLE.") && !m.starts_with("kivtime."),
               "a value was clamped: " + m);
    if (m.starts_with("defaults.txt")) ++fromDefaults;
  }
  FUZZ_CHECK(fromDefaults == s.messages(),
             std::to_string(fromDefaults) + " messages about defaults.txt for " + got);

  // The clocks and the pointing run on the site the file gave.
  RunVirtual(ws, clock, 2500 - ws.nowMs());
  if (!fuzz::ContainsNoNumberWord(text))
    fuzz::CheckNoNonNumbers(ws, [](ControlRef c) { return c == kivtle::Text24; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchDir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Byte 0: how many fields to read, up to 15; the rest is the text.
  if (size == 0) return -1;
  const std::size_t count = data[0] % 16;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const ListRead read = ReadList(text, count);
  const ListRead reference = Reference(text, count);
  FUZZ_CHECK(Same(read, reference),
             "ReadList " + Describe(read) + "\nexpected " + Describe(reference));
  FUZZ_CHECK((read.end == ListEnd::Complete) == (read.fields.size() == count), Describe(read));
  // Reading further reads the same fields first.
  const ListRead more = ReadList(text, count + 3);
  FUZZ_CHECK(more.fields.size() >= read.fields.size(), Describe(more));
  for (std::size_t i = 0; i < read.fields.size(); ++i)
    FUZZ_CHECK(more.fields[i].text == read.fields[i].text, Describe(more));

  CheckRecords(text, count);

  // The element-set file that record 5 names is read next; a name with a
  // "/" could reach any file of the machine (a device that never ends), so
  // such texts are only read as a list.
  if (text.find('/') == std::string_view::npos) CheckStartUp(text);
  return 0;
}
