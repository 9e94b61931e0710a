// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/health.h"

#include <cmath>
#include <cstdio>
#include <variant>

namespace skarvel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The checksum check of a line that could not be parsed, worded as the
// parser words it for a line it read.
std::optional<std::string> ChecksumProblem(std::string_view line, int n) {
  const std::string prefix = "line " + std::to_string(n) + ": ";
  if (line.size() < 69)
    return prefix + "there is no checksum (the line ends at column " + std::to_string(line.size()) +
           ")";
  if (!IsDigit(line[68])) return prefix + "column 69 does not hold a checksum digit";
  const int computed = ComputeLineChecksum(line);
  const int stated = line[68] - '0';
  if (computed == stated) return std::nullopt;
  return prefix + "the checksum is " + std::to_string(computed) + ", the line says " +
         std::to_string(stated);
}

// Whole days below ten are shown to a tenth.
std::string Days(double days) {
  char text[32];
  if (std::fabs(days) < 10) {
    std::snprintf(text, sizeof text, "%.1f", days);
  } else {
    std::snprintf(text, sizeof text, "%.0f", std::floor(days));
  }
  return text;
}

}  // namespace

std::vector<std::string> ElementSetProblems(const ElementSetParse& parse, std::string_view line1,
                                            std::string_view line2) {
  if (const auto* set = std::get_if<ElementSet>(&parse)) return set->warnings;
  std::vector<std::string> out;
  for (const FieldError& e : std::get<std::vector<FieldError>>(parse)) out.push_back(e.message);
  for (int n : {1, 2})
    if (auto problem = ChecksumProblem(n == 1 ? line1 : line2, n)) out.push_back(*problem);
  return out;
}

bool IsCheckedElementLine(std::string_view line, int n) {
  return line.size() >= 69 && line[0] == '0' + n && line[1] == ' ' && IsDigit(line[68]) &&
         line[68] - '0' == ComputeLineChecksum(line);
}

bool IsTwoLineForm(const std::vector<std::string>& lines) {
  return lines.size() >= 2 && IsCheckedElementLine(lines[0], 1) &&
         IsCheckedElementLine(lines[1], 2);
}

std::string TwoLineName(std::string_view line1) {
  std::string out;
  for (std::size_t i = 2; i < 7 && i < line1.size(); ++i)
    if (line1[i] != ' ') out += line1[i];
  return out;
}

std::string AgeText(double ageDays) {
  if (!std::isfinite(ageDays)) return "element set age unknown";
  if (ageDays < 0) return "element set epoch " + Days(-ageDays) + " days ahead of the clock";
  return "element set " + Days(ageDays) + " days old";
}

std::optional<std::string> StaleMark(double ageDays) {
  if (!std::isfinite(ageDays) || ageDays <= kStaleAfterDays) return std::nullopt;
  return "element set " + Days(ageDays) +
         " days old: a station-kept satellite may have been moved since; fetch a newer one";
}

std::optional<std::string> AheadMark(double ageDays) {
  if (!std::isfinite(ageDays) || -ageDays <= kAheadAfterDays) return std::nullopt;
  return "element set epoch " + Days(-ageDays) +
         " days ahead of the clock: the computer's date or the element set is wrong";
}

std::optional<std::string> AgeMark(double ageDays) {
  if (std::optional<std::string> stale = StaleMark(ageDays)) return stale;
  return AheadMark(ageDays);
}

}  // namespace skarvel
