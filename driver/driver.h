// SPDX-License-Identifier: GPL-3.0-or-later
// The headless driver: runs the start-up on a virtual clock and takes
// scripted user actions, one command a line.
//
//   wait S                 advance the virtual clock by S seconds
//   text W.C TEXT          type TEXT into text box C (the rest of the line)
//   value W.C N            move scroll bar C to N
//   click W.C              click button, menu item or menu title C
//   click KIVTLE.File1 NAME, dblclick KIVTLE.File1 NAME
//                          click or double-click a file of the file list
//   click KIVTLE.Drive1 PATH    pick a drive (a mount point)
//   dblclick KIVTLE.Dir1 NAME   open a directory of the list (".." goes up)
//   key W.C                press a key in control C
//   close W                close window W
//   dblclick W.C ROW       double-click row ROW (1 is the first) of table C
//   print W.C              print W.C=TEXT (a series: W.C=N points, a table:
//                          W.C=N rows)
//   csv W.C                print series or table C as comma-separated values
//   dump [W]               print every control of W, or of every window in turn
//   track HOURS STEP       print the selected satellite's track from now over
//                          HOURS at STEP seconds, as comma-separated values
//   save sky.SAVETRACK PATH
//                          save the sky track window's track to PATH, a file
//                          that must not exist yet
//   save sky.SAVEPROGRAM PATH
//                          save the program track (PTSPAN hours at PTSTEP
//                          seconds) to PATH, a file that must not exist yet
//   settle S               wait up to S seconds of real time (0 to 600) until
//                          the rotator reports its last command reached, then
//                          print sky.ROTATOR=TEXT
//   save KIVTLE.PRINTSHEET PATH
//                          write the pointing sheet of the selected satellite
//                          to PATH as a PDF, a file that must not exist yet
//
// Blank lines and lines that begin with # are skipped.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/layout.h"
#include "model/window_set.h"
#include "values/date_serial.h"
#include "windows/registry/registry.h"

namespace skarvel::driver {

enum class Verb : std::uint8_t {
  Wait,
  Text,
  Value,
  Click,
  DblClick,
  Key,
  Close,
  Print,
  Csv,
  Dump,
  Track,
  Save,
  Settle
};

struct Command {
  Verb verb = Verb::Dump;
  std::optional<WindowId> window;  // none: dump of all windows
  std::optional<ControlRef> control;
  std::string argument;               // text, file name, drive or directory
  std::int64_t number = 0;            // wait: milliseconds; value: the Value; a table's row
  double hours = 0, stepSeconds = 0;  // track: the span and the step; settle: its seconds
};

struct Skip {};  // a blank line or a comment

// One script line as a command, a line to skip, or what is wrong with it;
// windows and controls are looked up in the windows' rows.
std::variant<Command, Skip, std::string> ParseLine(std::string_view line,
                                                   std::span<const WindowRow> windows = Registry());

// "YYYY-MM-DD HH:MM:SS" as a local date serial; nullopt when it is no such
// date and time.
std::optional<DateSerial> ParseClock(std::string_view text);

// How a control's text appears in what the driver prints: backslash,
// carriage return and line feed as \\, \r and \n, and every other character
// a terminal would obey as its escape (values/terminal_text.h).
std::string Escape(std::string_view text);

// The printed lines of one control (its text, and its problem mark if any)
// and of a whole window.
std::string PrintControl(WindowSet& ws, ControlRef c);
std::string DumpWindow(WindowSet& ws, WindowId w);

// A series or a table as comma-separated values, each field with what a
// terminal would obey escaped (values/terminal_text.h; its line ends and
// backslashes kept) and written as CsvField (values/csv.h) writes it: a header
// line (a series: series,x,y,label; a table: its column titles), then one line
// per point or row. Every line ends in a line feed, as all the driver prints
// does.
std::string CsvOf(const WindowSet& ws, ControlRef c);

// Runs the start-up at startLocal (none: now), then the script. The virtual
// computer's zone is this process's: the TZ variable, else the system's
// zone. Output goes to out, messages for the user and script errors to err.
// Returns the exit status: 0, or 2 after a malformed line (nothing after it
// runs).
int Run(std::istream& script, std::ostream& out, std::ostream& err,
        std::optional<DateSerial> startLocal, std::span<const WindowRow> windows = Registry());

// Runs the script on a window set that has started, whose clock is clock;
// script errors go to err, the model's messages to its observer.
int RunScript(WindowSet& ws, VirtualClock& clock, std::istream& script, std::ostream& out,
              std::ostream& err);

}  // namespace skarvel::driver
