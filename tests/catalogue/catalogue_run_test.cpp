// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue through the real binary: start-up in a folder with a
// tvro.tle, then browsing with the driver's `value`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

// The output between the driver's `print kivtime.Text1` lines, which serve
// as separators.
std::vector<std::string> Sections(const std::string& out) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = out.find("kivtime.Text1=", from);
    parts.push_back(out.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    const std::size_t next = out.find('\n', at);
    if (next == std::string::npos) break;
    from = next + 1;
  }
  return parts;
}

TEST(CatalogueRun, StartUpShowsEntry1AndValueBrowses) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_FIXTURES) + "/catalogue/reject.tle", "tvro.tle");
  const auto r = test::RunSkarvel("--headless --clock '2026-08-08 12:00:00'",
                                  "dump KIVTLE\ndump kivtletk3\nprint kivtime.Text1\n"
                                  "value KIVTLE.VScroll1 3\ndump KIVTLE\ndump kivtletk3\n"
                                  "print kivtime.Text1\n"
                                  "value KIVTLE.VScroll1 4\nprint KIVTLE.VScroll1\n"
                                  "print KIVTLE.Text24\nprint kivtletk3.incl\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Cannot read the element-set file"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("The element-set file"), std::string::npos) << r.err;
  const std::vector<std::string> part = Sections(r.out);
  ASSERT_EQ(part.size(), 3u) << r.out;

  const std::string& start = part[0];
  EXPECT_EQ(test::FieldOf(start, "KIVTLE.Text24"),
            "TDRS 3                  \\r\\n"
            "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999\\r\\n"
            "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919");
  EXPECT_EQ(test::FieldOf(start, "KIVTLE.VScroll1"), "1");
  EXPECT_EQ(test::FieldOf(start, "kivtletk3.@loaded"), "1");
  // clang-format off
  const std::pair<const char*, const char*> startFields[] = {
      {"kivtletk3.epoctim", "26220.20391728"},
      {"kivtletk3.incl", "12.563"},
      {"kivtletk3.raofnode", "340.6492"},
      {"kivtletk3.ecc", "0.0037296"},
      {"kivtletk3.arcofper", "353.482"},
      {"kivtletk3.meananom", "7.1831"},
      {"kivtletk3.meanmot", "1.0027159"},
      {"kivtletk3.decayrt", "-3E-06"},
      {"kivtletk3.epocrev", "12591"},
      {"KIVTLE.ept", "26220.20391728"},
      {"KIVTLE.aop", "353.482"},
      {"KIVTLE.mnan", "7.1831"},
      {"KIVTLE.raon", "340.6492"},
  };
  // clang-format on
  for (const auto& [field, text] : startFields)
    EXPECT_EQ(test::FieldOf(start, field), text) << field;

  // Entry 3, SKYNET 4C, accepted.
  const std::string& third = part[1];
  EXPECT_EQ(test::FieldOf(third, "KIVTLE.VScroll1"), "3");
  EXPECT_EQ(test::FieldOf(third, "KIVTLE.Text24").substr(0, 9), "SKYNET 4C");
  // clang-format off
  const std::pair<const char*, const char*> thirdFields[] = {
      {"kivtletk3.epoctim", "26219.947771"},
      {"kivtletk3.incl", "13.3217"},
      {"kivtletk3.ecc", "0.0002981"},
      {"kivtletk3.meanmot", "0.98576161"},
      {"kivtletk3.epocrev", "54"},
      {"KIVTLE.ept", "26219.947771"},
      {"KIVTLE.aop", "153.7295"},
      {"KIVTLE.mnan", "200.5918"},
      {"KIVTLE.raon", "349.4812"},
  };
  // clang-format on
  for (const auto& [field, text] : thirdFields)
    EXPECT_EQ(test::FieldOf(third, field), text) << field;

  // Entry 4 has an empty line 1: the bar goes back to 3 and SKYNET 4C stays.
  const std::string& fourth = part[2];
  EXPECT_EQ(test::FieldOf(fourth, "KIVTLE.VScroll1"), "3");
  EXPECT_EQ(test::FieldOf(fourth, "KIVTLE.Text24").substr(0, 9), "SKYNET 4C");
  EXPECT_EQ(test::FieldOf(fourth, "kivtletk3.incl"), "13.3217");
}

TEST(CatalogueRun, AMissingFileIsReportedOnStandardError) {
  test::ScratchDir dir;
  const auto r =
      test::RunSkarvel("--headless --clock '2026-08-08 12:00:00'", "print KIVTLE.Text24\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Cannot read the element-set file \"tvro.tle\": no such file.\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out,
            "KIVTLE.Text24=Text24\n"
            "KIVTLE.Text24!=no element set: choose a file with FILE OPEN\n");
}

}  // namespace
}  // namespace skarvel
