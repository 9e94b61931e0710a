// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/driver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <istream>
#include <ostream>

#include "platform/chooser.h"
#include "values/csv.h"
#include "values/field_text.h"
#include "values/quoted.h"
#include "values/terminal_text.h"

namespace skarvel::driver {

namespace {

// The longest wait one command takes: a leap year of virtual time.
constexpr std::int64_t kMaxWaitMs = 366LL * 86400 * 1000;

std::string_view NextWord(std::string_view& rest) {
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const std::size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

std::optional<WindowId> FindWindow(std::span<const WindowRow> windows, std::string_view name) {
  for (const WindowRow& row : windows)
    if (row.layout->name == name) return row.id;
  return std::nullopt;
}

const WindowSpec& LayoutOf(std::span<const WindowRow> windows, WindowId w) {
  return *windows[static_cast<std::size_t>(w)].layout;
}

std::optional<ControlRef> FindControlAt(std::span<const WindowRow> windows, WindowId w,
                                        std::string_view name) {
  const auto& controls = LayoutOf(windows, w).controls;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].name == name) return ControlRef{w, static_cast<std::uint16_t>(i)};
  return std::nullopt;
}

// The windows' names as a list for a message: "A, B or C".
std::string WindowNames(std::span<const WindowRow> windows) {
  std::string names;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) names += i + 1 == windows.size() ? " or " : ", ";
    names += windows[i].layout->name;
  }
  return names;
}

// The file control c saves, through its window's row; nullptr when none.
const FileSave* FileSaveAt(std::span<const WindowRow> windows, ControlRef c) {
  const auto i = static_cast<std::size_t>(c.window);
  return i < windows.size() ? FileSaveOf(windows[i], c) : nullptr;
}

// The controls that save files, for the message that names them:
// "; KIVTLE.PRINTSHEET saves the pointing sheet; sky.SAVETRACK saves the track".
std::string SaversNamed(std::span<const WindowRow> windows) {
  std::string out;
  for (const WindowRow& row : windows)
    for (const FileSave* save : row.fileSaves)
      out += "; " + std::string(row.layout->name) + "." +
             std::string(row.layout->controls[save->control.index].name) + " saves " +
             std::string(save->what);
  return out;
}

// The row whose table the driver's "track" prints, if any.
SpanTable SpanTableOf(std::span<const WindowRow> windows) {
  for (const WindowRow& row : windows)
    if (row.spanTable) return row.spanTable;
  return nullptr;
}

// The track command's bounds: a year of span, and steps from a second to a
// day (the points are limited further by the track's own maximum).
constexpr double kMaxTrackHours = 8784;  // 366 days
constexpr double kMinTrackStepSeconds = 1;
constexpr double kMaxTrackStepSeconds = 86400;
// The settle command's bound: ten minutes of real time, more than any
// rotator takes to turn from one stop to the other.
constexpr double kMaxSettleSeconds = 600;

// The row whose rotator the driver's "settle" waits for, if any.
const WindowRow* SettleRowOf(std::span<const WindowRow> windows) {
  for (const WindowRow& row : windows)
    if (row.settle) return &row;
  return nullptr;
}

bool IsScrollBar(Kind k) { return k == Kind::HScrollBar || k == Kind::VScrollBar; }

struct VerbName {
  std::string_view name;
  Verb verb;
};
// clang-format off
constexpr VerbName kVerbs[] = {
    {"wait", Verb::Wait},   {"text", Verb::Text},   {"value", Verb::Value},
    {"click", Verb::Click}, {"dblclick", Verb::DblClick}, {"key", Verb::Key},
    {"close", Verb::Close}, {"print", Verb::Print}, {"csv", Verb::Csv},
    {"dump", Verb::Dump},   {"track", Verb::Track}, {"save", Verb::Save},
    {"settle", Verb::Settle},
};
// clang-format on

