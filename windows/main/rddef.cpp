// SPDX-License-Identifier: GPL-3.0-or-later
// The site defaults reader. "defaults.txt" holds five records of a value and
// a remark each, one a line: the UTC offset (a number of hours, "system" or a
// zone name), the site latitude, the west longitude, the zone label and the
// element-set file name; then, optional, the dish's diameter, downlink
// frequency and offset angle. A record takes effect once its line is read
// and its value fits every scroll bar that receives it; the first record that
// fails of the five is reported and it and the later ones leave the windows'
// initial values in place; an optional record that fails is reported and
// keeps only its own start value. A line that holds a field too few or too
// many, or text after a closing quote, is still its record alone, and is
// reported on a line of its own. Nothing is ever clamped here. The latitude
// and longitude go onto the main window's bars and fields in tenths of a
// degree, and into the site every window's true sky takes to every digit
// (windows/shared/site.h).
#include "windows/main/rddef.h"

#include <array>
#include <cstdint>
#include <iterator>  // std::size
#include <optional>
#include <string>
#include <string_view>
#include <utility>  // std::move

#include "clock/time_zone.h"
#include "model/layout.h"
#include "pointing/defaults_file.h"
#include "pointing/list_input.h"
#include "pointing/site_file.h"
#include "rotator/address.h"
#include "sky/beam.h"
#include "sky/offset_dish.h"
#include "values/field_text.h"
#include "values/quoted.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/main/state.h"
#include "windows/shared/dish.h"
#include "windows/shared/rotator_setup.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/shared/topics.h"

namespace skarvel {

namespace {

constexpr std::string_view kFileName = "defaults.txt";
constexpr int kRecords = 5;
// The optional records after the five (the dish's diameter, downlink
// frequency and offset angle) are read as far as the file holds them. Every
// record the file may hold stands on a line of its own; the lines after them
// are not read. An optional record added is counted in kSiteRecords, which
// SAVE SITE writes too.
constexpr std::size_t kRecordsRead = kSiteRecords;
constexpr std::size_t kFieldsPerRecord = 2;  // a value and a remark

constexpr std::string_view kRecordNames[kRecords] = {
    "UTC offset", "site latitude", "site longitude", "zone label", "element-set file name"};

// A scroll bar that receives a value of the file, with how its Values read.
struct Target {
  ControlRef bar;
  bool tenths;                // tenths of a degree, else whole hours
  std::string_view quantity;  // what the Value in degrees stands for
};
constexpr Target kOffsetBar{kivtime::HScroll1, false, "UTC offset"};
constexpr Target kLatitudeBar{kivtle::latessc, true, "latitude"};
constexpr Target kTimeLongitudeBar{kivtime::HScroll2, true, "west longitude"};
constexpr Target kMainLongitudeBar{kivtle::lonessc, true, "west longitude"};

// Touches the time window, so that it is loaded, its Form_Load has run and its
// clocks tick even when no value of the file reaches it.
void LoadTimeWindow(WindowSet& ws) { static_cast<void>(ws.value(kivtime::HScroll1)); }

// The values that records from..5 leave in place, as the windows hold them.
std::string InitialValues(WindowSet& ws, int from) {
  std::string out;
  for (int record = from; record <= kRecords; ++record) {
    if (!out.empty()) out += ", ";
    switch (record) {
      case 1: out += "UTC offset " + NumText(ws.value(kivtime::HScroll1)); break;
      case 2: out += "latitude " + ws.text(kivtle::lates); break;
      case 3: out += "west longitude " + ws.text(kivtle::lones); break;
      case 4: {
        const std::string& zone = TimeBaseOf(ws).zonenm;
        out += zone.empty() ? std::string("no zone label") : "zone label " + zone;
        break;
      }
      default: out += "element-set file " + ws.text(kivtle::Text3); break;
    }
  }
  return out;
}

// The records of the file as list input reads them, a record a line, with
// the notes of its lines and the failure report.
class Records {
 public:
  Records(WindowSet& ws, ListRead in) : ws_(ws), in_(std::move(in)) {}

  // The value field of a record once its line is read; nullptr after
  // reporting why the record cannot be read. The notes of the lines before
  // the record are said first; those of a record that fails are not, as the
  // failure says what keeps its value.
  const ListField* value(int record) {
    sayNotesThrough(record - 1);
    const std::size_t first = kFieldsPerRecord * static_cast<std::size_t>(record - 1);
    if (in_.fields.size() >= first + kFieldsPerRecord) return &in_.fields[first];
    if (in_.end == ListEnd::UnclosedQuote) {
      report(record, "line " + std::to_string(in_.line), "a quoted text is not closed");
    } else {
      fail(record,
           "the file ends after " + std::to_string(FieldsRead()) +
               " of the ten fields it must hold (five lines of a value, a comma and a remark)");
    }
    return nullptr;
  }

