// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace skarvel {
namespace {

TEST(Quoted, ShowsControlBytesAndCutsLongWords) {
  const struct {
    std::string text;
    std::size_t max;
    const char* shown;
  } cases[] = {
      {"76.5", 40, "\"76.5\""},
      {"", 40, "\"\""},
      {"1\rprint\n\tx", 40, "\"1\\rprint\\n\\tx\""},
      {std::string("a\0b\x1b[2J\x7f", 8), 40, "\"a\\x00b\\x1B[2J\\x7F\""},
      {"abcdefgh", 5, "\"abcde...\""},
      {"abcde", 5, "\"abcde\""},
      {"caf\xc3\xa9", 40, "\"caf\xc3\xa9\""},  // letters beyond ASCII stay as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Quoted(c.text, c.max), c.shown);
  }
}

}  // namespace
}  // namespace skarvel
