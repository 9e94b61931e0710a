// SPDX-License-Identifier: GPL-3.0-or-later
// Malformed driver scripts beyond the driver's own tests: every command with
// a word missing, a word too many or a word of the wrong kind, numbers the
// driver cannot take, names that are nearly right, and line ends and bytes
// of the wrong kind. Each stops the run at its line with a message naming
// it, exit status 2, and nothing after it runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

#include "driver/driver.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using namespace std::string_literals;

struct BadLine {
  const char* name;
  std::string line;
  std::string error;
};

const std::string kWaitRange = "wait takes a number of seconds from 0 to 31622400, got ";

// clang-format off
const BadLine kBadLines[] = {
    // A word missing.
    {"text without a control", "text", "text: expected a control as WINDOW.CONTROL"},
    {"click without a control", "click", "click: expected a control as WINDOW.CONTROL"},
    {"key without a control", "key", "key: expected a control as WINDOW.CONTROL"},
    {"value without a number", "value KIVTLE.VScroll1", "value takes a whole number, got \"\""},
    {"a double-click on the directory list without a name", "dblclick KIVTLE.Dir1",
     "dblclick: KIVTLE.Dir1 needs the name of an entry of its list"},
    {"a drive without a path", "click KIVTLE.Drive1",
     "click: KIVTLE.Drive1 needs the name of an entry of its list"},
    {"a file name of blanks only", "dblclick KIVTLE.File1   ",
     "dblclick: KIVTLE.File1 needs the name of an entry of its list"},
    // A word too many.
    {"value with two numbers", "value KIVTLE.VScroll1 3 4", "value takes no more words, got \"4\""},
    {"click with a word after it", "click KIVTLE.OPEN now",
     "click takes no more words, got \"now\""},
    {"key with a word after it", "key KIVTLE.lates x", "key takes no more words, got \"x\""},
    {"print with a word after it", "print KIVTLE.Text3 x", "print takes no more words, got \"x\""},
    {"dump of two windows", "dump KIVTLE kivtime", "dump takes no more words, got \"kivtime\""},
    // A control of the wrong kind.
    {"text into a label", "text kivtime.Label1 x", "text: kivtime.Label1 is not a text box"},
    {"a click on the directory list", "click KIVTLE.Dir1 x",
     "click: KIVTLE.Dir1 cannot be clicked"},
    {"a double-click on the drive list", "dblclick KIVTLE.Drive1 x",
     "dblclick: KIVTLE.Drive1 cannot be double-clicked"},
    {"a click on a timer", "click KIVTLE.Timer1", "click: KIVTLE.Timer1 cannot be clicked"},
    // Names that are nearly right: windows and controls are named exactly.
    {"a window name of the wrong case", "print kivtle.Text3", "print: unknown window \"kivtle\""},
    {"a command of the wrong case", "WAIT 1", "unknown command \"WAIT\""},
    {"an empty control name", "print KIVTLE.", "print: window KIVTLE has no control \"\""},
    {"an empty window name", "print .Text3", "print: unknown window \"\""},
    {"a control name with a dot in it", "print KIVTLE.Text3.x",
     "print: window KIVTLE has no control \"Text3.x\""},
    {"an unknown window to close", "close nowhere", "unknown window \"nowhere\""},
    // Numbers the driver cannot take.
    {"wait nan", "wait nan", kWaitRange + "\"nan\""},
    {"wait inf", "wait inf", kWaitRange + "\"inf\""},
    {"wait beyond any double", "wait 1e999", kWaitRange + "\"1e999\""},
    {"wait in hexadecimal", "wait 0x10", kWaitRange + "\"0x10\""},
    {"wait with a decimal comma", "wait 1,5", kWaitRange + "\"1,5\""},
    {"wait of a lone point", "wait .", kWaitRange + "\".\""},
    {"wait of a lone sign", "wait +", kWaitRange + "\"+\""},
    {"wait just beyond a leap year", "wait 31622400.001", kWaitRange + "\"31622400.001\""},
    {"value of a lone sign", "value KIVTLE.VScroll1 +", "value takes a whole number, got \"+\""},
    {"value in hexadecimal", "value KIVTLE.VScroll1 0x1",
     "value takes a whole number, got \"0x1\""},
    {"value beyond 32 bits", "value KIVTLE.VScroll1 2147483648",
     "value takes a whole number, got \"2147483648\""},
    // Tabs.
    {"a tab before the command", "\tprint KIVTLE.Text3",
     "commands and their words are separated by blanks, not tabs"},
    {"a tab after the command", "print\tKIVTLE.Text3",
     "commands and their words are separated by blanks, not tabs"},
    {"a tab inside the control word", "text KIVTLE.lates\t5",
     "text: window KIVTLE has no control \"lates\\t5\""},
};
// clang-format on

// Runs a script in a folder with the shipped samples, at a fixed clock.
struct Ran {
  int status;
  std::string out, err;
};
Ran RunScript(const std::string& script) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = driver::Run(in, out, err, MakeSerial(2026, 8, 8, 21, 0, 0));
  return {status, out.str(), err.str()};
}

TEST(DriverBadScript, EachMalformedLineSaysWhatIsWrongAndStopsTheRunThere) {
  for (const BadLine& c : kBadLines) {
    SCOPED_TRACE(c.name);
    const auto parsed = driver::ParseLine(c.line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);

    // On line 3 of a script: the two lines before it run, the one after not.
    const Ran r = RunScript("print KIVTLE.Text3\nwait 1\n" + c.line + "\nprint KIVTLE.lates\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");
    EXPECT_TRUE(r.err.ends_with("script line 3: " + c.error + "\n")) << r.err;
  }
}

TEST(DriverBadScript, LineEndsAndBytesOfTheWrongKind) {
  {
    SCOPED_TRACE("bare carriage returns end no line: the script is one line");
    const Ran r = RunScript("wait 1\rprint KIVTLE.Text3\r");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.find("script line 1: " + kWaitRange + "\"1\\rprint\"") != std::string::npos)
        << r.err;
  }
  {
    SCOPED_TRACE("CR LF line ends are read as line ends");
    const Ran r = RunScript("wait 1\r\nprint KIVTLE.Text3\r\n\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");
  }
  {
    SCOPED_TRACE("a NUL byte inside a number");
    const Ran r = RunScript("print KIVTLE.Text3\nwait 1\0\n"s);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");
    EXPECT_TRUE(r.err.find("script line 2: " + kWaitRange) != std::string::npos) << r.err;
  }
  {
    SCOPED_TRACE("a NUL byte in a comment is part of the comment");
    const Ran r = RunScript("# a\0b\nprint KIVTLE.Text3\n"s);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");
  }
  {
    SCOPED_TRACE("the last line without its line end still runs");
    const Ran r = RunScript("wait 1\nprint KIVTLE.Text3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");
  }
  {
    SCOPED_TRACE("a malformed line after a hundred thousand good ones is named");
    std::string script;
    for (int i = 0; i < 100'000; ++i) script += "# remark\n";
    const Ran r = RunScript(script + "jump\nprint KIVTLE.Text3\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(r.err.find("script line")),
              "script line 100001: unknown command \"jump\"\n");
  }
}

}  // namespace
}  // namespace skarvel
