#include "windows/main/calcaim.h"

#include <cmath>
#include <string>

#include "pointing/crossings.h"
#include "pointing/look_angles.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"
#include "model/field_io.h"
#include "windows/main/state.h"
#include "windows/main/layout.h"
#include "windows/time/layout.h"
#include "windows/time/offset.h"
#include "windows/track/layout.h"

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

double ValOf(WindowSet& ws, ControlRef field) { return Val(ws.text(field)); }

}  // namespace

void calcaim(WindowSet& ws) {
  using namespace kivtle;

  // Inputs. The epoch and the present time are year-day numbers; each is put
  // on the calendar with its own year, so the time window's jdb (the same
  // instant as curtim) is not needed to do it.
  const double epoch = ValOf(ws, ept);
  const double argPerigee = ValOf(ws, aop);
  const double meanAnomaly = ValOf(ws, mnan);
  const double now = ValOf(ws, kivtletk3::curtim);
  const double utcSerial = ValOf(ws, kivtime::Text1);
  // HScroll1's whole hours, or a zone's exact offset.
  const double utcOffsetHours = kivtime::UtcOffsetHours(ws);

  // Equator crossing of the epoch revolution.
  const double u = crossing::RevolutionsPastNode(argPerigee, meanAnomaly);
  const double f = crossing::CrossingTimeOfDay(epoch, u);
  ResultText()
      .date(crossing::EpochRevolutionCrossing(utcSerial, f, epoch, now), kCrossingPattern)
      .text(" EQX at Epoch Rev")
      .showIn(ws, Text4);

  // The crossing of the current half day, in local time and in UTC.
  const double first = crossing::FirstCrossing(epoch, u);
  const double current = crossing::CurrentCrossing(first, now);
  const double offsetDays = utcOffsetHours / 24.0;
  ResultText()
      .date(current + offsetDays, kLocalPattern)
      .text(" or ")
      .date(current + crossing::kPairGapDays + offsetDays, kLocalPattern)
      .text(" ")
      .text(kivtle::Vars(ws).zonenm)
      .showIn(ws, leqx);
  ResultText()
      .text("Equator Crossing time= ")
      .date(current, kCrossingPattern)
      .text(" GMT")
      .showIn(ws, Text1);

  // Orbit figures.
  const std::string inclination = ws.text(kivtletk3::incl);
  ResultText().text("INCLINATION=").text(inclination).showIn(ws, kivinc);

  const double semiMajorKm = ValOf(ws, kivtletk3::asemmajax);
  // Miles per km, and the Earth radius in miles.
  ResultText()
      .text("Orbital Height =")
      .number(0.62137 * semiMajorKm - 3949.99, "#.#")
      .text("Miles")
      .showIn(ws, orbht);

  const double lonOfNode = ValOf(ws, kivtletk3::lonofnode);
  ResultText().text("Longitude=").number(360 - lonOfNode, kDegrees).showIn(ws, kivlon);

  const double periodMin = ValOf(ws, kivtletk3::period);
  const double driftDegPerDay = crossing::DriftDegPerDay(periodMin);
  ResultText()
      .text("DRIFT = ")
      .number(driftDegPerDay, kDegrees)
      .text(" Deg/Day, ")
      .text(std::string(1, crossing::DriftDirection(driftDegPerDay)))
      .showIn(ws, drift);

  StoreNumber(ws, Text2, crossing::LongitudeNowWest(lonOfNode, epoch, now, periodMin));

  // Look angles.
  const double dLon = look::LongitudeDifference(ValOf(ws, lones), lonOfNode);
  const double lat = look::LatitudeRad(ValOf(ws, lates));
  ResultText().text("AZIM = ").number(look::AzimuthDeg(dLon, lat), kDegrees).showIn(ws, azim);
  ResultText().text("ELEV = ").number(look::ElevationDeg(dLon, lat), kDegrees).showIn(ws, elev);
  ResultText()
      .text("DECL ADJ =  ")
      .number(look::DeclinationAdjustDeg(dLon, lat), kDegrees)
      .showIn(ws, decadj);
}

}  // namespace skarvel
