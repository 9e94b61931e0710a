// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and storing numbers as field text, with the per-control problem
// marks that tell the user which field holds what cannot be computed.
#pragma once

#include <optional>
#include <string_view>

#include "model/window_set.h"

namespace skarvel {

inline constexpr std::string_view kNotANumber = "not a number";
inline constexpr std::string_view kCannotCompute = "cannot be computed from the fields it reads";

// The field's whole text as one number (the direct conversion). A text that
// is no number marks the field "not a number" and gives nullopt; a good one
// clears the mark. A field whose mark is about its source or a cause
// elsewhere (MarkOf, model/marks.h) gives nullopt and keeps its mark.
std::optional<double> ReadNumber(WindowSet& ws, ControlRef field);

// ReadNumber of a number that must lie from lo to hi: one outside marks the
// field with problem and gives nullopt.
std::optional<double> ReadInRange(WindowSet& ws, ControlRef field, double lo, double hi,
                                  std::string_view problem);

// Stores value as number text. A value that is not finite is never stored:
// the field keeps its last text and is marked with problem instead.
bool StoreNumber(WindowSet& ws, ControlRef field, double value,
                 std::string_view problem = kCannotCompute);

// Stores text that a computation produced from finite values, and clears the
// field's mark; for a result that could not be computed, marks it instead.
void StoreText(WindowSet& ws, ControlRef field, std::string_view text);

}  // namespace skarvel
