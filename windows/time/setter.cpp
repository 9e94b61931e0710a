// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/time/setter.h"

#include <cmath>
#include <string>
#include <string_view>

#include "clock/setter.h"
#include "model/field_io.h"
#include "model/marks.h"
#include "values/field_text.h"
#include "windows/layouts/time.h"

namespace skarvel {

namespace {

using namespace kivtime;

// A number too large for a double ("1e999") is marked so, not as a word.
constexpr std::string_view kTooLarge = "too large a number to compute with";

// The fields in the order a date is read, year first: the first of them
// that is wrong names the cause of the results' marks.
constexpr ControlRef kFields[] = {Text6, Text5, Text4, Text7, Text8, Text9};
constexpr ControlRef kResults[] = {Text3, Text10, Text11};

std::optional<double> ReadField(WindowSet& ws, ControlRef field) {
  const std::optional<double> n = ReadNumber(ws, field);
  if (!n && !std::isfinite(ws.valOf(field))) ws.markProblem(field, kTooLarge);
  return n;
}

void Mark(WindowSet& ws, ControlRef field, const std::string& problem) {
  if (!problem.empty()) ws.markProblem(field, problem);
}

}  // namespace

std::optional<SetterUtc> CheckSetter(WindowSet& ws) {
  SetterFields f;
  f.year = ReadField(ws, Text6);
  f.month = ReadField(ws, Text5);
  f.day = ReadField(ws, Text4);
  f.hour = ReadField(ws, Text7);
  f.minute = ReadField(ws, Text8);
  f.second = ReadField(ws, Text9);
  const SetterProblems p = CheckSetterDate(f);
  Mark(ws, Text6, p.year);
  Mark(ws, Text5, p.month);
  Mark(ws, Text4, p.day);
  Mark(ws, Text7, p.hour);
  Mark(ws, Text8, p.minute);
  Mark(ws, Text9, p.second);

  bool blocked = false;
  for (ControlRef result : kResults) blocked = Blocked(ws, result, kFields) || blocked;
  if (blocked) return std::nullopt;
  return SetterUtc{*f.year, *f.month, *f.day, *f.hour, *f.minute, *f.second};
}

void kivtime::SetterField_Change(WindowSet& ws) {
  bool marked = false;
  for (ControlRef c : kFields) marked = marked || !ws.peek(c).problem.empty();
  for (ControlRef c : kResults) marked = marked || !ws.peek(c).problem.empty();
  if (marked) CheckSetter(ws);
}

}  // namespace skarvel