// Parses W.C into a control, or says what is wrong.
std::variant<ControlRef, std::string> ParseTarget(std::span<const WindowRow> windows,
                                                  std::string_view word) {
  if (word.empty()) return std::string("expected a control as WINDOW.CONTROL");
  const std::size_t dot = word.find('.');
  if (dot == std::string_view::npos) return "expected WINDOW.CONTROL, got " + Quoted(word);
  const std::string_view wname = word.substr(0, dot);
  const std::string_view cname = word.substr(dot + 1);
  const std::optional<WindowId> w = FindWindow(windows, wname);
  if (!w) return "unknown window " + Quoted(wname);
  const std::optional<ControlRef> c = FindControlAt(windows, *w, cname);
  if (!c) return "window " + std::string(wname) + " has no control " + Quoted(cname);
  return *c;
}

std::optional<std::int64_t> ParseWaitMs(std::string_view word) {
  const std::optional<double> seconds = DirectNumber(word);
  if (!seconds || !(*seconds >= 0) || *seconds * 1000.0 > static_cast<double>(kMaxWaitMs))
    return std::nullopt;
  return std::llround(*seconds * 1000.0);
}

std::size_t PointCount(const ControlState& s) {
  std::size_t n = 0;
  for (const SeriesLine& line : s.lines) n += line.points.size();
  return n;
}

// A finite number as the shortest text that reads back as the same double.
std::string ShortestText(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

std::optional<int> ParseWhole(std::string_view word) {
  int n = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data() + (!word.empty() && word[0] == '+'), end, n);
  if (ec != std::errc() || ptr != end || word.empty()) return std::nullopt;
  return n;
}

}  // namespace

