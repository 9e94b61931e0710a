// SPDX-License-Identifier: GPL-3.0-or-later
// A crafted element-set file cannot drive the terminal the driver prints to:
// a name holding a NUL, ESC sequences, BEL and the right-to-left override
// reaches print, dump, csv and the messages only as escapes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using namespace std::string_view_literals;

// NUL, the clear-screen sequence, a window-title command ended by BEL, the
// right-to-left override (U+202E) and a C1 CSI (U+009B).
constexpr std::string_view kCraftedName =
    "EVIL\0SAT\x1b[2J\x1b]0;owned\x07\xE2\x80\xAE"
    "gnp.exe\xC2\x9B"
    "31m"sv;
constexpr std::string_view kEscapedName =
    "EVIL\\x00SAT\\x1b[2J\\x1b]0;owned\\x07\\u202egnp.exe\\u009b31m";

constexpr std::string_view kLines =
    "1 26580U 00067A   26220.48216117  .00000084  00000+0  00000+0 0  9996\n"
    "2 26580   0.2804  83.9510 0004045  56.5474 215.0237  1.00273017 94416\n";

// The bytes a terminal acts on: C0 controls but the tab and the line feed
// that ends each line, DEL, and the UTF-8 forms of the C1 controls and of
// the bidirectional controls.
std::string FirstObeyed(std::string_view out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7f)
      return "byte " + std::to_string(b) + " at " + std::to_string(i);
    const std::string_view rest = out.substr(i);
    if (b == 0xC2 && rest.size() > 1 && static_cast<unsigned char>(rest[1]) < 0xA0)
      return "a C1 control at " + std::to_string(i);
    for (std::string_view bidi :
         {"\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD", "\xE2\x80\xAE",
          "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"})
      if (rest.starts_with(bidi)) return "a bidirectional control at " + std::to_string(i);
  }
  return {};
}

TEST(DriverRun, ANameFromAFileReachesTheTerminalOnlyAsEscapes) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.write("tvro.tle", std::string(kCraftedName) + "\n" + std::string(kLines));
  const auto r = test::RunSkarvel("--headless --clock '2026-08-08 21:00:00'",
                                  "wait 2\nprint KIVTLE.Text24\nclick KIVTLE.goallsats\nwait 1\n"
                                  "csv allsats.List\nclick KIVTLE.gosky\nwait 1\nprint sky.NAME\n"
                                  "dump sky\nsave sky.SAVETRACK t\x1b[2J.csv\ntext KIVTLE.lates "
                                  "\x1b[5m40\x07\nwait 1\nprint KIVTLE.lates\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FirstObeyed(r.out), "") << r.out;
  EXPECT_EQ(FirstObeyed(r.err), "") << r.err;

  // Each place shows the escapes, the rest of the text as it was.
  EXPECT_EQ(test::FieldOf(r.out, "sky.NAME"), kEscapedName);
  EXPECT_TRUE(test::FieldOf(r.out, "KIVTLE.Text24")
                  .starts_with(std::string(kEscapedName) + "\\r\\n1 26580U"))
      << r.out;
  EXPECT_NE(r.out.find("\n" + std::string(kEscapedName) + ",26580,"), std::string::npos) << r.out;
  // A text typed into a field comes back escaped too.
  EXPECT_NE(r.out.find("KIVTLE.lates=\\x1b[5m40\\x07\n"), std::string::npos) << r.out;
  // A message that names the file it saved (the name a script gave).
  EXPECT_NE(r.err.find("The track is saved in t\\x1b[2J.csv."), std::string::npos) << r.err;
}

// A text that is a CSV field of its own is quoted as before, after the
// escapes: a comma and a double quote in a name are RFC 4180's business, a
// backslash stays itself.
TEST(DriverRun, CsvQuotesANameAfterItsEscapes) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.write("tvro.tle", "SAT, \"THE\" \\ONE\x1b\n" + std::string(kLines));
  const auto r = test::RunSkarvel("--headless --clock '2026-08-08 21:00:00'",
                                  "click KIVTLE.goallsats\nwait 1\ncsv allsats.List\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n\"SAT, \"\"THE\"\" \\ONE\\x1b\",26580,"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace skarvel
