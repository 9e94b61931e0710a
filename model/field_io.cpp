// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/field_io.h"

#include <cmath>

#include "model/marks.h"

namespace skarvel {

std::optional<double> ReadNumber(WindowSet& ws, ControlRef field) {
  const std::optional<double> n = ws.numberOf(field);
  // A mark about what the text stands for is not the text's to clear.
  if (ws.peek(field).problemOf != MarkOf::Text) return std::nullopt;
  if (n) {
    ws.clearProblem(field);
  } else {
    ws.markProblem(field, kNotANumber);
  }
  return n;
}

std::optional<double> ReadInRange(WindowSet& ws, ControlRef field, double lo, double hi,
                                  std::string_view problem) {
  const std::optional<double> n = ReadNumber(ws, field);
  if (!n || (*n >= lo && *n <= hi)) return n;
  ws.markProblem(field, problem);
  return std::nullopt;
}

bool StoreNumber(WindowSet& ws, ControlRef field, double value, std::string_view problem) {
  if (!std::isfinite(value)) {
    ws.markProblem(field, problem);
    return false;
  }
  ws.setNumber(field, value);
  ws.clearProblem(field);
  return true;
}

void StoreText(WindowSet& ws, ControlRef field, std::string_view text) {
  ws.setText(field, text);
  ws.clearProblem(field);
}

}  // namespace skarvel