std::variant<Command, Skip, std::string> ParseLine(std::string_view line,
                                                   std::span<const WindowRow> windows) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return Skip{};
  if (line.find('\t') != std::string_view::npos && line.find('\t') < line.find(' ', first))
    return std::string("commands and their words are separated by blanks, not tabs");
  std::string_view rest = line;
  const std::string_view verbWord = NextWord(rest);
  const VerbName* verb = nullptr;
  for (const VerbName& v : kVerbs)
    if (v.name == verbWord) verb = &v;
  if (!verb) return "unknown command " + Quoted(verbWord);

  Command cmd;
  cmd.verb = verb->verb;
  auto noMore = [&]() -> std::optional<std::string> {
    std::string_view extra = rest;
    if (!NextWord(extra).empty())
      return std::string(verb->name) + " takes no more words, got " + Quoted(NextWord(rest));
    return std::nullopt;
  };

  switch (verb->verb) {
    case Verb::Wait: {
      const std::string_view word = NextWord(rest);
      const std::optional<std::int64_t> ms = ParseWaitMs(word);
      if (!ms) return "wait takes a number of seconds from 0 to 31622400, got " + Quoted(word);
      cmd.number = *ms;
      if (auto e = noMore()) return *e;
      return cmd;
    }
    case Verb::Close:
    case Verb::Dump: {
      const std::string_view word = NextWord(rest);
      if (word.empty()) {
        if (verb->verb == Verb::Close) return "close takes a window: " + WindowNames(windows);
        return cmd;
      }
      cmd.window = FindWindow(windows, word);
      if (!cmd.window) return "unknown window " + Quoted(word);
      if (auto e = noMore()) return *e;
      return cmd;
    }
    case Verb::Track: {
      const std::string_view hoursWord = NextWord(rest);
      const std::string_view stepWord = NextWord(rest);
      const std::optional<double> hours = DirectNumber(hoursWord);
      const std::optional<double> step = DirectNumber(stepWord);
      if (!hours || !(*hours >= 0) || !(*hours <= kMaxTrackHours))
        return "track takes a span in hours from 0 to 8784 (366 days)" + std::string(", got ") +
               Quoted(hoursWord);
      if (!step || !(*step >= kMinTrackStepSeconds) || !(*step <= kMaxTrackStepSeconds))
        return "track takes a step in seconds from 1 to 86400 after the span, got " +
               Quoted(stepWord);
      cmd.hours = *hours;
      cmd.stepSeconds = *step;
      if (auto e = noMore()) return *e;
      return cmd;
    }
    case Verb::Settle: {
      const std::string_view word = NextWord(rest);
      const std::optional<double> seconds = DirectNumber(word);
      if (!seconds || !(*seconds >= 0) || !(*seconds <= kMaxSettleSeconds))
        return "settle takes a number of seconds from 0 to 600, got " + Quoted(word);
      cmd.stepSeconds = *seconds;
      if (auto e = noMore()) return *e;
      return cmd;
    }
    default: break;
  }

  auto target = ParseTarget(windows, NextWord(rest));
  if (auto* error = std::get_if<std::string>(&target))
    return std::string(verb->name) + ": " + *error;
  const ControlRef c = std::get<ControlRef>(target);
  cmd.control = c;
  cmd.window = c.window;
  const ControlSpec& layout = LayoutOf(windows, c.window).controls[c.index];
  const std::string cname =
      std::string(LayoutOf(windows, c.window).name) + "." + std::string(layout.name);

  switch (verb->verb) {
    case Verb::Text:
      if (layout.kind != Kind::TextBox) return "text: " + cname + " is not a text box";
      // The text is the rest of the line after the one blank that ends W.C.
      cmd.argument = std::string(rest.empty() ? rest : rest.substr(1));
      return cmd;
    case Verb::Value: {
      if (!IsScrollBar(layout.kind)) return "value: " + cname + " is not a scroll bar";
      const std::string_view word = NextWord(rest);
      const std::optional<int> n = ParseWhole(word);
      if (!n) return "value takes a whole number, got " + Quoted(word);
      cmd.number = *n;
      if (auto e = noMore()) return *e;
      return cmd;
    }
    case Verb::Click:
    case Verb::DblClick: {
      const bool dbl = verb->verb == Verb::DblClick;
      if (dbl && layout.kind == Kind::Table) {
        const std::string_view word = NextWord(rest);
        const std::optional<int> row = ParseWhole(word);
        if (!row || *row < 1)
          return "dblclick: " + cname + " takes the number of a row, 1 for the first, got " +
                 Quoted(word);
        cmd.number = *row;
        if (auto e = noMore()) return *e;
        return cmd;
      }
      const bool list = layout.kind == Kind::FileList ||
                        (dbl ? layout.kind == Kind::DirList : layout.kind == Kind::DriveList);
      if (list) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
          return std::string(verb->name) + ": " + cname + " needs the name of an entry of its list";
        cmd.argument = std::string(rest.substr(start));
        return cmd;
      }
      const bool clickable = layout.kind == Kind::Button || layout.kind == Kind::MenuItem ||
                             layout.kind == Kind::MenuTitle;
      if (dbl || !clickable)
        return std::string(verb->name) + ": " + cname + " cannot be " +
               (dbl ? "double-clicked" : "clicked");
      if (auto e = noMore()) return *e;
      return cmd;
    }
    case Verb::Key:
      if (layout.kind != Kind::TextBox) return "key: " + cname + " is not a text box";
      if (auto e = noMore()) return *e;
      return cmd;
    case Verb::Print:
      if (auto e = noMore()) return *e;
      return cmd;
    case Verb::Save: {
      if (!FileSaveAt(windows, c))
        return "save: " + cname + " saves nothing" + SaversNamed(windows);
      const std::size_t start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) return "save: " + cname + " needs the path of a file";
      cmd.argument = std::string(rest.substr(start));
      return cmd;
    }
    case Verb::Csv:
      if (layout.kind != Kind::Series && layout.kind != Kind::Table)
        return "csv: " + cname + " is neither a series nor a table";
      if (auto e = noMore()) return *e;
      return cmd;
    default: break;
  }
  return std::string("unreachable");
}

std::optional<DateSerial> ParseClock(std::string_view text) {
  // Exactly YYYY-MM-DD HH:MM:SS.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto field = [&](std::size_t at, std::size_t len) -> std::optional<int> {
    int n = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const auto y = field(0, 4), mo = field(5, 2), d = field(8, 2);
  const auto h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                            day{static_cast<unsigned>(*d)}};
  if (!date.ok() || *y < 1900 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return MakeSerial(*y, *mo, *d, *h, *mi, *s);
}

