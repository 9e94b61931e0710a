// The site defaults reader. "defaults.txt" holds five records of a value and
// a remark each: the UTC offset, the site latitude, the west longitude, the
// zone label and the element-set file name. A record takes effect once both
// its fields are read and its value fits every scroll bar that receives it;
// the first record that fails is reported and it and the later ones leave
// the windows' initial values in place. Nothing is ever clamped here.
#include "windows/main/rddef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>  // std::move

#include "pointing/defaults_file.h"
#include "pointing/list_input.h"
#include "values/field_text.h"
#include "values/quoted.h"
#include "model/layout.h"
#include "windows/main/layout.h"
#include "windows/main/state.h"
#include "windows/registry.h"
#include "windows/time/layout.h"

namespace skarvel {

namespace {

constexpr std::string_view kFileName = "defaults.txt";
constexpr int kRecords = 5;
constexpr std::size_t kFields = 2 * kRecords;  // a value and a remark per record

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
      case 1:
        out += "UTC offset " + NumText(ws.value(kivtime::HScroll1));
        break;
      case 2:
        out += "latitude " + ws.text(kivtle::lates);
        break;
      case 3:
        out += "west longitude " + ws.text(kivtle::lones);
        break;
      case 4: {
        const std::string& zone = kivtle::Vars(ws).zonenm;
        out += zone.empty() ? std::string("no zone label") : "zone label " + zone;
        break;
      }
      default:
        out += "element-set file " + ws.text(kivtle::Text3);
        break;
    }
  }
  return out;
}

// The records of the file as list input read them, with the failure report.
class Records {
 public:
  Records(WindowSet& ws, ListRead in) : ws_(ws), in_(std::move(in)) {}

  // The value field of a record once both its fields are read; nullptr after
  // reporting why the record cannot be read.
  const ListField* value(int record) {
    const std::size_t first = 2 * static_cast<std::size_t>(record - 1);
    if (in_.fields.size() >= first + 2) return &in_.fields[first];
    if (in_.end == ListEnd::UnclosedQuote) {
      report(record, "line " + std::to_string(in_.line), "a quoted text is not closed");
    } else {
      fail(record,
           "the file ends after " + std::to_string(in_.fields.size()) +
               " of the ten fields it must hold (five lines of a value, a comma and a remark)");
    }
    return nullptr;
  }

  // The value field of a record as one decimal number.
  std::optional<double> number(int record) {
    const ListField* f = value(record);
    if (!f) return std::nullopt;
    if (const std::optional<double> n = DirectNumber(f->text)) return n;
    std::string problem =
        f->text.find_first_not_of(" \t") == std::string::npos
            ? "the field on line " + std::to_string(f->line) + " is empty, not a number"
            : Quoted(f->text) + " on line " + std::to_string(f->line) + " is not a number";
    if (f->line < record) {
      problem +=
          " (a line before it holds a field too many: a remark that holds a comma must be in "
          "double quotes)";
    } else if (f->line > record) {
      problem += " (a line before it holds a field too few)";
    }
    fail(record, problem);
    return std::nullopt;
  }

  // Whether the Value that a record's value gives lies within the bar's
  // range; reports it when it does not.
  bool fits(int record, double value, const Target& target) {
    const ControlSpec& bar = SpecOf(target.bar.window).controls[target.bar.index];
    if (value >= bar.min && value <= bar.max) return true;
    std::string problem = in_.fields[2 * static_cast<std::size_t>(record - 1)].text +
                          " is outside the range of " +
                          std::string(SpecOf(target.bar.window).name) + "." +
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

 private:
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

  WindowSet& ws_;
  ListRead in_;
};

}  // namespace

void rddef(WindowSet& ws) {
  std::string problem;
  const std::optional<std::string> text = ReadDefaultsFile(std::string(kFileName), problem);
  if (!text) {
    LoadTimeWindow(ws);
    ws.message(std::string(kFileName) + " " + problem +
               "; Skarvel runs on the initial values: " + InitialValues(ws, 1) + ".");
    return;
  }
  // The dish's two records may follow the five; their remarks are kept with
  // the others', for "SAVE SITE" to write back.
  ListRead read = ReadList(*text, kFields + 4);
  MainVars& vars = kivtle::Vars(ws);
  vars.defaultsRemarks = {};
  for (std::size_t record = 0; record < vars.defaultsRemarks.size(); ++record)
    if (read.fields.size() >= 2 * record + 2)
      vars.defaultsRemarks[record] = read.fields[2 * record + 1].text;
  Records file(ws, std::move(read));

  // Record 1: the UTC offset, to the nearest whole hour. The write into
  // HScroll1 is the first touch of the time window: it is loaded and its
  // Form_Load runs before the Value lands.
  const std::optional<double> offset = file.number(1);
  if (!offset) return;
  const std::optional<std::int32_t> hours = WholeNumber(*offset);
  if (!file.fits(1, hours ? *hours : *offset, kOffsetBar)) return;
  ws.setValue(kivtime::HScroll1, *hours);

  // Record 2: the latitude, in whole tenths of a degree rounded down.
  const std::optional<double> latitude = file.number(2);
  if (!latitude) return;
  const double latitudeTenths = Int(*latitude * 10);
  if (!file.fits(2, latitudeTenths, kLatitudeBar)) return;
  ws.setValue(kivtle::latessc, static_cast<int>(latitudeTenths));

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

  // Record 4: the zone label.
  const ListField* zone = file.value(4);
  if (!zone) return;
  kivtle::Vars(ws).zonenm = zone->text;
  ws.setText(kivtle::Text9, zone->text);

  // Record 5: the element-set file, read next by readtle.
  const ListField* elements = file.value(5);
  if (!elements) return;
  ws.setText(kivtle::Text3, elements->text);
}

}  // namespace skarvel
