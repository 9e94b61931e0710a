// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's aim fields carry a mark when the true direction of the
// satellite is far from their fixed-slot aim, or when the satellite is not
// geosynchronous; the longitude now when the propagator puts the satellite
// far from it. Tests of other marks look past them: a field's problem
// mark without the aim marks.
#pragma once

#include <string>
#include <string_view>

namespace skarvel::test {

inline std::string WithoutAimMark(std::string_view problem) {
  constexpr std::string_view kStart = "the satellite is now ";
  constexpr std::string_view kEnd = " from this aim: see SKY TRACK";
  if (problem.starts_with(kStart) && problem.ends_with(kEnd)) return {};
  if (problem == "not a geosynchronous satellite: its true direction is in SKY TRACK") return {};
  // The longitude now's, far from the propagator's.
  constexpr std::string_view kAtStart = "the satellite is now at ";
  constexpr std::string_view kAtEnd = " from this longitude from the mean motion: see SKY TRACK";
  if (problem.starts_with(kAtStart) && problem.ends_with(kAtEnd)) return {};
  return std::string(problem);
}

}  // namespace skarvel::test