std::string Escape(std::string_view text) { return EscapeForTerminal(text, TerminalUse::Line); }

std::string PrintControl(WindowSet& ws, ControlRef c) {
  const ControlSpec& layout = ws.specOf(c);
  const ControlState& s = ws.peek(c);
  const std::string name = ws.controlName(c);
  std::string line = name + "=";
  if (IsScrollBar(layout.kind) || layout.kind == Kind::Timer)
    line += std::to_string(s.value);
  else if (layout.kind == Kind::Series)
    line += std::to_string(PointCount(s)) + " points";
  else if (layout.kind == Kind::Table)
    line += std::to_string(s.rows.size()) + " rows";
  else if (layout.kind == Kind::FileList)
    line += Escape(s.selection);
  else
    line += Escape(s.text);
  line += '\n';
  if (!s.problem.empty()) line += name + "!=" + Escape(s.problem) + "\n";
  return line;
}

namespace {

// A field of csv as the terminal may show it: escaped, then quoted.
std::string TerminalCsvField(std::string_view text) {
  return CsvField(EscapeForTerminal(text, TerminalUse::CsvField));
}

}  // namespace

std::string CsvOf(const WindowSet& ws, ControlRef c) {
  const ControlState& s = ws.peek(c);
  std::string out;
  auto endLine = [&out] { out += '\n'; };
  if (ws.specOf(c).kind == Kind::Series) {
    out += "series,x,y,label";
    endLine();
    for (const SeriesLine& line : s.lines) {
      for (const SeriesPoint& p : line.points) {
        out += TerminalCsvField(line.name) + "," + ShortestText(p.x) + "," + ShortestText(p.y) +
               "," + TerminalCsvField(p.label);
        endLine();
      }
    }
    return out;
  }
  for (std::size_t i = 0; i < s.columns.size(); ++i)
    out += (i ? "," : "") + TerminalCsvField(s.columns[i]);
  endLine();
  for (const TableRow& row : s.rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      out += (i ? "," : "") + TerminalCsvField(row[i].text);
    endLine();
  }
  return out;
}

std::string DumpWindow(WindowSet& ws, WindowId w) {
  std::string out;
  const WindowSpec& layout = ws.specOf(w);
  for (std::size_t i = 0; i < layout.controls.size(); ++i)
    out += PrintControl(ws, ControlRef{w, static_cast<std::uint16_t>(i)});
  const std::string name(layout.name);
  out += name + ".@loaded=" + (ws.loaded(w) ? "1" : "0") + "\n";
  out += name + ".@visible=" + (ws.shown(w) ? "1" : "0") + "\n";
  return out;
}

namespace {

class StreamObserver final : public ModelObserver {
 public:
  explicit StreamObserver(std::ostream& err) : err_(err) {}
  void message(std::string_view text) override {
    err_ << EscapeForTerminal(text, TerminalUse::Message) << '\n';
  }

