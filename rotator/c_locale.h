// SPDX-License-Identifier: GPL-3.0-or-later
// The C locale for the calling thread while it lives. Hamlib formats the
// numbers it sends with printf ("P %f %f" in its NET rotctl) and reads the
// ones it gets with atof, both of which follow the thread's locale: under a
// German LC_NUMERIC (which the desktop view's toolkit sets from the user's
// environment) it would send "P 174,460000 ...", which rotctld reads as 174.
// uselocale(3) changes the locale of this thread alone, so the window
// thread keeps the user's.
#pragma once

#include <locale.h>

namespace skarvel::rotator {

class ScopedCLocale {
 public:
  ScopedCLocale();
  ~ScopedCLocale();
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;
  // Whether the C locale could be made (it always can, short of memory).
  bool active() const { return c_ != locale_t{}; }

 private:
  locale_t c_{};
  locale_t previous_{};
};

}  // namespace skarvel::rotator
