// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' figures as text: what printf's "%.*f" writes, no
// minus sign on a figure that rounds to zero, no non-number.
#include "values/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace skarvel {
namespace {

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FixedText, WritesTheDecimalsAsked) {
  // clang-format off
  const FixedCase cases[] = {
      {123.456789, 4, "123.4568"},
      {37986.04, 1, "37986.0"},
      {-12.5, 2, "-12.50"},
      {2.675, 2, "2.67"},      // 2.67499999999999982236431605997495353221893310546875
      {0.125, 2, "0.12"},      // halfway, to even, as printf
      {-0.004, 2, "0.00"},     // rounds to zero: no minus sign
      {-0.0, 3, "0.000"},
      {-0.0005, 3, "-0.001"},  // -0.0005000000000000000104...: not zero
      {-1e-300, 1, "0.0"},
      {7.0, 0, "7"},
      {-0.4, 0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "(cannot be computed)"},
      {-std::numeric_limits<double>::infinity(), 2, "(cannot be computed)"},
      {1e61, 2, "(cannot be shown)"},  // 65 characters
  };
  // clang-format on
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FixedText(c.value, c.decimals), c.text);
  }
}

// What printf writes, over values of every size the window shows.
TEST(FixedText, IsWhatPrintfWrites) {
  std::mt19937_64 random(20260808);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-8, 9), decimals(0, 6);
  for (int i = 0; i < 200000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    const int d = decimals(random);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*f", d, value);
    std::string want = expected;
    if (want.front() == '-' && want.find_first_not_of("-0.") == std::string::npos) want.erase(0, 1);
    ASSERT_EQ(FixedText(value, d), want) << value << " to " << d;
  }
}

// A table names the failure in its own words.
TEST(FixedText, SaysWhyInTheWordsItIsGiven) {
  constexpr FixedFailTexts kWords{"cannot be computed", "cannot be shown"};
  EXPECT_EQ(FixedText(std::numeric_limits<double>::quiet_NaN(), 1, kWords), "cannot be computed");
  EXPECT_EQ(FixedText(1e61, 2, kWords), "cannot be shown");
  EXPECT_EQ(FixedText(-0.04, 1, kWords), "0.0");
}

}  // namespace
}  // namespace skarvel
