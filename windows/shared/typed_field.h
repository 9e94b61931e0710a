// SPDX-License-Identifier: GPL-3.0-or-later
// A value typed into a text box, taken when the user ends the edit (Enter,
// Tab, leaving the box: Event::Commit), never at each keystroke: typing
// "1,2" must not take the "1" on the way. A value that is refused leaves the
// value that was in use before the typing began, and the box's mark names
// it ("... 1.2 m stays in use."); the box keeps what was typed, so that the
// user sees what to mend.
//
// A window binds the box's Commit, reads the text, and calls TakeTyped or
// RefuseTyped:
//
//   void DIAMETER_Commit(WindowSet& ws) {
//     const sky::DishInput in = sky::ReadDiameter(ws.text(DIAMETER));
//     Dish& dish = DishOf(ws);
//     if (!in.error.empty())
//       return RefuseTyped(ws, DIAMETER, in.error, NumText(dish.diameterM) + " m");
//     TakeTyped(ws, DIAMETER, NumText(in.value));  // "1,2" shows as "1.2"
//     if (in.value == dish.diameterM) return;      // Enter again: nothing new
//     dish.diameterM = in.value;
//     ws.tell(Topic::Dish);
//   }
//   constexpr EventBinding kEvents[] = {{DIAMETER, Event::Commit, DIAMETER_Commit}, ...};
//
// A Commit may come with the text unchanged (Enter pressed twice), and a
// box bound to Commit alone runs nothing while it is typed into. Numbers are
// read with values/typed_number.h, which takes a decimal comma where it
// cannot group thousands.
#pragma once

#include <string>
#include <string_view>

#include "model/window_set.h"

namespace skarvel {

// The typed value is taken: the box shows it in the window's own form
// (shown; "1.2" for a "1,2" typed) and loses its mark.
void TakeTyped(WindowSet& ws, ControlRef box, std::string_view shown);

// The typed value is refused: the box keeps its text and is marked with why
// and the value that stays in use (RefusedMark); nothing else changes.
void RefuseTyped(WindowSet& ws, ControlRef box, std::string_view why, std::string_view inUse);

// The mark of a refused value: why, then "1.2 m stays in use." ("The dish
// diameter must be above 0 and at most 100 m. 1.2 m stays in use.", "not an
// elevation from -90 to 90 degrees; 15.36° stays in use."). An empty inUse
// (nothing was in use) gives why alone.
std::string RefusedMark(std::string_view why, std::string_view inUse);

}  // namespace skarvel
