// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as typed: a decimal comma read as the point where it cannot mean
// anything else, a comma that may group thousands left for the user to say.
#include "values/typed_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace skarvel {
namespace {

TEST(TypedNumber, ReadsADecimalCommaOnlyWhereItCannotGroupThousands) {
  struct Case {
    const char* text;
    std::optional<double> value;
    bool ambiguous;
  };
  // clang-format off
  const Case cases[] = {
      // Without a comma: as DirectNumber reads the whole text.
      {"1.2", 1.2, false},
      {"  0.75 ", 0.75, false},
      {"1E2", 100, false},
      {"abc", std::nullopt, false},
      {"", std::nullopt, false},
      // A decimal comma.
      {"1,2", 1.2, false},
      {"12,50", 12.5, false},
      {"-0,75", -0.75, false},
      {"+3,5", 3.5, false},
      {" 1,2\t", 1.2, false},
      {",5", 0.5, false},
      {"0,500", 0.5, false},         // no group of thousands starts with 0
      {"1234,567", 1234.567, false},  // nor holds four digits
      {"1,2345", 1.2345, false},      // nor two or four after the comma
      {"1,20", 1.2, false},
      // A comma that may as well separate thousands.
      {"1,200", std::nullopt, true},
      {"12,345", std::nullopt, true},
      {"-100,000", std::nullopt, true},
      // Not numbers.
      {"1,", std::nullopt, false},
      {",", std::nullopt, false},
      {"-,5", -0.5, false},
      {"1,2,3", std::nullopt, false},
      {"1.000,5", std::nullopt, false},
      {"1,5e3", std::nullopt, false},
      {"1 ,2", std::nullopt, false},
      {"1, 2", std::nullopt, false},
      {"1,2 m", std::nullopt, false},
      {"a,b", std::nullopt, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const TypedNumber n = ReadTypedNumber(c.text);
    EXPECT_EQ(n.value, c.value);
    EXPECT_EQ(n.ambiguousComma, c.ambiguous);
  }
}

TEST(TypedNumber, TheMessageGivesBothReadings) {
  EXPECT_EQ(AmbiguousCommaMessage("1,200"), "\"1,200\" may be 1.2 or 1200: type 1.2 or 1200");
  EXPECT_EQ(AmbiguousCommaMessage(" -12,345 "),
            "\"-12,345\" may be -12.345 or -12345: type -12.345 or -12345");
  EXPECT_EQ(AmbiguousCommaMessage("x"), "\"x\" is not a number");
}

}  // namespace
}  // namespace skarvel
