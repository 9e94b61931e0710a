// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, headless, at the example moment: the clock fields of the
// three windows as the dump prints them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/scratch_dir.h"
#include "values/field_text.h"

namespace skarvel {
namespace {

std::map<std::string, std::string> ReadDump(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ClockEndToEnd, TheExampleMomentInAllThreeWindows) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  dir.write("defaults.txt",
            "-4,\"local minus "
            "UTC\"\n40,\"north\"\n76.5,\"west\"\n\"EDT\",\"zone\"\n\"tvro.tle\",\"file\"\n");
  dir.write("script.txt", "wait 0.7\ndump\n");
  // The virtual computer's clock runs at UTC-4 then, as the file says.
  const std::string command =
      std::string("TZ=America/New_York \"") + SKARVEL_BINARY +
      "\" --headless --clock \"1995-10-07 09:05:09\" script.txt >out.txt 2>err.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll("err.txt");
  std::map<std::string, std::string> dump = ReadDump("out.txt");

  // clang-format off
  const std::pair<const char*, const char*> kExpected[] = {
      {"kivtime.deltim", "-4"},
      {"kivtime.longi", "76.5"},
      {"kivtime.loctim", "09-05-09"},
      {"kivtime.utctim", "13-05-09"},
      {"kivtime.locdt", "10-07-1995"},
      {"kivtime.utcdt", "10-07-1995"},
      {"kivtime.ust", "14-07-59"},
      {"kivtime.lst", "09-1-59"},
      {"kivtime.dy", "280"},
      {"kivtime.djda", "34977.5"},
      {"kivtime.jda", "2449998.04524306"},
      {"kivtime.Timer1", "1000"},
      {"kivtime.Timer2", "5000"},
      {"kivtime.@loaded", "1"},
      {"kivtime.@visible", "0"},
      {"KIVTLE.kivcurtim", "13:05:09 10/07/95 GMT"},
      {"KIVTLE.kivlocurtim", "09-05-09"},
      {"KIVTLE.lones", "76.5"},
      {"KIVTLE.lates", "40"},
      {"KIVTLE.Text9", "EDT"},
      {"kivtletk3.Text2", "10 07 95/13 05 09"},
  };
  // clang-format on
  for (const auto& [key, text] : kExpected) {
    SCOPED_TRACE(key);
    const auto it = dump.find(key);
    ASSERT_NE(it, dump.end());
    EXPECT_EQ(it->second, text);
    EXPECT_EQ(dump.count(std::string(key) + "!"), 0u);  // no problem mark
  }
  // Numbers to 15 significant digits: 1e-10 day for a five-digit whole part.
  EXPECT_NEAR(Val(dump["kivtime.jdb"]), 95280 + 47109.0 / 86400, 1e-9);
  EXPECT_NEAR(Val(dump["kivtime.Text1"]), 34979 + 47109.0 / 86400, 1e-9);
  EXPECT_EQ(dump["kivtletk3.curtim"], dump["kivtime.jdb"]);
  EXPECT_EQ(ReadAll("err.txt").find("defaults.txt"), std::string::npos) << ReadAll("err.txt");
}

}  // namespace
}  // namespace skarvel
