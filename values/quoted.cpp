// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/quoted.h"

#include <cstdio>

namespace skarvel {

std::string Quoted(std::string_view text, std::size_t max) {
  std::string out = "\"";
  const bool cut = text.size() > max;
  for (unsigned char ch : text.substr(0, max)) {
    switch (ch) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20 || ch == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", ch);
          out += hex;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += cut ? "...\"" : "\"";
  return out;
}

}  // namespace skarvel
