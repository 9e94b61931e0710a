// SPDX-License-Identifier: GPL-3.0-or-later
#include "sun/line_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace skarvel::sun {
namespace {

struct Case {
  const char* what;
  std::function<double(double)> f;
  double a, b, expected;
};

TEST(LineSearch, GoldenSectionFindsTheMinimum) {
  // clang-format off
  const Case cases[] = {
      {"parabola", [](double x) { return (x - 3) * (x - 3); }, 0, 10, 3},
      {"V shape", [](double x) { return std::abs(x + 1); }, -5, 5, -1},
      {"cosine", [](double x) { return std::cos(x); }, 2, 4, std::numbers::pi},
      {"falls to the right end", [](double x) { return -x; }, 0, 1, 1},
      {"rises from the left end", [](double x) { return x; }, 0, 1, 0},
      {"minimum near the left end", [](double x) { return std::hypot(0.01, x + 1799); }, -1800,
       1800, -1799},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    const double x = GoldenSectionMinimum(
        [&](double v) {
          ++calls;
          return c.f(v);
        },
        c.a, c.b, 1e-3);
    EXPECT_NEAR(x, c.expected, 1e-3);
    // One evaluation a step: (b - a) / tolerance shrinks by the golden ratio.
    EXPECT_LE(calls, 2 + std::ceil(std::log((c.b - c.a) / 1e-3) / std::log(1.618)));
  }
}

TEST(LineSearch, BisectionFindsTheSignChange) {
  // clang-format off
  const Case cases[] = {
      {"rising", [](double x) { return x * x * x - 2; }, 0, 2, std::cbrt(2.0)},
      {"falling", [](double x) { return 0.25 - x; }, 0, 1, 0.25},
      {"bounds reversed", [](double x) { return x - 0.75; }, 1, 0, 0.75},
      {"zero at the left end", [](double x) { return x; }, 0, 1, 0},
      {"step", [](double x) { return x < 0.6 ? -1.0 : 1.0; }, 0, 1, 0.6},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(BisectRoot(c.f, c.a, c.b, 1e-6), c.expected, 1e-6);
  }
}

}  // namespace
}  // namespace skarvel::sun