 private:
  std::ostream& err_;
};

void Execute(WindowSet& ws, VirtualClock& clock, const Command& cmd, std::ostream& out) {
  switch (cmd.verb) {
    case Verb::Wait: {
      RunVirtual(ws, clock, cmd.number);
      break;
    }
    // A script line is a whole entry: typed, then ended as Enter ends it.
    case Verb::Text:
      ws.userEdit(*cmd.control, cmd.argument);
      ws.userCommit(*cmd.control);
      break;
    case Verb::Value: ws.userScroll(*cmd.control, static_cast<int>(cmd.number)); break;
    case Verb::Click:
    case Verb::DblClick: {
      const bool dbl = cmd.verb == Verb::DblClick;
      const Kind kind = ws.specOf(*cmd.control).kind;
      if (kind == Kind::Table) {
        const ControlRef table = *cmd.control;
        const std::size_t rows = ws.peek(table).rows.size();
        if (!ws.loaded(table.window)) break;
        if (static_cast<std::size_t>(cmd.number) > rows) {
          ws.message(ws.controlName(table) + " has no row " + std::to_string(cmd.number) +
                     "; it has " + std::to_string(rows) + ".");
          break;
        }
        ws.userActivateRow(table, static_cast<int>(cmd.number - 1));
      } else if (kind == Kind::FileList) {
        ws.userPickFile(*cmd.control, cmd.argument, dbl);
      } else if (kind == Kind::DirList) {
        // Only ".." or a folder the list shows can be opened, as on the
        // desktop; another name is refused, as a row a table lacks is.
        const ControlRef list = *cmd.control;
        if (!ws.loaded(list.window)) break;
        const std::string shown = ws.peek(list).text;
        const std::vector<std::string> folders = chooser::Directories(shown);
        if (cmd.argument != ".." &&
            std::find(folders.begin(), folders.end(), cmd.argument) == folders.end()) {
          ws.message(ws.controlName(list) + " has no folder " + Quoted(cmd.argument) +
                     "; it lists the folders of " + Quoted(shown, 200) + ".");
          break;
        }
        ws.userOpenDir(list, cmd.argument);
      } else if (kind == Kind::DriveList) {
        ws.userPickDrive(*cmd.control, cmd.argument);
      } else {
        ws.userClick(*cmd.control);
      }
      break;
    }
    case Verb::Key: ws.userKey(*cmd.control); break;
    case Verb::Close: ws.userClose(*cmd.window); break;
    case Verb::Print: out << PrintControl(ws, *cmd.control); break;
    case Verb::Csv: out << CsvOf(ws, *cmd.control); break;
    case Verb::Track: {
      const SpanTable table = SpanTableOf(ws.rows());
      if (!table) {
        ws.message("track: this program has no sky track window.");
        break;
      }
      const SpanRows track = table(ws, cmd.hours, cmd.stepSeconds);
      if (track.rows == 0 && !track.error.empty()) {
        ws.message("track: " + track.error + ".");
        break;
      }
      out << track.csv;
      if (!track.error.empty()) ws.message("track: the track stops early: " + track.error + ".");
      break;
    }
    case Verb::Save: {
      const FileSave* save = FileSaveAt(ws.rows(), *cmd.control);
      ws.message(save->save(ws, cmd.argument, Overwrite::Refuse));
      break;
    }
    case Verb::Settle: {
      const WindowRow* row = SettleRowOf(ws.rows());
      if (!row) {
        ws.message("settle: this program drives no rotator.");
        break;
      }
      if (!ws.loaded(row->id)) {
        ws.message("settle: the " + std::string(row->layout->caption) + " window is not open.");
        break;
      }
      const bool settled = row->settle(ws, cmd.stepSeconds);
      if (const std::optional<ControlRef> field = FindControlAt(ws.rows(), row->id, "ROTATOR"))
        out << PrintControl(ws, *field);
      if (!settled) ws.message("settle: the rotator has not reached its last command.");
      break;
    }
    case Verb::Dump:
      if (cmd.window) {
        out << DumpWindow(ws, *cmd.window);
      } else {
        for (const WindowRow& row : ws.rows()) out << DumpWindow(ws, row.id);
      }
      break;
  }
}

}  // namespace

int Run(std::istream& script, std::ostream& out, std::ostream& err,
        std::optional<DateSerial> startLocal, std::span<const WindowRow> windows) {
  VirtualClock clock = startLocal
                           ? VirtualClock(*startLocal, ComputerZoneOfThisProcess())
                           : VirtualClock::AtUtc(std::time(nullptr), ComputerZoneOfThisProcess());
  StreamObserver observer(err);
  WindowSet ws(windows, clock, &observer);
  ws.start();
  return RunScript(ws, clock, script, out, err);
}

int RunScript(WindowSet& ws, VirtualClock& clock, std::istream& script, std::ostream& out,
              std::ostream& err) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    auto parsed = ParseLine(line, ws.rows());
    if (auto* error = std::get_if<std::string>(&parsed)) {
      out.flush();
      err << "script line " << number << ": " << *error << '\n';
      return 2;
    }
    if (auto* cmd = std::get_if<Command>(&parsed)) Execute(ws, clock, *cmd, out);
  }
  return 0;
}

}  // namespace skarvel::driver
