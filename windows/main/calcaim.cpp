// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/calcaim.h"

#include <cmath>
#include <string>

#include "model/field_io.h"
#include "model/marks.h"
#include "pointing/crossings.h"
#include "pointing/look_angles.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"

namespace skarvel {

namespace {

constexpr const char* kCrossingPattern = "MM DD YY/HH NN SS";
constexpr const char* kLocalPattern = "MM/DD/YY HH:NN:SS";
constexpr const char* kDegrees = "#.##0";

// A result text put together piece by piece; the first piece that cannot be
// laid out says why, and the field then keeps its last text.
class ResultText {
 public:
  ResultText& text(std::string_view s) {
    text_ += s;
    return *this;
  }
  ResultText& number(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return fail(kCannotCompute);
    return text(Format(value, pattern));
  }
  ResultText& date(DateSerial serial, std::string_view pattern) {
    if (!std::isfinite(serial)) return fail(kCannotCompute);
    if (!SerialInRange(serial)) return fail(kDateOutOfRange);
    return text(Format(serial, pattern));
  }

  void showIn(WindowSet& ws, ControlRef field) const {
    if (problem_.empty()) {
      StoreText(ws, field, text_);
    } else {
      ws.markProblem(field, problem_);
    }
  }

 private:
  ResultText& fail(std::string_view problem) {
    if (problem_.empty()) problem_ = problem;
    return *this;
  }
  std::string text_;
  std::string_view problem_;
};

double ValOf(WindowSet& ws, ControlRef field) { return ws.valOf(field); }

}  // namespace

void calcaim(WindowSet& ws) {
  using namespace kivtle;

  // The site's fields are read and marked first, so that the look angles
  // follow their marks in this same run (model/marks.h).
  const MainWindowSiteDeg site = CheckSiteFields(ws);

  // What each result is computed from. ept, aop and mnan are the copies of
  // the track window's epoctim, arcofper and meananom, whose marks they
  // share; the element-set fields come first, so that with no element set
  // every result says so.
  using kivtletk3::arcofper, kivtletk3::asemmajax, kivtletk3::curtim, kivtletk3::epoctim,
      kivtletk3::lonofnode, kivtletk3::meananom, kivtletk3::period;
  constexpr ControlRef kEpochCrossing[] = {epoctim, arcofper, meananom, curtim, kivtime::Text1};
  constexpr ControlRef kCurrentCrossing[] = {epoctim, arcofper, meananom, curtim};
  constexpr ControlRef kLongitudeNow[] = {lonofnode, epoctim, curtim, period};
  constexpr ControlRef kLookAngles[] = {lonofnode, lones, lates};

  // Inputs. The epoch and the present time are year-day numbers; each is put
  // on the calendar with its own year, so the time window's jdb (the same
  // instant as curtim) is not needed to do it.
  const double epoch = ValOf(ws, ept);
  const double argPerigee = ValOf(ws, aop);
  const double meanAnomaly = ValOf(ws, mnan);
  const double now = ValOf(ws, curtim);
  const double utcSerial = ValOf(ws, kivtime::Text1);
  // HScroll1's whole hours, or a zone's exact offset.
  const double utcOffsetHours = UtcOffsetHours(ws);

  // Equator crossing of the epoch revolution.
  const double u = crossing::RevolutionsPastNode(argPerigee, meanAnomaly);
  const double f = crossing::CrossingTimeOfDay(epoch, u);
  if (!Blocked(ws, Text4, kEpochCrossing))
    ResultText()
        .date(crossing::EpochRevolutionCrossing(utcSerial, f, epoch, now), kCrossingPattern)
        .text(" EQX at Epoch Rev")
        .showIn(ws, Text4);

  // The crossing of the current half day, in local time and in UTC.
  const double first = crossing::FirstCrossing(epoch, u);
  const double current = crossing::CurrentCrossing(first, now);
  const double offsetDays = utcOffsetHours / 24.0;
  if (!Blocked(ws, leqx, kCurrentCrossing))
    ResultText()
        .date(current + offsetDays, kLocalPattern)
        .text(" or ")
        .date(current + crossing::kPairGapDays + offsetDays, kLocalPattern)
        .text(" ")
        .text(TimeBaseOf(ws).zonenm)
        .showIn(ws, leqx);
  if (!Blocked(ws, Text1, kCurrentCrossing))
    ResultText()
        .text("Equator Crossing time= ")
        .date(current, kCrossingPattern)
        .text(" GMT")
        .showIn(ws, Text1);

  // Orbit figures.
  if (!Blocked(ws, kivinc, {kivtletk3::incl}))
    ResultText().text("INCLINATION=").text(ws.text(kivtletk3::incl)).showIn(ws, kivinc);

  const double semiMajorKm = ValOf(ws, asemmajax);
  // Miles per km, and the Earth radius in miles.
  if (!Blocked(ws, orbht, {asemmajax}))
    ResultText()
        .text("Orbital Height =")
        .number(0.62137 * semiMajorKm - 3949.99, "#.#")
        .text("Miles")
        .showIn(ws, orbht);

  const double lonOfNode = ValOf(ws, lonofnode);
  if (!Blocked(ws, kivlon, {lonofnode}))
    ResultText().text("Longitude=").number(360 - lonOfNode, kDegrees).showIn(ws, kivlon);

  const double periodMin = ValOf(ws, period);
  const double driftDegPerDay = crossing::DriftDegPerDay(periodMin);
  if (!Blocked(ws, drift, {period}))
    ResultText()
        .text("DRIFT = ")
        .number(driftDegPerDay, kDegrees)
        .text(" Deg/Day, ")
        .text(std::string(1, crossing::DriftDirection(driftDegPerDay)))
        .showIn(ws, drift);

  if (!Blocked(ws, Text2, kLongitudeNow))
    StoreNumber(ws, Text2, crossing::LongitudeNowWest(lonOfNode, epoch, now, periodMin));

  // Look angles, never from a site that is no place on the Earth.
  bool blocked = false;
  for (ControlRef angle : {azim, elev, decadj})
    blocked = Blocked(ws, angle, kLookAngles) || blocked;
  // The site as this window's fields show it (the tenths of its bars after
  // defaults.txt, as typed otherwise), read by the rule of their marks above.
  if (blocked || !site.latitudeDeg || !site.westLongitudeDeg) return;
  const double dLon = look::LongitudeDifference(*site.westLongitudeDeg, lonOfNode);
  const double lat = look::LatitudeRad(*site.latitudeDeg);
  ResultText().text("AZIM = ").number(look::AzimuthDeg(dLon, lat), kDegrees).showIn(ws, azim);
  ResultText().text("ELEV = ").number(look::ElevationDeg(dLon, lat), kDegrees).showIn(ws, elev);
  ResultText()
      .text("DECL ADJ =  ")
      .number(look::DeclinationAdjustDeg(dLon, lat), kDegrees)
      .showIn(ws, decadj);
}

}  // namespace skarvel
