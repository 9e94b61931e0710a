// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a field's text holds what a C library or a stream writes for a NaN
// or an infinity: "nan" or "inf" of any case, not preceded by a letter, since
// the initial texts "meananom" and "mnan" are control names.
#pragma once

#include <string_view>

namespace skarvel::test {

inline bool HoldsNoNumberWord(std::string_view text) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto letter = [&](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    if (i > 0 && letter(text[i - 1])) continue;
    const char w[3] = {lower(text[i]), lower(text[i + 1]), lower(text[i + 2])};
    if ((w[0] == 'n' && w[1] == 'a' && w[2] == 'n') || (w[0] == 'i' && w[1] == 'n' && w[2] == 'f'))
      return true;
  }
  return false;
}

}  // namespace skarvel::test
