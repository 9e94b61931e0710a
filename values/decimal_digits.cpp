// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

namespace skarvel::detail {

namespace {

__extension__ using U128 = unsigned __int128;  // GCC and Clang

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// Powers of ten up to 10^22, every one exact in a double.
constexpr std::array<double, 23> kExactPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr double kLowest = 1e-5;
constexpr double kBeyond = 1e15;

}  // namespace

std::optional<Digits15> RoundTo15(double x) {
  if (!(x >= kLowest && x < kBeyond)) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52);
  // x = m * 2^-shift exactly, 2^52 <= m < 2^53; the range keeps the shift
  // within 3 to 69.
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;
  // floor(log10 x) is floor(e2 * log10 2) or one more, e2 = biased - 1023,
  // and the range keeps it within -5 to 14.
  int exponent = std::clamp(((biased - 1023) * 78913) >> 18, -5, 14);

  // N = x * 10^(14 - exponent) must lie in [10^14, 10^15): with the scale
  // exact, num = m * 10^(14 - exponent) compares with 10^14 * 2^shift.
  const U128 low = static_cast<U128>(kPow10[14]) << shift;
  const U128 high = static_cast<U128>(kPow10[15]) << shift;
  U128 num = 0;
  for (int tries = 0;; ++tries) {
    const int scale = 14 - exponent;
    if (scale < 0 || scale > 19 || tries > 2) return std::nullopt;
    num = static_cast<U128>(m) * kPow10[static_cast<std::size_t>(scale)];
    if (num >= high) {
      ++exponent;
    } else if (num < low) {
      --exponent;
    } else {
      break;
    }
  }

  std::uint64_t n = static_cast<std::uint64_t>(num >> shift);
  const U128 rest = num & ((static_cast<U128>(1) << shift) - 1);
  const U128 half = static_cast<U128>(1) << (shift - 1);
  if (rest == half) return std::nullopt;
  if (rest > half) ++n;
  if (n == kPow10[15]) {
    n = kPow10[14];
    ++exponent;
  }

  Digits15 d{};
  d.exponent = exponent;
  std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(),
                n);  // 10^14 <= n < 10^15: 15 digits
  return d;
}

std::optional<double> ExactSmallDecimal(unsigned long long digits, int count, long long exponent) {
  if (count > 15 || exponent < -22 || exponent > 22) return std::nullopt;
  const auto m = static_cast<double>(digits);  // below 10^15 < 2^53: exact
  return exponent >= 0 ? m * kExactPow10[static_cast<std::size_t>(exponent)]
                       : m / kExactPow10[static_cast<std::size_t>(-exponent)];
}

}  // namespace skarvel::detail
