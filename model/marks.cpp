// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/marks.h"

namespace skarvel {

namespace {

// Every mark that says a result cannot be computed, the rule's own and
// field_io's "cannot be computed from the fields it reads", begins so.
constexpr std::string_view kResultMark = "cannot be computed";

// A field's problem as a phrase about the field: "mean motion must be above
// 0", "site latitude is not a number", "epoch: day 366 does not exist in 1999".
std::string Phrase(std::string_view field, std::string_view problem) {
  std::string out(field);
  if (problem.starts_with("must ") || problem.starts_with("is ")) {
    out += ' ';
  } else if (problem.starts_with("not ")) {
    out += " is ";
  } else {
    out += ": ";
  }
  out += problem;
  return out;
}

}  // namespace

void MarkCause(WindowSet& ws, ControlRef field, std::string_view cause) {
  ws.markProblem(field, cause, MarkOf::Cause);
}

void MarkSource(WindowSet& ws, ControlRef field, std::string_view problem) {
  ws.markProblem(field, problem, MarkOf::Source);
}

bool PassesOn(const ControlState& field) {
  return !field.problem.empty() && (field.problemOf == MarkOf::Cause ||
                                    std::string_view(field.problem).starts_with(kResultMark));
}

std::string CauseFrom(const WindowSet& ws, ControlRef field) {
  const ControlState& s = ws.peek(field);
  if (s.problem.empty()) return {};
  if (PassesOn(s)) return s.problem;
  const ControlSpec& control = ws.specOf(field);
  const WindowSpec& window = ws.specOf(field.window);
  std::string cause(kCannotBeComputed);
  cause += Phrase(control.called.empty() ? control.name : control.called, s.problem);
  cause += " (";
  cause += window.called.empty() ? window.name : window.called;
  cause += ')';
  return cause;
}

bool Blocked(WindowSet& ws, ControlRef result, std::span<const ControlRef> reads) {
  for (ControlRef read : reads) {
    if (ws.peek(read).problem.empty()) continue;
    MarkCause(ws, result, CauseFrom(ws, read));
    return true;
  }
  if (PassesOn(ws.peek(result))) ws.clearProblem(result);
  return false;
}

bool Blocked(WindowSet& ws, ControlRef result, std::initializer_list<ControlRef> reads) {
  return Blocked(ws, result, std::span<const ControlRef>(reads.begin(), reads.size()));
}

}  // namespace skarvel
