// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/tlefld.h"

#include <cmath>
#include <string>
#include <string_view>

#include "model/field_io.h"
#include "model/marks.h"
#include "values/field_text.h"
#include "windows/layouts/track.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/element_edits.h"

namespace skarvel {

namespace {

// A column that spells a number too large for a double ("1E999") gives no
// number to store: the field keeps its text and carries this mark.
constexpr std::string_view kTooLarge = "the element line holds a number too large to use";
// An epoch whose year the field's two digits cannot give.
constexpr std::string_view kEpochOutOfColumns =
    "the epoch's year lies outside 1957 to 2056, the years that two digits give";

// One element field: the number that Val reads from the cut, as number text.
// The text a too large number leaves is not this entry's: no reader takes it.
void Extract(WindowSet& ws, ControlRef field, std::string_view cut) {
  const double value = Val(cut);
  if (!std::isfinite(value)) {
    MarkSource(ws, field, kTooLarge);
    return;
  }
  StoreNumber(ws, field, value);
}

constexpr ControlRef kElementFields[] = {
    kivtletk3::epoctim, kivtletk3::incl,     kivtletk3::raofnode,
    kivtletk3::ecc,     kivtletk3::arcofper, kivtletk3::meananom,
    kivtletk3::meanmot, kivtletk3::decayrt,  kivtletk3::epocrev};

void Fill(WindowSet& ws);

// The nine fields from a set's values, where there are no lines to cut:
// each field takes what its columns would have given, at full precision.
void FromSet(WindowSet& ws, const ElementSet& set) {
  // Columns 19-32: the year's last two digits, then the day of the year;
  // two digits give the years 1957 to 2056 only.
  if (set.epochYear >= 1957 && set.epochYear <= 2056) {
    StoreNumber(ws, kivtletk3::epoctim, (set.epochYear % 100) * 1000.0 + set.epochDay);
  } else {
    MarkSource(ws, kivtletk3::epoctim, kEpochOutOfColumns);
  }
  StoreNumber(ws, kivtletk3::incl, set.inclinationDeg);
  StoreNumber(ws, kivtletk3::raofnode, set.raanDeg);
  StoreNumber(ws, kivtletk3::ecc, set.eccentricity);
  StoreNumber(ws, kivtletk3::arcofper, set.argumentOfPerigeeDeg);
  StoreNumber(ws, kivtletk3::meananom, set.meanAnomalyDeg);
  StoreNumber(ws, kivtletk3::meanmot, set.meanMotionRevPerDay);
  StoreNumber(ws, kivtletk3::decayrt, set.meanMotionDotOver2RevPerDay2);
  StoreNumber(ws, kivtletk3::epocrev, set.revolutionNumber);
}

}  // namespace

void tlefld(WindowSet& ws) {
  // The fields show the selected entry's lines again: edits made of them
  // before end (windows/shared/element_edits.h).
  ElementFieldsFilling(ws);
  Fill(ws);
  ElementFieldsFilled(ws);
}

namespace {

void Fill(WindowSet& ws) {
  // Copies, so that what the Change handlers of the fields do cannot move
  // the lines under the cuts.
  const Selection& v = SelectionOf(ws);
  if (!HasElementSet(v)) {
    // No element set to cut: the fields keep their texts and say why, and
    // every result computed from them takes that mark (model/marks.h).
    for (ControlRef field : kElementFields) MarkCause(ws, field, kNoElementSet);
    return;
  }
  if (!v.noLines.empty()) {
    // A record that two lines cannot hold: its values as read.
    const CatalogueEntry* entry = SelectedEntry(ws);
    if (entry != nullptr && entry->set) return FromSet(ws, *entry->set);
  }
  const std::string line1 = v.tleln1;
  const std::string line2 = v.tleln2;

  // In this order: the writes into epoctim, raofnode, arcofper and meananom
  // copy their texts into the main window as they happen.
  Extract(ws, kivtletk3::epoctim, Mid(line1, 19, 14));
  Extract(ws, kivtletk3::incl, Mid(line2, 9, 8));
  Extract(ws, kivtletk3::raofnode, Mid(line2, 18, 8));
  // The eccentricity's digits carry an understood decimal point in front.
  std::string eccentricity = ".";
  eccentricity += Mid(line2, 27, 7);
  Extract(ws, kivtletk3::ecc, eccentricity);
  Extract(ws, kivtletk3::arcofper, Mid(line2, 35, 8));
  Extract(ws, kivtletk3::meananom, Mid(line2, 44, 8));
  Extract(ws, kivtletk3::meanmot, Mid(line2, 53, 11));
  Extract(ws, kivtletk3::decayrt, Mid(line1, 34, 10));
  Extract(ws, kivtletk3::epocrev, Mid(line2, 64, 5));
}

}  // namespace

}  // namespace skarvel
