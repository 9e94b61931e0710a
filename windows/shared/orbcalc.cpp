// SPDX-License-Identifier: GPL-3.0-or-later
// Each result is stored as number text, and a later step that needs it reads
// it back from that text with the direct conversion, so it goes on with at
// most fifteen significant digits.
#include "windows/shared/orbcalc.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "model/field_io.h"
#include "model/marks.h"
#include "orbit/derivation.h"
#include "orbit/epoch.h"
#include "orbit/limits.h"
#include "values/calendar.h"
#include "values/field_text.h"
#include "windows/layouts/track.h"

namespace skarvel {

namespace {

using namespace kivtletk3;

constexpr std::string_view kFromZeroToBelowOne = "must be from 0 to below 1";
constexpr std::string_view kNoNodalPeriod = "no nodal period: perpre / meanmot is 360";

// Reads a number, marking the field with what is wrong with it, if anything;
// nullopt when it cannot be used.
std::optional<double> ReadChecked(WindowSet& ws, ControlRef field,
                                  std::string_view (*problem)(double)) {
  const std::optional<double> v = ReadNumber(ws, field);
  if (!v) return v;
  const std::string_view wrong = problem(*v);
  if (wrong.empty()) return v;
  ws.markProblem(field, wrong);
  return std::nullopt;
}

std::string_view EccentricityProblem(double e) {
  return e >= 0 && e < 1 ? std::string_view() : kFromZeroToBelowOne;
}

// Every input is read and marked on every call, so each bad one shows its
// mark; the results then follow the marks (model/marks.h).
void ReadInputs(WindowSet& ws) {
  ReadChecked(ws, meanmot, MeanMotionProblem);
  ReadChecked(ws, ecc, EccentricityProblem);
  ReadChecked(ws, incl, InclinationProblem);
  if (const std::optional<double> epoch = ReadNumber(ws, epoctim))
    if (const std::optional<std::string> problem = EpochDayProblem(*epoch))
      ws.markProblem(epoctim, *problem);
  ReadNumber(ws, meananom);
  ReadNumber(ws, arcofper);
  ReadNumber(ws, raofnode);
}

// A field the run may compute from, as its text reads: an input that carries
// no mark, or a result the run stored. The text is then always a number;
// were it not, the NaN would stop the run at the next store.
double Back(WindowSet& ws, ControlRef field) {
  return ws.numberOf(field).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Stores value() into result unless a field it is computed from is marked.
template <typename Compute>
void Derive(WindowSet& ws, ControlRef result, std::initializer_list<ControlRef> from,
            Compute value) {
  if (!Blocked(ws, result, from)) StoreNumber(ws, result, value());
}

// Runs the steps in order. A step computed from a marked field keeps its
// text and takes the mark of the cause, and so does every step after it that
// reads it.
void Run(WindowSet& ws) {
  // The period from the mean motion, and the semi-major axis from it.
  Derive(ws, period, {meanmot}, [&] { return Period(Back(ws, meanmot)); });
  Derive(ws, asemmajax, {period}, [&] { return SemiMajorAxis(Back(ws, period)); });

  // The semi-minor axis, and the drift rates of the node and the perigee.
  Derive(ws, bsemminax, {ecc, asemmajax},
         [&] { return SemiMinorAxis(Back(ws, ecc), Back(ws, asemmajax)); });
  Derive(ws, precession, {asemmajax, incl, ecc},
         [&] { return NodeRate(Back(ws, asemmajax), Back(ws, incl), Back(ws, ecc)); });
  Derive(ws, perpre, {asemmajax, incl, ecc},
         [&] { return PerigeeRate(Back(ws, asemmajax), Back(ws, incl), Back(ws, ecc)); });

  // The nodal period, the node's step in longitude from one crossing to the
  // next, the node's drift in minutes, and the height.
  if (!Blocked(ws, nodperiod, {perpre, meanmot, period})) {
    const double n = Back(ws, meanmot);
    if (NodalDenominator(Back(ws, perpre), n) == 0) {
      ws.markProblem(nodperiod, kNoNodalPeriod);
    } else {
      StoreNumber(ws, nodperiod, NodalPeriod(Back(ws, period), Back(ws, perpre), n));
    }
  }
  Derive(ws, loninc, {nodperiod, precession},
         [&] { return LongitudeStep(Back(ws, nodperiod), Back(ws, precession)); });
  Derive(ws, precmin, {precession}, [&] { return NodeDriftMinutes(Back(ws, precession)); });
  Derive(ws, htoe, {asemmajax}, [&] { return Height(Back(ws, asemmajax)); });

  // The epoch as calendar date and time (decoded only from a good epoch).
  const EpochDate d =
      ws.peek(epoctim).problem.empty() ? DecodeEpoch(Back(ws, epoctim)) : EpochDate{};
  const struct {
    ControlRef field;
    double value;
  } date[] = {{Text8, d.year},  {Text9, d.month},   {Text10, d.day},
              {Text11, d.hour}, {Text12, d.minute}, {Text13, d.second}};
  for (const auto& part : date) Derive(ws, part.field, {epoctim}, [&] { return part.value; });

  // Sidereal time at the epoch, in hours and degrees.
  constexpr ControlRef kDate[] = {Text8, Text9, Text10, Text11, Text12, Text13};
  double g = 0;
  if (!Blocked(ws, gmstt, kDate)) {
    g = gstim(d.year, d.month, d.day, d.hour, d.minute, d.second);
    StoreNumber(ws, gmstt, g);
  }
  Derive(ws, eptmsid, {gmstt}, [&] { return g; });
  Derive(ws, eptmdel, {eptmsid}, [&] { return g * 360 / 24; });

  // The node longitude at the epoch, brought into 0 to 360.
  if (!Blocked(ws, lonofnode, {eptmdel, meananom, arcofper, raofnode})) {
    const double sum =
        ((-Back(ws, eptmdel) + Back(ws, meananom)) + Back(ws, arcofper)) + Back(ws, raofnode);
    if (StoreNumber(ws, lonofnode, sum))
      StoreText(ws, lonofnode, NormaliseNodeLongitude(ws.text(lonofnode)));
  }
}

}  // namespace

void orbcalc(WindowSet& ws) {
  ReadInputs(ws);
  Run(ws);
}

}  // namespace skarvel
