// SPDX-License-Identifier: GPL-3.0-or-later
// The text SAVE SITE writes, read back by the list input the defaults reader
// uses.
#include "pointing/site_file.h"

#include <gtest/gtest.h>

#include <string>

#include "pointing/list_input.h"

namespace skarvel {
namespace {

TEST(SiteFile, EveryTextAFieldCanHoldReadsBackWhole) {
  struct Case {
    const char* text;
    const char* written;  // nullptr: no field can hold it
  };
  // clang-format off
  const Case cases[] = {
      {"EST", "EST"},
      {"tvro.tle", "tvro.tle"},
      {"EST, summer", "\"EST, summer\""},
      {" leading", "\" leading\""},
      {"trailing ", "\"trailing \""},
      {"", "\"\""},
      {"\"quoted", nullptr},
      {"a \"word\"", "a \"word\""},
      {"a, \"word\"", nullptr},
      {"two\nlines", nullptr},
      {"cr\rend", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto written = ListFieldText(c.text);
    if (c.written == nullptr) {
      EXPECT_FALSE(written.has_value()) << *written;
      continue;
    }
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, c.written);
    const ListRead back = ReadList(*written + ",next\n", 2);
    ASSERT_EQ(back.fields.size(), 2u);
    EXPECT_EQ(back.fields[0].text, c.text);
    EXPECT_EQ(back.fields[1].text, "next");
  }
}

TEST(SiteFile, RecordsTakeTheirRemarksOrTheStandardOnes) {
  const std::array<std::string, kSiteRecords> values = {
      "-5", "40.3", "76.5", "EST, summer", "tvro.tle", "1.8", "12.2", "22.3", "2", "[::1]:4533"};
  std::array<std::string, kSiteRecords> remarks = {"my offset"};
  remarks[4] = "satellites, mine";
  const auto text = SiteFileText(values, remarks);
  ASSERT_EQ(text.index(), 0u) << std::get<1>(text);
  EXPECT_EQ(std::get<0>(text),
            "-5,\"my offset\"\n"
            "40.3,\"site latitude in degrees: north positive\"\n"
            "76.5,\"site longitude in degrees: west positive\"\n"
            "\"EST, summer\",\"time zone label\"\n"
            "\"tvro.tle\",\"satellites, mine\"\n"
            "1.8,\"dish diameter in metres\"\n"
            "12.2,\"dish frequency in GHz\"\n"
            "22.3,\"offset angle of the dish in degrees: 0 for a prime-focus dish\"\n"
            "2,\"rotator's Hamlib model number: 2 for a rotctld\"\n"
            "\"[::1]:4533\",\"rotator's address: HOST:PORT, or the device of a serial rotator\"\n");
  const ListRead back = ReadList(std::get<0>(text), 2 * kSiteRecords);
  ASSERT_EQ(back.fields.size(), 2u * kSiteRecords);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(back.fields[2 * i].text, values[i]);

  auto bad = values;
  bad[3] = "a, \"b\"";
  const auto refused = SiteFileText(bad, remarks);
  ASSERT_EQ(refused.index(), 1u);
  EXPECT_EQ(std::get<1>(refused),
            "the zone label \"a, \"b\"\" holds a line end or a double quote that the defaults file "
            "cannot hold");
}

// The remarks of a UTF-16 file read as bytes, or of a binary file, are not
// written back; a remark of letters beyond ASCII is.
TEST(SiteFile, ARemarkOfControlBytesTakesTheStandardRemark) {
  const std::array<std::string, kSiteRecords> values = {
      "-5", "40.3", "76.5", "EST", "tvro.tle", "1.8", "12.2", "0", "1", "/dev/ttyUSB0"};
  std::array<std::string, kSiteRecords> remarks;
  remarks[0] = std::string("\0o\0f\0f\0s\0e\0t\0", 13);
  remarks[1] =
      "\x7f"
      "ELF\x02\x01";
  remarks[2] = "\xff\xfe\x89PNG";
  remarks[3] = "Zeitzone \xC3\xB6stlich";
  remarks[4] = "tab\tseparated";
  remarks[5] = "next line\xC2\x85";
  const auto text = SiteFileText(values, remarks);
  ASSERT_EQ(text.index(), 0u) << std::get<1>(text);
  EXPECT_EQ(std::get<0>(text),
            "-5,\"UTC offset in hours: local time minus UTC\"\n"
            "40.3,\"site latitude in degrees: north positive\"\n"
            "76.5,\"site longitude in degrees: west positive\"\n"
            "\"EST\",\"Zeitzone \xC3\xB6stlich\"\n"
            "\"tvro.tle\",\"tab\tseparated\"\n"
            "1.8,\"dish diameter in metres\"\n"
            "12.2,\"dish frequency in GHz\"\n"
            "0,\"offset angle of the dish in degrees: 0 for a prime-focus dish\"\n"
            "1,\"rotator's Hamlib model number: 2 for a rotctld\"\n"
            "\"/dev/ttyUSB0\",\"rotator's address: HOST:PORT, or the device of a serial "
            "rotator\"\n");
}

}  // namespace
}  // namespace skarvel
