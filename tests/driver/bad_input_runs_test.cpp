// SPDX-License-Identifier: GPL-3.0-or-later
// The program run on the samples with one bad input each, as a user meets
// it: a quote left open in the defaults, epochs that name no day, a clock
// past the calendar, line ends the wrong way round, a record cut short, no
// display, a screenshot folder that takes no file. Each row is the built
// binary under `timeout 2`, checked by its exit status, the lines it prints
// and the messages it gives; no run may outlast the two seconds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

constexpr double kSeconds = 2;

std::string Sample(const char* name) {
  std::ifstream in(std::string(SKARVEL_SAMPLES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The sample defaults file in its first form, a number of hours (-5, "EST"),
// as the golden check keeps it.
std::string FirstFormDefaults() {
  std::ifstream in(std::string(SKARVEL_GOLDEN_SAMPLES) + "/defaults.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The sample element sets with the first record's epoch (columns 19 to 32
// of its line 1) replaced.
std::string WithEpoch(std::string_view epoch) {
  return Replace(Sample("tvro.tle"), "26220.48216117", epoch);
}

// The sample element sets without their last line.
std::string WithoutLastLine() {
  std::string t = Sample("tvro.tle");
  t.resize(t.rfind("\r\n", t.size() - 3) + 2);
  return t;
}

struct BadRun {
  const char* name;
  std::string defaults = FirstFormDefaults();
  std::string elements = Sample("tvro.tle");
  std::string args = "--headless --clock \"2026-08-08 21:00:00\"";
  std::string script = {};
  std::vector<std::string> printed = {};  // lines the run prints, in this order among its lines
  std::vector<std::string> said = {};     // messages (lines of standard error), in this order
  std::string environment = "-u QT_QPA_PLATFORM";
  int status = 0;
  bool needsWindows = false;  // the row starts the desktop program
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// Whether a line is the one wanted; a wanted line that ends in "..." is
// the start of the line, the rest being the system's words.
bool Matches(std::string_view line, std::string_view want) {
  if (want.ends_with("...")) return line.starts_with(want.substr(0, want.size() - 3));
  return line == want;
}

// Whether want appears within got, in its order (other lines may stand
// between).
bool InOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  std::size_t i = 0;
  for (const std::string& line : got)
    if (i < want.size() && Matches(line, want[i])) ++i;
  return i == want.size();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

const std::string kInitialValues =
    "records 1 to 5 keep the initial values: UTC offset -4, latitude 40, west longitude 76.5, no "
    "zone label, element-set file tvro.tle.";
const std::string kCannotCompute = "cannot be computed from the fields it reads";
const std::string kNoDisplay =
    "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR=.";

// The track window is opened, the epoch typed or read, and a second let pass.
const std::string kEpochScript =
    "click KIVTLE.gotrack\nwait 1\nprint kivtletk3.epoctim\nprint kivtletk3.Text8\n"
    "print kivtletk3.Text10\n";

std::vector<BadRun> BadRuns() {
  std::vector<BadRun> runs;
  {
    BadRun r{"a quote left open in the first record of the defaults"};
    r.defaults =
        Replace(r.defaults, "\"UTC offset in hours: local time minus UTC\"", "\"UTC offset");
    r.script = "print KIVTLE.lates\nprint KIVTLE.lones\nprint KIVTLE.Text9\nprint kivtime.deltim\n";
    r.printed = {"KIVTLE.lates=40", "KIVTLE.lones=76.5", "KIVTLE.Text9=Text9", "kivtime.deltim=-4"};
    r.said = {"defaults.txt, line 1: a quoted text is not closed; " + kInitialValues};
    runs.push_back(r);
  }
  {
    BadRun r{"an epoch on day 366 of a common year, from the element-set file"};
    r.elements = WithEpoch("99366.99999999");
    r.script = kEpochScript;
    r.printed = {"kivtletk3.epoctim=99366.99999999",
                 "kivtletk3.epoctim!=day 366 does not exist in 1999", "kivtletk3.Text8=Text8",
                 "kivtletk3.Text10=Text10"};
    runs.push_back(r);
  }
  const struct {
    const char* name;
    const char* epoch;
    const char* problem;
  } kEpochs[] = {
      {"an epoch of day 0", "00000.0", "day 0 does not exist in 2000"},
      {"an epoch of -1", "-1", "day 999 does not exist in 1899"},
      {"an epoch of 1E308", "1E308", "day 0 does not exist in 1E+305"},
  };
  for (const auto& e : kEpochs) {
    BadRun r{e.name};
    // Typed over AMC-6's epoch, 8 August 2026: its date stays.
    r.script = "click KIVTLE.gotrack\nwait 1\ntext kivtletk3.epoctim " + std::string(e.epoch) +
               "\nwait 1\nprint kivtletk3.epoctim\nprint kivtletk3.Text8\nprint kivtletk3.Text10\n";
    r.printed = {"kivtletk3.epoctim=" + std::string(e.epoch),
                 "kivtletk3.epoctim!=" + std::string(e.problem), "kivtletk3.Text8=2026",
                 "kivtletk3.Text10=8"};
    runs.push_back(r);
  }
  {
    BadRun r{"a clock whose UTC lies past the year 9999"};
    r.args = "--headless --clock \"9999-12-31 23:59:59\"";
    r.script = "wait 6\nprint kivtime.utcdt\nprint kivtime.jda\nprint kivtime.djda\n";
    r.printed = {"kivtime.utcdt=utcdt", "kivtime.utcdt!=" + kCannotCompute,
                 "kivtime.jda=jd",      "kivtime.jda!=" + kCannotCompute,
                 "kivtime.djda=djd",    "kivtime.djda!=" + kCannotCompute};
    runs.push_back(r);
  }
  {
    BadRun r{"LF CR line ends in the element-set file"};
    r.elements = ReplaceAll(r.elements, "\r\n", "\n\r");
    r.script = "print KIVTLE.Text24\n";
    // Counted with the empty lines, no record is an element set: the file
    // is refused, with the note that says why, and Text24 keeps its text.
    r.printed = {"KIVTLE.Text24=Text24"};
    r.said = {
        "The element-set file \"tvro.tle\": 114 lines, the first of them line 2, are empty "
        "lines made by LF CR line ends (a line feed, then a carriage return, read as two "
        "line ends); the records are counted with them. Save the file with CR LF, LF or CR "
        "line ends.",
        "The element-set file \"tvro.tle\" is not read: none of its records is an element set "
        "(a name line, then a line starting with 1 and a line starting with 2); the catalogue "
        "stays as it was."};
    runs.push_back(r);
  }
  {
    BadRun r{"an element-set file whose last record lacks its line 2"};
    r.elements = WithoutLastLine();
    r.script = "value KIVTLE.VScroll1 38\nprint KIVTLE.VScroll1\n";
    r.printed = {"KIVTLE.VScroll1=1"};  // entry 38 is not there to browse to
    r.said = {
        "The element-set file \"tvro.tle\": its last record, from line 112, has 2 of its 3 "
        "lines (a name line and the two lines of an element set) and is not read."};
    runs.push_back(r);
  }
  {
    BadRun r{"the desktop program with no display"};
    r.args = "--clock \"2026-08-08 21:00:00\"";
    r.environment = kNoDisplay;
    r.said = {
        "skarvel: no display could be opened for the windows: DISPLAY is not set; "
        "WAYLAND_DISPLAY is not set.",
        "skarvel: start it in a desktop session, or run \"skarvel --headless\" to use it "
        "without windows."};
    r.status = 2;
    r.needsWindows = true;
    runs.push_back(r);
  }
  {
    BadRun r{"screenshots into a folder that takes no file"};
    r.args = "--clock \"2026-08-08 21:00:00\" --screenshots /proc";
    r.environment = "QT_QPA_PLATFORM=offscreen";
    r.said = {"skarvel: cannot write the screenshots into /proc: ..."};
    r.status = 2;
    r.needsWindows = true;
    runs.push_back(r);
  }
  return runs;
}

TEST(BadInputRuns, EachEndsWithinTwoSecondsWithItsLinesAndMessages) {
  for (const BadRun& r : BadRuns()) {
    SCOPED_TRACE(r.name);
    if (r.needsWindows && !SKARVEL_BINARY_HAS_GUI) continue;  // a build without windows
    test::ScratchDir dir;
    dir.write("defaults.txt", r.defaults);
    dir.write("tvro.tle", r.elements);
    const test::RunResult got = test::RunSkarvelWithin(kSeconds, r.environment, r.args, r.script);
    EXPECT_EQ(got.status, r.status) << got.err;
    EXPECT_TRUE(InOrder(Lines(got.out), r.printed)) << "expected among the printed lines:\n"
                                                    << Joined(r.printed) << "got:\n"
                                                    << got.out;
    EXPECT_TRUE(InOrder(Lines(got.err), r.said)) << "expected among the messages:\n"
                                                 << Joined(r.said) << "got:\n"
                                                 << got.err;
  }
}

}  // namespace
}  // namespace skarvel
