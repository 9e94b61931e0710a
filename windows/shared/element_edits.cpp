// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/element_edits.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/element_set.h"
#include "orbit/epoch.h"
#include "values/instant.h"
#include "values/quoted.h"
#include "windows/layouts/track.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/topics.h"

namespace skarvel {

namespace {

using namespace kivtletk3;

constexpr ControlRef kElementFields[] = {epoctim,  incl,    raofnode, ecc,    arcofper,
                                         meananom, meanmot, decayrt,  epocrev};
constexpr std::size_t kFieldCount = std::size(kElementFields);

// An epoch year-day number YYDDD.dddddddd as the instant of its day and
// fraction, the year by the element-set century rule; or why it is none.
std::optional<UtcInstant> EpochInstant(double yearDay, std::string& problem) {
  if (const std::optional<std::string> wrong = EpochDayProblem(yearDay)) {
    problem = *wrong;
    return std::nullopt;
  }
  const double year = EpochYear(yearDay);
  const double day = yearDay - std::floor(yearDay / 1000) * 1000;
  const double whole = std::floor(day);
  // As the lines' epoch is read (catalogue/element_set.h).
  const UtcInstant newYear = UtcInstant::FromCalendar(static_cast<int>(year), 1, 1);
  return UtcInstant::FromParts(newYear.jd1 + (whole - 1), day - whole);
}

// The set with each edited field's value in place of its own; false with
// the problem when a field gives no value the set can hold.
bool Edit(WindowSet& ws, const std::vector<std::string>& filled, ElementSet& set,
          std::string& problem) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const ControlRef field = kElementFields[i];
    const std::string& text = ws.text(field);
    if (i < filled.size() && text == filled[i]) continue;  // as the lines give it
    const std::optional<double> value = ws.numberOf(field);
    const std::string called(ws.specOf(field).called);
    if (!value || !std::isfinite(*value)) {
      problem = "the track window's " + called + " " + Quoted(text) + " is not a number";
      return false;
    }
    const double v = *value;
    if (field == epoctim) {
      std::string why;
      const std::optional<UtcInstant> epoch = EpochInstant(v, why);
      if (!epoch) {
        problem = "the track window's epoch " + Quoted(text) + ": " + why;
        return false;
      }
      set.epoch = *epoch;
      set.epochYear = static_cast<int>(EpochYear(v));
      set.epochDay = v - std::floor(v / 1000) * 1000;
    } else if (field == incl) {
      set.inclinationDeg = v;
    } else if (field == raofnode) {
      set.raanDeg = v;
    } else if (field == ecc) {
      set.eccentricity = v;
    } else if (field == arcofper) {
      set.argumentOfPerigeeDeg = v;
    } else if (field == meananom) {
      set.meanAnomalyDeg = v;
    } else if (field == meanmot) {
      set.meanMotionRevPerDay = v;
    } else if (field == decayrt) {
      set.meanMotionDotOver2RevPerDay2 = v;
    } else if (field == epocrev) {
      // A count of revolutions, which the propagator does not use.
      if (!(std::fabs(v) < 1e9)) {
        problem = "the track window's " + called + " " + Quoted(text) + " is too large";
        return false;
      }
      set.revolutionNumber = static_cast<int>(std::lround(v));
    }
  }
  return true;
}

}  // namespace

void ElementFieldsFilling(WindowSet& ws) {
  Selection& s = SelectionOf(ws);
  s.filling = true;
  if (s.edited) {
    s.edited.reset();
    ++s.edits;
  }
}

void ElementFieldsFilled(WindowSet& ws) {
  Selection& s = SelectionOf(ws);
  s.filled.clear();
  for (ControlRef field : kElementFields) s.filled.push_back(ws.peek(field).text);
  s.filling = false;
}

void ElementFieldEdited(WindowSet& ws) {
  Selection& s = SelectionOf(ws);
  if (s.filling) return;
  if (!HasElementSet(s) || s.satidx < 1 || s.satidx > kCatalogueSize) return;
  const CatalogueEntry& base = CatalogueOf(ws).satlist[static_cast<std::size_t>(s.satidx - 1)];
  if (!base.set) return;
  ElementSet set = *base.set;
  std::string problem;
  CatalogueEntry edited;
  if (Edit(ws, s.filled, set, problem)) {
    edited = WithElements(base, std::move(set));
  } else {
    // No set: every window says why, as for lines that cannot be read.
    edited.name = base.name;
    edited.line1 = base.line1;
    edited.line2 = base.line2;
    edited.problems = base.problems;
    edited.unreadable = problem;
  }
  s.edited = std::make_shared<const CatalogueEntry>(std::move(edited));
  ++s.edits;
  ws.tell(Topic::Selection);
}

}  // namespace skarvel
