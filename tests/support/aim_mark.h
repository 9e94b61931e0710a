// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's aim fields carry a mark when the true direction of the
// satellite is far from their fixed-slot aim, or when the satellite is not
// geosynchronous. Tests of other marks look past them: a field's problem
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
  return std::string(problem);
}

}  // namespace skarvel::test