  // The value field of a record as one decimal number.
  std::optional<double> number(int record) {
    const ListField* f = value(record);
    if (!f) return std::nullopt;
    if (const std::optional<double> n = DirectNumber(f->text)) return n;
    notANumber(record, *f, IsBlank(f->text) ? "" : " is not a number");
    return std::nullopt;
  }

  // Reports a value field that is not a number: what it is instead (after
  // its quoted text; an empty field says so itself).
  void notANumber(int record, const ListField& f, const std::string& isInstead) {
    fail(record, IsBlank(f.text)
                     ? "the field on line " + std::to_string(f.line) + " is empty, not a number"
                     : Quoted(f.text) + " on line " + std::to_string(f.line) + isInstead);
  }

  static bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
  }

  // Whether the Value that a record's value gives lies within the bar's
  // range; reports it when it does not.
  bool fits(int record, double value, const Target& target) {
    const ControlSpec& bar = ws_.specOf(target.bar.window).controls[target.bar.index];
    if (value >= bar.min && value <= bar.max) return true;
    std::string problem = in_.fields[kFieldsPerRecord * static_cast<std::size_t>(record - 1)].text +
                          " is outside the range of " +
                          std::string(ws_.specOf(target.bar.window).name) + "." +
                          std::string(bar.name) + ", which takes ";
    if (target.tenths) {
      problem += NumText(bar.min) + " to " + NumText(bar.max) + " tenths of a degree, a " +
                 std::string(target.quantity) + " from " + NumText(bar.min / 10.0) + " to " +
                 NumText(bar.max / 10.0);
    } else {
      problem += "a whole number of hours from " + NumText(bar.min) + " to " + NumText(bar.max);
    }
    fail(record, problem);
    return false;
  }

  // Says the notes of lines up to line, each once, in the order of the lines:
  // "defaults.txt, line 2: "40" stands without a comma and a remark after it;
  // it is read as a record of its own, without a remark."
  void sayNotesThrough(int line) {
    for (; said_ < in_.notes.size() && in_.notes[said_].line <= line; ++said_)
      ws_.message(std::string(kFileName) + ", line " + std::to_string(in_.notes[said_].line) +
                  ": " + in_.notes[said_].text + ".");
  }
  void sayEveryNote() { sayNotesThrough(static_cast<int>(kRecordsRead)); }

 private:
  // The fields the file holds, not those its short lines lack.
  std::size_t FieldsRead() const {
    std::size_t n = 0;
    for (const ListField& f : in_.fields) n += f.missing ? 0 : 1;
    return n;
  }

  void fail(int record, const std::string& problem) {
    report(record,
           "record " + std::to_string(record) + " (" + std::string(kRecordNames[record - 1]) + ")",
           problem);
  }

  // Says where in the file the reading failed (a record, or the line of a
  // quote that is not closed), what is wrong, and what keeps its value.
  void report(int record, const std::string& where, const std::string& problem) {
    LoadTimeWindow(ws_);
    const std::string kept = record == kRecords       ? "record 5 keeps the initial value: "
                             : record == kRecords - 1 ? "records 4 and 5 keep the initial values: "
                                                      : "records " + std::to_string(record) +
                                                            " to 5 keep the initial values: ";
    ws_.message(std::string(kFileName) + ", " + where + ": " + problem + "; " + kept +
                InitialValues(ws_, record) + ".");
  }

 public:
  // The optional records after the five: the value's text, or nullopt when
  // the file holds no such record (or reading stopped before it, which
  // unclosed() tells).
  std::optional<std::string> optional(int record) const {
    const std::size_t first = kFieldsPerRecord * static_cast<std::size_t>(record - 1);
    if (in_.fields.size() <= first) return std::nullopt;
    return in_.fields[first].text;
  }
  // The line of a quote that is not closed, where reading stopped there.
  std::optional<int> unclosed() const {
    if (in_.end != ListEnd::UnclosedQuote) return std::nullopt;
    return in_.line;
  }
  // Keeps the remarks of the records read, so that the site can be saved
  // with them (a record without one keeps none).
  void keepRemarks(std::array<std::string, kSiteRecords>& remarks) const {
    for (std::size_t r = 0; r < remarks.size(); ++r) {
      const std::size_t at = kFieldsPerRecord * r + 1;
      remarks[r] = at < in_.fields.size() ? in_.fields[at].text : std::string();
    }
  }

