// SPDX-License-Identifier: GPL-3.0-or-later
// A text of the model as a widget shows it: control characters, the
// bidirectional controls and bytes that are not UTF-8 as visible marks
// (values/terminal_text.h), so that a crafted name can neither hide in a
// window nor turn the text after it round.
#pragma once

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>

#include "values/terminal_text.h"

namespace skarvel::view {

inline QString VisibleText(std::string_view text) {
  // Plain ASCII, the tab and the line ends need no look at their characters.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x20 && b < 0x7f) || b == '\t' || b == '\r' || b == '\n';
  });
  if (plain) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const std::string shown = WithVisibleMarks(text);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace skarvel::view
