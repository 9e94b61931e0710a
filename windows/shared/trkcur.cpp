// SPDX-License-Identifier: GPL-3.0-or-later
// Each result is stored as number text and read back from that text by the
// steps after it; every expression is evaluated in doubles in the order
// written.
#include "windows/shared/trkcur.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "model/field_io.h"
#include "model/marks.h"
#include "values/calendar.h"
#include "values/field_text.h"
#include "values/instant.h"  // kMinutesPerDay
#include "values/year_day.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"

namespace skarvel {

namespace {

// Keeps the nodal revolutions finite while nodperiod reads as 0, and is added
// to the mean motion likewise.
constexpr double kNudge = 1e-08;

double ValOf(WindowSet& ws, ControlRef field) { return ws.valOf(field); }

// Stores a whole number of Mod 360 degrees, or marks why it cannot be had.
void StoreWholeDegrees(WindowSet& ws, ControlRef field, double degrees) {
  if (!std::isfinite(degrees)) {
    ws.markProblem(field, kCannotCompute);
    return;
  }
  const std::optional<std::int32_t> whole = WholeNumber(degrees);
  if (!whole) {
    ws.markProblem(field, kBeyondWholeNumber);
    return;
  }
  StoreText(ws, field, NumText(Mod(*whole, 360)));
}

}  // namespace

void trkcur(WindowSet& ws) {
  using namespace kivtletk3;

  // The two inputs only this computation reads; orbcalc reads and marks the
  // others. Each result then follows the marks of what it reads
  // (model/marks.h).
  ReadNumber(ws, decayrt);
  ReadNumber(ws, epocrev);

  // The present revolution by the time window's clock (jdb): the days since
  // the epoch, the mean motion with half the decay over them, and the
  // revolutions since the epoch from the epoch's revolution number; Text3 is
  // the angle through the current revolution, in radians, the whole
  // revolutions held as a 32-bit integer.
  if (!Blocked(ws, Text3, {epoctim, meanmot, decayrt, epocrev, kivtime::jdb})) {
    const double t = ElapsedDays(ValOf(ws, epoctim), ValOf(ws, kivtime::jdb));
    const double meanMotion = ValOf(ws, meanmot) + (t * ValOf(ws, decayrt)) / 2;
    const double revolutions = ValOf(ws, epocrev) + t * meanMotion;
    if (!std::isfinite(revolutions)) {
      ws.markProblem(Text3, kCannotCompute);
    } else if (!WholeNumber(Int(revolutions))) {
      ws.markProblem(Text3, kBeyondWholeNumber);
    } else {
      StoreNumber(ws, Text3, ((revolutions - Int(revolutions)) * 2) * PI);
    }
  }

  // The days since the epoch by curtim (deltim). Everything after it reads
  // it back.
  if (!Blocked(ws, deltim, {epoctim, curtim}))
    StoreNumber(ws, deltim, ElapsedDays(ValOf(ws, epoctim), ValOf(ws, curtim)));

  // The revolutions since the epoch: node to node, by the nodal period
  // (delrev), and by the mean motion and its decay (delrevp).
  if (!Blocked(ws, delrev, {deltim, nodperiod}))
    StoreNumber(ws, delrev, (ValOf(ws, deltim) * kMinutesPerDay) / (ValOf(ws, nodperiod) + kNudge));
  if (!Blocked(ws, delrevp, {deltim, meanmot, decayrt})) {
    const double days = ValOf(ws, deltim);
    StoreNumber(ws, delrevp,
                days * (ValOf(ws, meanmot) + kNudge) + ValOf(ws, decayrt) * (days * days));
  }

  // The node's longitude now (curlan), moved by loninc at each whole nodal
  // revolution, and the revolution number now (currev).
  if (!Blocked(ws, curlan, {lonofnode, loninc, delrev}))
    StoreWholeDegrees(ws, curlan,
                      -(ValOf(ws, lonofnode) - ValOf(ws, loninc) * Int(ValOf(ws, delrev))));
  if (!Blocked(ws, currev, {delrev, epocrev}))
    StoreNumber(ws, currev, Int(ValOf(ws, delrev)) + ValOf(ws, epocrev));

  // The argument of perigee now (curaop), turned by the perigee's drift
  // since the epoch.
  if (!Blocked(ws, curaop, {arcofper, perpre, deltim}))
    StoreNumber(ws, curaop, ValOf(ws, arcofper) + ValOf(ws, perpre) * ValOf(ws, deltim));
}

}  // namespace skarvel
