// SPDX-License-Identifier: GPL-3.0-or-later
// What a window hears of: a change to the state the windows share. A window
// that changes it tells the others with WindowSet::tell(topic); a window's
// behaviour lists the topics it hears (WindowBehaviour::hears), and the
// handler of each runs at once in every loaded window that hears it.
#pragma once

#include <cstdint>

namespace skarvel {

enum class Topic : std::uint8_t {
  Site,       // the site's latitude or longitude moved (the main window's scroll bars)
  Selection,  // the browser selected another entry (the main window's VScroll1), or the
              // track window's edits changed the selected one (Selection::edited)
  Catalogue,  // an element-set file was read into the catalogue; entry 1 is selected
  Dish,       // the dish's diameter, frequency or offset angle changed
  Tick,       // the present UTC moved on (the time window's clock, once a second)
};

}  // namespace skarvel
