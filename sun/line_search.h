// SPDX-License-Identifier: GPL-3.0-or-later
// The two one-dimensional searches the outage search refines with: the
// minimum of a unimodal function by golden-section search (Kiefer, "Sequential
// minimax search for a maximum", Proc. AMS 4, 1953), and a root of a function
// that changes sign across an interval by bisection.
#pragma once

#include <cmath>

namespace skarvel::sun {

// The argument of the smallest value of f on [a, b], where f falls and then
// rises (or only falls, or only rises), to within `tolerance`: the interval
// shrinks by the golden ratio with one evaluation a step.
template <class F>
double GoldenSectionMinimum(F&& f, double a, double b, double tolerance) {
  const double shrink = (std::sqrt(5.0) - 1) / 2;  // 1 / golden ratio
  double x1 = b - shrink * (b - a), x2 = a + shrink * (b - a);
  double f1 = f(x1), f2 = f(x2);
  while (b - a > tolerance) {
    if (f1 < f2) {  // the minimum is in [a, x2]
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - shrink * (b - a);
      f1 = f(x1);
    } else {  // in [x1, b]
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + shrink * (b - a);
      f2 = f(x2);
    }
  }
  return (a + b) / 2;
}

// A point within `tolerance` of where f changes sign in [a, b], given that
// f(a) and f(b) have opposite signs (or one is 0): the interval is halved
// until it is narrower than the tolerance, keeping the sign change inside.
template <class F>
double BisectRoot(F&& f, double a, double b, double tolerance) {
  const bool rising = f(a) < f(b);
  while (std::abs(b - a) > tolerance) {
    const double m = (a + b) / 2;
    if ((f(m) < 0) == rising) {
      a = m;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

}  // namespace skarvel::sun
