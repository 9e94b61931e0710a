// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/c_locale.h"

namespace skarvel::rotator {

ScopedCLocale::ScopedCLocale() {
  c_ = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  if (c_ != locale_t{}) previous_ = ::uselocale(c_);
}

ScopedCLocale::~ScopedCLocale() {
  if (c_ == locale_t{}) return;
  ::uselocale(previous_);
  ::freelocale(c_);
}

}  // namespace skarvel::rotator
