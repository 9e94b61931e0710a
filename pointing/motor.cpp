// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/motor.h"

#include <cmath>
#include <cstdio>

namespace skarvel::motor {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;

constexpr std::uint8_t kFraming = 0xE0;    // from the master, no reply wanted, first sending
constexpr std::uint8_t kAddress = 0x31;    // polar / azimuth positioner
constexpr std::uint8_t kGotoAngle = 0x6E;  // drive to an angular position
constexpr std::uint8_t kEastNibble = 0xE0;
constexpr std::uint8_t kWestNibble = 0xD0;

}  // namespace

std::string_view MotorStatusText(MotorStatus status) {
  switch (status) {
    case MotorStatus::kOk: return "";
    case MotorStatus::kBelowHorizon:
      return "the satellite is below the horizon: no motor angle points at it";
    case MotorStatus::kOutOfRange:
      return "the angle is beyond the 255.9 degrees a goto-angle command carries";
    case MotorStatus::kInvalidInput:
      return "the site's latitude or a longitude is not a usable number";
  }
  return "";
}

std::string_view DirectionText(Direction d) { return d == Direction::kEast ? "east" : "west"; }

MotorAngle EncodeGotoAngle(double angleDeg, Direction direction) {
  MotorAngle out;
  out.direction = direction;
  if (!std::isfinite(angleDeg) || angleDeg < 0.0) {
    out.status = MotorStatus::kInvalidInput;
    return out;
  }
  out.angleDeg = angleDeg;
  if (angleDeg * 16.0 >= kMaxSixteenths + 0.5) {  // also keeps lround in range
    out.status = MotorStatus::kOutOfRange;
    return out;
  }
  const auto sixteenths = static_cast<unsigned>(std::lround(angleDeg * 16.0));
  // A turn that rounds to nothing has no way; it goes as east, E0 00.
  const std::uint8_t nibble =
      direction == Direction::kWest && sixteenths != 0 ? kWestNibble : kEastNibble;
  if (sixteenths == 0) out.direction = Direction::kEast;
  out.command = {kFraming, kAddress, kGotoAngle,
                 static_cast<std::uint8_t>(nibble | (sixteenths >> 8)),
                 static_cast<std::uint8_t>(sixteenths & 0xFF)};
  out.status = MotorStatus::kOk;
  return out;
}

MotorAngle MotorAngleFor(double siteLatitudeDeg, double siteLongitudeWestDeg,
                         double satelliteLongitudeEastDeg) {
  MotorAngle out;
  if (!std::isfinite(siteLatitudeDeg) || !std::isfinite(siteLongitudeWestDeg) ||
      !std::isfinite(satelliteLongitudeEastDeg) || std::fabs(siteLatitudeDeg) > 90.0) {
    out.status = MotorStatus::kInvalidInput;
    return out;
  }
  // The satellite's longitude less the site's, east positive: the site's
  // east longitude is minus its west longitude.
  const double dLon =
      std::remainder(satelliteLongitudeEastDeg + siteLongitudeWestDeg, 360.0) * kRadPerDeg;
  const double lat = siteLatitudeDeg * kRadPerDeg;
  const double cosLat = std::cos(lat);
  // The satellite is above the horizon of a spherical Earth when the angle
  // gamma at the Earth's centre between site and satellite has
  // cos(gamma) = cos(lat) cos(dLon) > Re / Rc. Then, since cos(lat) <= 1,
  // Rc cos(dLon) > Re / cos(lat) >= Re cos(lat): the denominator below is
  // positive and the arctangent's principal value is the turn, inside +-90.
  if (cosLat * std::cos(dLon) <= kEarthRadiusKm / kGeostationaryRadiusKm) {
    out.status = MotorStatus::kBelowHorizon;
    return out;
  }
  const double angle =
      std::atan(kGeostationaryRadiusKm * std::sin(dLon) /
                (kGeostationaryRadiusKm * std::cos(dLon) - kEarthRadiusKm * cosLat)) /
      kRadPerDeg;
  const bool north = siteLatitudeDeg >= 0.0;
  const bool east = (angle > 0.0) == north;
  return EncodeGotoAngle(std::fabs(angle), east ? Direction::kEast : Direction::kWest);
}

std::string CommandText(const std::array<std::uint8_t, 5>& command) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X", command[0], command[1], command[2],
                command[3], command[4]);
  return text;
}

}  // namespace skarvel::motor
