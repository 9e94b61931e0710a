// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace skarvel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiniest = std::numeric_limits<double>::denorm_min();

// Expected values are C++ literals: the compiler's own decimal conversion is
// the reference, and a correct reading gives exactly the same double.
struct ValCase {
  const char* text;
  double expected;
};

TEST(Val, ReadsTheNumberATextBeginsWith) {
  // clang-format off
  const ValCase cases[] = {
      {"  -12.5abc", -12.5},
      {".", 0.0},
      {"", 0.0},
      {"Azimuth", 0.0},
      {"1 440", 1440.0},
      {"\t1\n4 4\t0 ", 1440.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"- 5", -5.0},
      {"+5", 5.0},
      {"--5", 0.0},
      {"-", 0.0},
      {"5.", 5.0},
      {"1.2.3", 1.2},
      {"3,5", 3.0},
      {"12-3", 12.0},
      {"1D3", 1000.0},
      {"1d-3", 0.001},
      {"2.5E-3", 0.0025},
      {"2.5e+3", 2500.0},
      {"1 e 2", 100.0},
      {"1e", 1.0},
      {"1e-", 1.0},
      {"1e+x", 1.0},
      {"1ee5", 1.0},
      {"1E+20", 1e20},
      {"1E-07", 1e-7},
      {"0.333333333333333", 0.333333333333333},
      {"\r5", 0.0},  // a carriage return is no blank
      {"4.94065645841247E-324", kTiniest},
      {"1e-400", 0.0},
      {"0e999999999999999999999", 0.0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e999999999999999999999", kInf},
      {"0.00000000000000000000000000000000000000000000000001e50", 1.0},
  };
  // clang-format on
  for (const ValCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(Val(c.text), c.expected);
  }
}

// The element-set columns are cut out with Mid and read with Val. The lines
// are the ISS element set shown in the Wikipedia article "Two-line element
// set", whose column table gives the positions used here.
TEST(Val, ReadsElementSetColumns) {
  const std::string line1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
  const std::string line2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
  EXPECT_EQ(Mid(line1, 19, 14), "08264.51782528");
  EXPECT_EQ(Val(Mid(line1, 19, 14)), 8264.51782528);
  EXPECT_EQ(Val(Mid(line1, 34, 10)), -0.00002182);
  EXPECT_EQ(Val(Mid(line1, 54, 8)), -11606.0);  // the exponent "-4" is no E-exponent
  EXPECT_EQ(Val(Mid(line2, 9, 8)), 51.6416);
  EXPECT_EQ(Val("." + Mid(line2, 27, 7)), 0.0006703);
  EXPECT_EQ(Val(Mid(line2, 53, 11)), 15.72125391);
}

struct DirectCase {
  const char* text;
  std::optional<double> expected;
};

TEST(DirectNumber, AcceptsExactlyOneNumberBetweenBlanks) {
  // clang-format off
  const DirectCase cases[] = {
      {"1.5", 1.5},
      {"  -2.5  ", -2.5},
      {"\t3\t", 3.0},
      {"+4", 4.0},
      {"5.", 5.0},
      {".5", 0.5},
      {"-0", -0.0},
      {"1E+20", 1e20},
      {"1e-07", 1e-7},
      {"1D3", 1000.0},
      {"1d-3", 0.001},
      {"4.94065645841247E-324", kTiniest},
      {"1e-400", 0.0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1.5x", std::nullopt},
      {"x1.5", std::nullopt},
      {"1 440", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
  };
  // clang-format on
  for (const DirectCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(DirectNumber(c.text), c.expected);
  }
}

struct TextCase {
  double value;
  const char* expected;
};

TEST(NumText, WritesFifteenSignificantDigits) {
  // clang-format off
  const TextCase cases[] = {
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {0.1 + 0.2, "0.3"},
      {359.99999999999994, "360"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1e15, "1E+15"},
      {1e20, "1E+20"},
      {-1e100, "-1E+100"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1e-7, "1E-07"},
      {-1.5e-7, "-1.5E-07"},
      {1e-100, "1E-100"},
      {0.0, "0"},
      {-0.0, "0"},
      {kTiniest, "4.94065645841247E-324"},
      {kMax, "1.79769313486231E+308"},  // rounded up it would read back as infinity
      {-kMax, "-1.79769313486231E+308"},
      {kInf, "0"},
      {-kInf, "0"},
      {kNaN, "0"},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value));
    EXPECT_EQ(NumText(c.value), c.expected);
  }
}

TEST(NumText, OneThirdReadsBackAsItsFifteenDigits) {
  const std::string text = NumText(1.0 / 3.0);
  EXPECT_EQ(Val(text), 0.333333333333333);
  EXPECT_EQ(DirectNumber(text), 0.333333333333333);
  EXPECT_NE(Val(text), 1.0 / 3.0);
}

// The reference rounding to 15 significant digits comes from the C library's
// printf and strtod, independent of the std::to_chars / std::from_chars pair
// that the code under test uses.
double RoundedTo15(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", x);
  return std::strtod(buffer, nullptr);
}

std::vector<double> SampleOfDoubles() {
  std::mt19937_64 random(19951007);
  std::vector<double> sample;
  std::uniform_real_distribution<double> field(-1000.0, 1000.0);
  std::uniform_real_distribution<double> power(-320.0, 308.0);
  std::uniform_int_distribution<std::int64_t> whole(-10'000'000'000'000'000,
                                                    10'000'000'000'000'000);
  for (int i = 0; i < 3000; ++i) {
    // Any bit pattern but infinities and NaNs, and beyond the largest 15-digit
    // text, which NumText writes in place of larger magnitudes.
    std::uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any) && std::fabs(any) <= 1.79769313486231e308) sample.push_back(any);
    sample.push_back(field(random));
    const double magnitude = std::pow(10.0, power(random));
    sample.push_back(i % 2 == 0 ? magnitude : -magnitude);
    sample.push_back(static_cast<double>(whole(random)));
  }
  return sample;
}

