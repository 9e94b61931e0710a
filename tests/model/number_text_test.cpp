// SPDX-License-Identifier: GPL-3.0-or-later
// A field's text read as a number, and a number stored as a field's text:
// each worked out once per text, and always what the text in the field reads
// as and shows, whoever set it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "values/field_text.h"
#include "windows/tiny/tiny.h"

namespace skarvel {
namespace {

class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    ws_.start();
    ws_.show(tiny::kId);
  }

  test::ScratchDir dir_;
  VirtualClock clock_{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws_{tiny::Registry(), clock_};
};

TEST_F(NumberTextTest, ReadingsFollowEveryNewText) {
  // One field given these texts in turn, read each time both ways.
  for (const char* text : {"12.5", "12.5", "12.5abc", "", " -3E2 ", "7", "&H1F", "x", "1D3"}) {
    SCOPED_TRACE(text);
    ws_.setText(tiny::Count, text);
    EXPECT_EQ(ws_.valOf(tiny::Count), Val(text));
    EXPECT_EQ(ws_.numberOf(tiny::Count), DirectNumber(text));
    EXPECT_EQ(ws_.valOf(tiny::Count), Val(text));  // and again, from what was kept
  }
}

TEST_F(NumberTextTest, AStoredNumberShowsAgainOverAnyOtherText) {
  ws_.setNumber(tiny::Count, 5);
  EXPECT_EQ(ws_.text(tiny::Count), "5");
  // The user's text, then the same number: the number's text comes back.
  ws_.userEdit(tiny::Count, "typed");
  ws_.setNumber(tiny::Count, 5);
  EXPECT_EQ(ws_.text(tiny::Count), "5");
  // A handler's text, likewise.
  ws_.userClick(tiny::Bump);  // Count shows the clicks: "1"
  ASSERT_EQ(ws_.text(tiny::Count), "1");
  ws_.setNumber(tiny::Count, 5);
  EXPECT_EQ(ws_.text(tiny::Count), "5");
  EXPECT_EQ(ws_.valOf(tiny::Count), 5);
}

TEST_F(NumberTextTest, EachNumberShowsItsOwnText) {
  // Stored in turn into one field: neighbours close enough to be one float,
  // or equal but for the sign of zero, or equal.
  struct Case {
    double value;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {1.00000001, "1.00000001"}, {1.00000002, "1.00000002"}, {0.1 + 0.2, "0.3"}, {0.3, "0.3"},
      {-0.0, "0"}, {0.0, "0"}, {-2.5, "-2.5"}, {-2.5, "-2.5"}, {1e15, "1E+15"},
      {123456789012345.6, "123456789012346"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ws_.setNumber(tiny::Count, c.value);
    EXPECT_EQ(ws_.text(tiny::Count), c.text);
    EXPECT_EQ(ws_.text(tiny::Count), NumText(c.value));
  }
}

}  // namespace
}  // namespace skarvel
