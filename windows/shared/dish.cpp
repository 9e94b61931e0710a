// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/dish.h"

#include <string_view>

#include "model/marks.h"

namespace skarvel {

namespace {

// Every problem sky::BeamOf gives begins so: a mark that does is this rule's.
constexpr std::string_view kAboutTheDish = "the dish";

}  // namespace

std::string BeamMark(const sky::Beam& beam) {
  return beam.problem.empty() ? std::string() : std::string(kCannotBeComputed) + beam.problem;
}

void MarkForBeam(WindowSet& ws, std::span<const ControlRef> results, const sky::Beam& beam) {
  const std::string mark = BeamMark(beam);
  const std::string ours = std::string(kCannotBeComputed) + std::string(kAboutTheDish);
  for (ControlRef c : results) {
    if (!mark.empty()) {
      ws.markProblem(c, mark, MarkOf::Cause);
    } else if (ws.peek(c).problem.starts_with(ours)) {
      ws.clearProblem(c);
    }
  }
}

void MarkForBeam(WindowSet& ws, std::initializer_list<ControlRef> results, const sky::Beam& beam) {
  MarkForBeam(ws, std::span<const ControlRef>(results.begin(), results.size()), beam);
}

}  // namespace skarvel
