// SPDX-License-Identifier: GPL-3.0-or-later
// The health of an element set as the catalogue reads it: what is wrong with
// its two lines, whether a file is in the two-line form (no name lines), and
// how old the set is. An entry that fails a check is still read; the checks
// only say what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/element_set.h"

namespace skarvel {

// What is wrong with the two lines as parse read them, one sentence each:
// every field error, and the checksum, line-number and catalogue-number
// checks ("line 2: the checksum is 4, the line says 7"). Empty when nothing is.
std::vector<std::string> ElementSetProblems(const ElementSetParse& parse, std::string_view line1,
                                            std::string_view line2);

// Whether line is element line n (1 or 2) with a checksum that agrees: it
// starts with the digit n and a blank, and column 69 holds its checksum.
bool IsCheckedElementLine(std::string_view line, int n);

// Whether the lines are element sets without name lines: the first two are
// a checked line 1 and a checked line 2.
bool IsTwoLineForm(const std::vector<std::string>& lines);

// The name an entry of a two-line file takes: its catalogue number, columns
// 3-7 of line 1 without blanks.
std::string TwoLineName(std::string_view line1);

// An element set older than this is marked: propagation cannot foresee a
// station-keeping manoeuvre, so its age is the user's only warning.
inline constexpr double kStaleAfterDays = 14;

// The age as the main window shows it, at present: "element set 3.2 days
// old"; an age before the epoch (a set from the future by the clock) says so.
std::string AgeText(double ageDays);
// The mark of a stale set, or nullopt when it is not older than
// kStaleAfterDays: "element set 137 days old: a station-kept satellite may
// have been moved since; fetch a newer one".
std::optional<std::string> StaleMark(double ageDays);

// An epoch further ahead of the clock than this is marked: an element set
// is published after its epoch, within days of it, so a set a year ahead
// says that the computer's date or the set is wrong, and every figure
// propagated from it then is too. A Julian year, 365.25 days (IAU).
inline constexpr double kAheadAfterDays = 365.25;

// The mark of a set whose epoch lies more than kAheadAfterDays ahead of the
// clock, or nullopt: "element set epoch 11102.1 days ahead of the clock: the
// computer's date or the element set is wrong".
std::optional<std::string> AheadMark(double ageDays);

// The mark of the age as every window that shows it gives it: StaleMark's,
// else AheadMark's; nullopt when the age is neither.
std::optional<std::string> AgeMark(double ageDays);

}  // namespace skarvel
