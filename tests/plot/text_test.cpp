// SPDX-License-Identifier: GPL-3.0-or-later
// The text estimate against the face's own widths; the desktop's drawing of
// the same texts is checked against it in tests/view.
#include "plot/text.h"

#include <gtest/gtest.h>

namespace skarvel::plot {
namespace {

TEST(TextSizePx, SumsTheFacesWidthsWithRoomToSpare) {
  // DejaVu Sans at 8 points (drawn at 11 pixels an em): "highest" is 40.75 pixels,
  // "143.25" 38.41, "12h" 20.94, as Qt measures them.
  const struct {
    const char* text;
    double drawn;
  } cases[] = {{"highest", 40.75}, {"143.25", 38.41}, {"12h", 20.94}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const double w = TextSizePx(c.text, 8).width;
    EXPECT_GE(w, c.drawn * 1.05);
    EXPECT_LE(w, c.drawn * 1.15);
  }
  // A line: 1.164 em, at whole pixels an em.
  EXPECT_NEAR(TextSizePx("x", 8).height, 1.17 * 11, 1e-9);
  EXPECT_NEAR(TextSizePx("x", 9).height, 1.17 * 12, 1e-9);
  // No size: the standard one.
  EXPECT_EQ(TextSizePx("12h", 0), TextSizePx("12h", kStandardFontPt));
  EXPECT_DOUBLE_EQ(TextSizePx("", 8).width, 0);
}

TEST(TextSizePx, CountsACharacterOfSeveralBytesOnce) {
  const double em = 11 * 1.1;  // 8 points
  // The degree sign, half an em; an en dash (three bytes), an em; a
  // four-byte character, an em.
  EXPECT_NEAR(TextSizePx("\xC2\xB0", 8).width, 0.5 * em, 1e-9);
  EXPECT_NEAR(TextSizePx("\xE2\x80\x93", 8).width, em, 1e-9);
  EXPECT_NEAR(TextSizePx("\xF0\x9F\x9B\xB0", 8).width, em, 1e-9);
  // A control character takes no room.
  EXPECT_DOUBLE_EQ(TextSizePx("\t", 8).width, 0);
}

}  // namespace
}  // namespace skarvel::plot
