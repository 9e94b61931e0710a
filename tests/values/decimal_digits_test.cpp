// SPDX-License-Identifier: GPL-3.0-or-later
// The exact integer conversions behind NumText, Val, DirectNumber and the
// numeric display patterns give what the standard library's general
// conversions give: std::to_chars with precision 15 and std::from_chars are
// the reference, over random values across and beyond the fast range, and at
// its edges.
#include "values/decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "values/field_text.h"

namespace skarvel {
namespace {

// NumText as the general format of std::to_chars writes it, exponent spelt
// as fields spell it.
std::string ReferenceNumText(double value) {
  char buffer[40];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, r.ptr);
  if (text == "-0") return "0";
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    text[e] = 'E';
    if (text.size() - (e + 2) < 2) text.insert(e + 2, "0");
  }
  return text;
}

// The 15 digits and the exponent as std::to_chars writes them in the
// scientific format with 14 places.
std::string ReferenceDigits(double magnitude, int& exponent) {
  char buffer[40];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  const std::string text(buffer, r.ptr);
  const std::size_t e = text.find('e');
  exponent = std::stoi(text.substr(e + 1));
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  return digits;
}

// Whether x lies exactly halfway between two 15-digit decimals: its exact
// expansion (std::to_chars with enough places gives every digit) has a 5 as
// the 16th significant digit and nothing after it.
bool ExactlyHalfway(double x) {
  char buffer[800];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 700);
  const std::string text(buffer, r.ptr);  // d.ddd...e+XX
  const std::string digits = text.substr(0, 1) + text.substr(2, text.find('e') - 2);
  return digits[15] == '5' && digits.find_first_not_of('0', 16) == std::string::npos;
}

double ReferenceRead(const std::string& text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_EQ(r.ec, std::errc()) << text;
  return v;
}

// Doubles spread evenly over the powers of ten from 10^lo to 10^hi, with
// every bit of the mantissa random.
double RandomValue(std::mt19937_64& rng, int lo, int hi) {
  std::uniform_real_distribution<double> power(lo, hi);
  const double x = std::pow(10.0, power(rng));
  const auto bits = std::bit_cast<std::uint64_t>(x) ^ (rng() & ((std::uint64_t{1} << 52) - 1));
  return std::bit_cast<double>(bits);
}

TEST(RoundTo15, GivesTheDigitsOfTheStandardLibrary) {
  std::mt19937_64 rng(20260808);
  int fast = 0;
  for (int i = 0; i < 200000; ++i) {
    const double x = RandomValue(rng, -7, 17);
    const std::optional<detail::Digits15> d = detail::RoundTo15(x);
    if (!d) {
      // Only outside the range it serves, or exactly halfway.
      EXPECT_TRUE(x < 1e-5 || x >= 1e15 || ExactlyHalfway(x)) << x;
      continue;
    }
    ++fast;
    int exponent = 0;
    const std::string expected = ReferenceDigits(x, exponent);
    ASSERT_EQ(std::string(d->digits.begin(), d->digits.end()), expected) << x;
    ASSERT_EQ(d->exponent, exponent) << x;
  }
  EXPECT_GT(fast, 100000);  // most of the values above lie in the range served
  EXPECT_TRUE(ExactlyHalfway(123456789012344.5));
  EXPECT_FALSE(ExactlyHalfway(42163.7512345678));
}

TEST(RoundTo15, LeavesTheEdgesAndTiesToTheStandardLibrary) {
  // Just inside and outside the range, powers of ten, a carry into the next
  // power, and values exactly halfway between two 15-digit decimals.
  const double cases[] = {1e-5,
                          std::nextafter(1e-5, 0.0),
                          std::nextafter(1e15, 0.0),
                          1e15,
                          1e-4,
                          1e14,
                          999999999999999.5,
                          0.00099999999999999995,
                          9.9999999999999995,
                          123456789012344.5,
                          123456789012345.5,
                          0.5,
                          1.0,
                          42163.7512345678};
  for (double x : cases) {
    SCOPED_TRACE(x);
    const std::optional<detail::Digits15> d = detail::RoundTo15(x);
    if (ExactlyHalfway(x)) {
      EXPECT_FALSE(d.has_value());
    }
    if (!d) continue;
    int exponent = 0;
    EXPECT_EQ(std::string(d->digits.begin(), d->digits.end()), ReferenceDigits(x, exponent));
    EXPECT_EQ(d->exponent, exponent);
  }
}

TEST(NumText, WritesWhatTheGeneralFormatWrites) {
  std::mt19937_64 rng(1995);
  for (int i = 0; i < 200000; ++i) {
    const double x = RandomValue(rng, -8, 18) * (i % 2 ? -1 : 1);
    ASSERT_EQ(NumText(x), ReferenceNumText(x)) << x;
  }
  for (double x : {123456789012344.5, -123456789012345.5, 999999999999999.5, 0.0001, 0.00001,
                   0.000099999999999999995, 1e15, -1e-5, 100.0, 0.1, 2.5, 1.0 / 3})
    EXPECT_EQ(NumText(x), ReferenceNumText(x)) << x;
}

TEST(Val, ReadsDecimalsAsFromCharsDoes) {
  std::mt19937_64 rng(299);
  std::uniform_int_distribution<int> count(1, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 200000; ++i) {
    std::string mantissa;
    const int n = count(rng);
    for (int k = 0; k < n; ++k) mantissa += static_cast<char>('0' + digit(rng));
    const int point = std::uniform_int_distribution<int>(0, n)(rng);
    std::string text = mantissa.substr(0, static_cast<std::size_t>(point)) + "." +
                       mantissa.substr(static_cast<std::size_t>(point));
    if (i % 3 == 0) text += "e" + std::to_string(exponent(rng));
    if (i % 2) text = "-" + text;
    const double expected =
        ReferenceRead(text[0] == '.' || (text[0] == '-' && text[1] == '.')
                          ? std::string(text).insert(text[0] == '-' ? 1 : 0, "0")
                          : text);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Val(text)), std::bit_cast<std::uint64_t>(expected))
        << text;
    const std::optional<double> direct = DirectNumber(text);
    ASSERT_TRUE(direct.has_value()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*direct), std::bit_cast<std::uint64_t>(expected))
        << text;
  }
}

TEST(Val, ReadsBackEveryNumTextExactlyAsFromCharsDoes) {
  std::mt19937_64 rng(86400);
  for (int i = 0; i < 100000; ++i) {
    const std::string text = NumText(RandomValue(rng, -8, 18));
    ASSERT_EQ(Val(text), ReferenceRead(text)) << text;
  }
}

}  // namespace
}  // namespace skarvel
