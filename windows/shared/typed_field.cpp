// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/typed_field.h"

namespace skarvel {

void TakeTyped(WindowSet& ws, ControlRef box, std::string_view shown) {
  ws.setText(box, shown);
  ws.clearProblem(box);
}

void RefuseTyped(WindowSet& ws, ControlRef box, std::string_view why, std::string_view inUse) {
  ws.markProblem(box, RefusedMark(why, inUse));
}

std::string RefusedMark(std::string_view why, std::string_view inUse) {
  std::string mark(why);
  if (inUse.empty()) return mark;
  // A sentence goes on with another; a phrase with a semicolon.
  mark += !mark.empty() && mark.back() == '.' ? " " : "; ";
  mark += inUse;
  mark += " stays in use.";
  return mark;
}

}  // namespace skarvel
