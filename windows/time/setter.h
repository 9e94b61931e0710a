// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's setter: its six fields checked as a UTC date and time of
// the calendar (clock/setter.h), with the marks of the three sidereal-time
// fields that "Calc Sidereal Time" fills from them.
#pragma once

#include <optional>

#include "model/window_set.h"

namespace skarvel {

struct SetterUtc {
  double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads the six fields and marks each one that is no number or no part of a
// real date and time; the three result fields take the cause by the marking
// rule (model/marks.h), or lose their marks once every field is right. The
// date and time when every field is right.
std::optional<SetterUtc> CheckSetter(WindowSet& ws);

namespace kivtime {
// The Change handler of each setter field. Once "Calc Sidereal Time" has
// found a field wrong, the marks follow the fields as they change, and go
// as soon as every field is right; before that a change checks nothing.
void SetterField_Change(WindowSet& ws);
}  // namespace kivtime

}  // namespace skarvel