 private:
  WindowSet& ws_;
  ListRead in_;
  std::size_t said_ = 0;  // the notes said so far
};

// Record 1 as "system" or a zone name: the zone, or false after reporting
// why there is none. A zone that had to fall back to the C library's local
// time is used, and the user is told why.
bool ReadZone(WindowSet& ws, Records& file, const ListField& field) {
  ZoneLookup found;
  if (IsSystemZoneWord(field.text)) {
    const ComputerZone& computer = ws.computerZone();
    found = {computer.zone, computer.problem};
  } else {
    found = LoadNamedZone(field.text, ZoneEnvironment::OfThisProcess());
  }
  if (!found.zone) {
    file.notANumber(1, field, " is neither a number nor a zone: " + found.problem);
    return false;
  }
  if (!found.problem.empty())
    ws.message(std::string(kFileName) + ", record 1 (UTC offset): " + found.problem + ".");
  UseZone(ws, std::move(*found.zone));
  TimeBaseOf(ws).zoneRecord = field.text;
  return true;
}

// An optional record after the five: what it is called in the messages,
// how its value's text is taken into the state the windows share (the
// problem when it is not accepted, and the state then keeps its value), and
// what the state keeps, for the message.
struct OptionalRecord {
  int record;
  std::string_view name;
  std::string (*take)(WindowSet& ws, std::string_view text);
  std::string (*kept)(WindowSet& ws);
};

template <sky::DishInput (*Read)(std::string_view), double Dish::*Value>
std::string TakeDishFigure(WindowSet& ws, std::string_view text) {
  const sky::DishInput in = Read(text);
  if (in.error.empty()) DishOf(ws).*Value = in.value;
  return in.error;
}

std::string TakeOffset(WindowSet& ws, std::string_view text) {
  const sky::OffsetInput in = sky::ReadOffset(text);
  if (in.error.empty()) DishOf(ws).offsetDeg = in.value;
  return in.error;
}

std::string TakeRotatorModel(WindowSet& ws, std::string_view text) {
  const rotator::ModelRead read = rotator::ReadModel(text);
  if (read.error.empty()) RotatorSetupOf(ws).model = std::to_string(read.model);
  return read.error;
}

// The address is checked when the rotator is connected, as the sky track
// window's box is: a serial model takes a device, not HOST:PORT.
std::string TakeRotatorAddress(WindowSet& ws, std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "the rotator's address is empty";
  RotatorSetupOf(ws).address =
      std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
  return {};
}

// Records 6 to 8: the dish; 9 and 10: the rotator. Any of them may be missing; a value that is not
// accepted is reported, and the dish keeps its start value.
constexpr OptionalRecord kOptionalRecords[] = {
    {6, "dish diameter", TakeDishFigure<sky::ReadDiameter, &Dish::diameterM>,
     [](WindowSet& ws) { return NumText(DishOf(ws).diameterM) + " m"; }},
    {7, "downlink frequency", TakeDishFigure<sky::ReadFrequency, &Dish::frequencyGHz>,
     [](WindowSet& ws) { return NumText(DishOf(ws).frequencyGHz) + " GHz"; }},
    {8, "offset angle", TakeOffset,
     [](WindowSet& ws) { return NumText(DishOf(ws).offsetDeg) + " degrees"; }},
    {9, "rotator's model", TakeRotatorModel,
     [](WindowSet& ws) { return RotatorSetupOf(ws).model; }},
    {10, "rotator's address", TakeRotatorAddress,
     [](WindowSet& ws) { return "\"" + RotatorSetupOf(ws).address + "\""; }},
};
static_assert(std::size(kOptionalRecords) == kSiteRecords - kRecords);

void ReadOptionalRecords(WindowSet& ws, Records& file) {
  for (const OptionalRecord& r : kOptionalRecords) {
    file.sayNotesThrough(r.record);
    const std::optional<std::string> text = file.optional(r.record);
    if (!text) {
      if (const std::optional<int> line = file.unclosed()) {
        ws.message(std::string(kFileName) + ", line " + std::to_string(*line) +
                   ": a quoted text is not closed; the " + std::string(r.name) + " keeps " +
                   r.kept(ws) + ".");
        return;
      }
      continue;
    }
    const std::string problem = r.take(ws, *text);
    if (problem.empty()) continue;
    std::string_view why = problem;
    if (why.ends_with('.')) why.remove_suffix(1);
    ws.message(std::string(kFileName) + ", record " + std::to_string(r.record) + " (" +
               std::string(r.name) + "): " + std::string(why) + "; the " + std::string(r.name) +
               " keeps " + r.kept(ws) + ".");
  }
}

// The records one after another, up to the first that fails.
void ReadRecords(WindowSet& ws) {
  std::string problem;
  const std::optional<std::string> text = ReadDefaultsFile(std::string(kFileName), problem);
  if (!text) {
    LoadTimeWindow(ws);
    ws.message(std::string(kFileName) + " " + problem +
               "; Skarvel runs on the initial values: " + InitialValues(ws, 1) + ".");
    return;
  }
  Records file(ws, ReadListRecords(*text, kRecordsRead, kFieldsPerRecord));
  file.keepRemarks(kivtle::Vars(ws).defaultsRemarks);

  // Record 1: the UTC offset, to the nearest whole hour, or "system" or a
  // zone name, whose offset is followed exactly. The write into HScroll1 is
  // the first touch of the time window: it is loaded and its Form_Load runs
  // before the Value lands.
  const ListField* first = file.value(1);
  if (!first) return;
  if (!DirectNumber(first->text) && !Records::IsBlank(first->text)) {
    if (!ReadZone(ws, file, *first)) return;
  } else {
    const std::optional<double> offset = file.number(1);
    if (!offset) return;
    const std::optional<std::int32_t> hours = WholeNumber(*offset);
    if (!file.fits(1, hours ? *hours : *offset, kOffsetBar)) return;
    ws.setValue(kivtime::HScroll1, *hours);
    OffsetFromFile(ws);
    if (*hours != *offset)
      ws.message(std::string(kFileName) + ", record 1: the UTC offset " + NumText(*offset) +
                 " is taken as " + NumText(*hours) +
                 (*hours == 1 || *hours == -1 ? " hour" : " hours") +
                 "; for a zone with half hours, put its name, such as Asia/Kolkata, as the first "
                 "record.");
  }

  // Record 2: the latitude, in whole tenths of a degree rounded down on the
  // bar and in the main window's lates.
  const std::optional<double> latitude = file.number(2);
  if (!latitude) return;
  const double latitudeTenths = Int(*latitude * 10);
  if (!file.fits(2, latitudeTenths, kLatitudeBar)) return;
  ws.setValue(kivtle::latessc, static_cast<int>(latitudeTenths));
  // The main window shows the tenths; every window's true sky takes every
  // digit, until the user moves the bar or types another site.
  if (TakeSiteLatitudeAsRead(ws, *latitude)) ws.tell(Topic::Site);

  // Record 3: the west longitude, into both windows: whole tenths on the bars
  // and in the main window's lones, every digit in the time window's longi.
  const std::optional<double> longitude = file.number(3);
  if (!longitude) return;
  const double longitudeTenths = Int(*longitude * 10);
  if (!file.fits(3, longitudeTenths, kTimeLongitudeBar) ||
      !file.fits(3, longitudeTenths, kMainLongitudeBar))
    return;
  ws.setValue(kivtime::HScroll2, static_cast<int>(longitudeTenths));
  ws.setText(kivtime::longi, NumText(*longitude));
  ws.setValue(kivtle::lonessc, static_cast<int>(longitudeTenths));
  ws.setText(kivtle::lones, NumText(ws.value(kivtle::lonessc) / 10.0));
  if (TakeSiteLongitudeAsRead(ws, *longitude)) ws.tell(Topic::Site);

  // Record 4: the zone label. With a zone, "system" or an empty label shows
  // the zone's abbreviation, which follows summer time.
  const ListField* zone = file.value(4);
  if (!zone) return;
  if (FollowsZone(ws) && (Records::IsBlank(zone->text) || IsSystemZoneWord(zone->text))) {
    LabelFollowsZone(ws);
  } else {
    TimeBaseOf(ws).zonenm = zone->text;
    ws.setText(kivtle::Text9, zone->text);
  }

  // Record 5: the element-set file, read next by readtle.
  const ListField* elements = file.value(5);
  if (!elements) return;
  ws.setText(kivtle::Text3, elements->text);

  ReadOptionalRecords(ws, file);
  file.sayEveryNote();
  ws.tell(Topic::Dish);
}

}  // namespace

void rddef(WindowSet& ws) {
  ReadRecords(ws);
  // The offset now in use, against the zone of the computer's clock.
  CheckOffset(ws);
}

}  // namespace skarvel