TEST(NumText, ReadsBackAsTheValueRoundedToFifteenDigits) {
  for (double x : SampleOfDoubles()) {
    const std::string text = NumText(x);
    const double expected = RoundedTo15(x);
    char trace[64];
    std::snprintf(trace, sizeof trace, "x = %.17g, text %s", x, text.c_str());
    SCOPED_TRACE(trace);
    ASSERT_EQ(Val(text), expected);
    ASSERT_EQ(DirectNumber(text), expected);
    // Storing the re-read number again gives the same text: no drift from field to field.
    ASSERT_EQ(NumText(expected), text);
    ASSERT_LE(text.size(), 22u);
  }
}

struct IntCase {
  double x;
  double expected;
};

TEST(Int, IsTheFloor) {
  // clang-format off
  const IntCase cases[] = {
      {-2.5, -3.0}, {-0.5, -1.0}, {2.5, 2.0}, {2.9999999999999996, 2.0},
      {-3.0, -3.0}, {1e300, 1e300}, {-1e-300, -1.0}, {0.0, 0.0},
  };
  // clang-format on
  for (const IntCase& c : cases) {
    SCOPED_TRACE("x = " + std::to_string(c.x));
    EXPECT_EQ(Int(c.x), c.expected);
  }
}

struct WholeCase {
  double x;
  std::optional<std::int32_t> expected;
};

TEST(WholeNumber, RoundsToNearestWithHalvesToEven) {
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
  // clang-format off
  const WholeCase cases[] = {
      {2.5, 2},
      {-2.5, -2},
      {3.5, 4},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {-0.4, 0},
      {2.6, 3},
      {0.49999999999999994, 0},  // adding 0.5 and flooring would give 1
      {359.7, 360},
      {2147483647.4, kHigh},
      {2147483647.5, std::nullopt},  // the even neighbour is 2^31
      {-2147483648.5, kLow},
      {-2147483648.6, std::nullopt},
      {1e10, std::nullopt},
      {kInf, std::nullopt},
      {-kInf, std::nullopt},
      {kNaN, std::nullopt},
  };
  // clang-format on
  for (const WholeCase& c : cases) {
    SCOPED_TRACE("x = " + std::to_string(c.x));
    EXPECT_EQ(WholeNumber(c.x), c.expected);
  }
}

struct ModCase {
  std::int32_t dividend, divisor, expected;
};

TEST(Mod, KeepsTheSignOfTheDividend) {
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  // clang-format off
  const ModCase cases[] = {
      {-7, 360, -7},  {7, 360, 7},    {725, 360, 5}, {-725, 360, -5}, {720, 360, 0},
      {7, -3, 1},     {-7, -3, -1},   {kLow, 360, -128},
      {kLow, -1, 0},  // the quotient would overflow
      {5, 0, 0},
  };
  // clang-format on
  for (const ModCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.dividend) + " Mod " + std::to_string(c.divisor));
    EXPECT_EQ(Mod(c.dividend, c.divisor), c.expected);
  }
}

struct MidCase {
  int start, count;
  const char* expected;
};

TEST(Mid, CutsFromAOneBasedStart) {
  // clang-format off
  const MidCase cases[] = {
      {2, 3, "BCD"}, {1, 6, "ABCDEF"}, {5, 10, "EF"}, {6, 1, "F"}, {7, 1, ""}, {100, 5, ""},
      {1, 0, ""},    {2, -1, ""},      {0, 2, "AB"},  {-3, 2, "AB"},
  };
  // clang-format on
  for (const MidCase& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", count " + std::to_string(c.count));
    EXPECT_EQ(Mid("ABCDEF", c.start, c.count), c.expected);
  }
  EXPECT_EQ(Mid("", 1, 1), "");
}

}  // namespace
}  // namespace skarvel
