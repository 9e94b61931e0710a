// Each result is stored as number text, and a later step that needs it reads
// it back from that text with the direct conversion, so it goes on with at
// most fifteen significant digits.
#include "windows/track/orbcalc.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "orbit/derivation.h"
#include "orbit/epoch.h"
#include "values/calendar.h"
#include "values/field_text.h"
#include "model/field_io.h"
#include "windows/track/layout.h"

namespace skarvel {

namespace {

using namespace kivtletk3;

constexpr std::string_view kMustBeAboveZero = "must be above 0";
constexpr std::string_view kFromZeroToBelowOne = "must be from 0 to below 1";
constexpr std::string_view kNoNodalPeriod = "no nodal period: perpre / meanmot is 360";

// The inputs, each nullopt when it cannot be used.
struct Inputs {
  std::optional<double> meanMotion, eccentricity, inclination;
  std::optional<double> epoch, meanAnomaly, perigee, node;
};

// Reads a number that must lie in a range, marking the field when it does not.
std::optional<double> ReadInRange(WindowSet& ws, ControlRef field, bool (*inRange)(double),
                                  std::string_view problem) {
  const std::optional<double> v = ReadNumber(ws, field);
  if (v && !inRange(*v)) {
    ws.markProblem(field, problem);
    return std::nullopt;
  }
  return v;
}

// Every input is read and marked on every call, so each bad one shows its
// mark, even one after the step where the run stops.
Inputs ReadInputs(WindowSet& ws) {
  Inputs in;
  in.meanMotion = ReadInRange(
      ws, meanmot, [](double n) { return n > 0; }, kMustBeAboveZero);
  in.eccentricity = ReadInRange(
      ws, ecc, [](double e) { return e >= 0 && e < 1; }, kFromZeroToBelowOne);
  in.inclination = ReadNumber(ws, incl);
  in.epoch = ReadNumber(ws, epoctim);
  if (const std::optional<std::string> problem =
          in.epoch ? EpochDayProblem(*in.epoch) : std::nullopt) {
    ws.markProblem(epoctim, *problem);
    in.epoch.reset();
  }
  in.meanAnomaly = ReadNumber(ws, meananom);
  in.perigee = ReadNumber(ws, arcofper);
  in.node = ReadNumber(ws, raofnode);
  return in;
}

// A result the run stored, as its text reads. The text is always a number;
// were it not, the NaN would stop the run at the next store.
double Back(WindowSet& ws, ControlRef result) {
  return DirectNumber(ws.text(result)).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Runs the steps in order and stops before the first one that cannot be
// computed. The results it does not reach keep their texts and marks.
void Run(WindowSet& ws, const Inputs& in) {
  // 1-2: period and semi-major axis.
  if (!in.meanMotion) return;
  const double n = *in.meanMotion;
  if (!StoreNumber(ws, period, Period(n))) return;
  if (!StoreNumber(ws, asemmajax, SemiMajorAxis(Back(ws, period)))) return;

  // 3-5: semi-minor axis and the two drift rates.
  if (!in.eccentricity) return;
  const double e = *in.eccentricity;
  if (!StoreNumber(ws, bsemminax, SemiMinorAxis(e, Back(ws, asemmajax)))) return;
  if (!in.inclination) return;
  const double i = *in.inclination;
  if (!StoreNumber(ws, precession, NodeRate(Back(ws, asemmajax), i, e))) return;
  if (!StoreNumber(ws, perpre, PerigeeRate(Back(ws, asemmajax), i, e))) return;

  // 6-9: nodal period, longitude step, drift in minutes, height.
  if (NodalDenominator(Back(ws, perpre), n) == 0) {
    ws.markProblem(nodperiod, kNoNodalPeriod);
    return;
  }
  if (!StoreNumber(ws, nodperiod, NodalPeriod(Back(ws, period), Back(ws, perpre), n))) return;
  if (!StoreNumber(ws, loninc, LongitudeStep(Back(ws, nodperiod), Back(ws, precession)))) return;
  if (!StoreNumber(ws, precmin, NodeDriftMinutes(Back(ws, precession)))) return;
  if (!StoreNumber(ws, htoe, Height(Back(ws, asemmajax)))) return;

  // The epoch as calendar date and time.
  if (!in.epoch) return;
  const EpochDate d = DecodeEpoch(*in.epoch);
  const struct {
    ControlRef field;
    double value;
  } date[] = {{Text8, d.year},  {Text9, d.month},   {Text10, d.day},
              {Text11, d.hour}, {Text12, d.minute}, {Text13, d.second}};
  for (const auto& [field, value] : date)
    if (!StoreNumber(ws, field, value)) return;

  // Sidereal time at the epoch, in hours and degrees.
  const double g = gstim(d.year, d.month, d.day, d.hour, d.minute, d.second);
  if (!StoreNumber(ws, gmstt, g)) return;
  if (!StoreNumber(ws, eptmsid, g)) return;
  if (!StoreNumber(ws, eptmdel, g * 360 / 24)) return;

  // The node longitude at the epoch, brought into 0 to 360.
  if (!in.meanAnomaly || !in.perigee || !in.node) return;
  const double sum = ((-Back(ws, eptmdel) + *in.meanAnomaly) + *in.perigee) + *in.node;
  if (!StoreNumber(ws, lonofnode, sum)) return;
  StoreText(ws, lonofnode, NormaliseNodeLongitude(ws.text(lonofnode)));
}

}  // namespace

void orbcalc(WindowSet& ws) { Run(ws, ReadInputs(ws)); }

}  // namespace skarvel
