// SPDX-License-Identifier: GPL-3.0-or-later
// The motor angle of a motorised polar mount, as DiSEqC 1.2 "goto angle" and
// USALS drive it: the rotation about the polar axis that points the dish at a
// geostationary satellite, and the command bytes E0 31 6E D1 D2 that send it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skarvel::motor {

// Re, the Earth's equatorial radius: the WGS-84 semi-major axis (NIMA
// TR8350.2).
inline constexpr double kEarthRadiusKm = 6378.137;
// Rc, the radius of the geostationary orbit, (GM T^2 / 4 pi^2)^(1/3) with
// GM = 398600.4418 km^3/s^2 (IERS Conventions 2010) and T one sidereal day,
// 86164.0905 s.
inline constexpr double kGeostationaryRadiusKm = 42164.17;

// The largest angle the command carries: twelve bits of sixteenths of a degree.
inline constexpr int kMaxSixteenths = 0xFFF;

enum class Direction { kEast, kWest };

enum class MotorStatus {
  kOk,
  // The satellite is at or below the site's horizon (on a spherical Earth of
  // radius Re): no turn of the motor points the dish at it.
  kBelowHorizon,
  // The angle, in rounded sixteenths of a degree, does not fit in twelve bits.
  kOutOfRange,
  // A latitude beyond +-90 or a figure that is not a finite number.
  kInvalidInput,
};

// What the status means, for the user: empty for kOk.
std::string_view MotorStatusText(MotorStatus status);

// "east" or "west".
std::string_view DirectionText(Direction d);

struct MotorAngle {
  MotorStatus status = MotorStatus::kInvalidInput;
  // With kOk and kOutOfRange: the size of the turn, degrees, and its way.
  double angleDeg = 0;
  Direction direction = Direction::kEast;
  // With kOk: the command E0 31 6E D1 D2.
  std::array<std::uint8_t, 5> command{};
};

// The motor angle for a site and a geostationary satellite's longitude:
//   angle = atan(Rc sin(dLon) / (Rc cos(dLon) - Re cos(lat))),
// dLon the satellite's longitude less the site's, east positive, brought into
// -180 to 180. North of the equator (and on it) a positive angle turns east,
// a negative one west; south of the equator east and west swap. The site's
// longitude is counted positive to the WEST, as the program's site records
// have it; the satellite's positive to the EAST, as element sets have it.
MotorAngle MotorAngleFor(double siteLatitudeDeg, double siteLongitudeWestDeg,
                         double satelliteLongitudeEastDeg);

// The goto-angle command for a turn of angleDeg (>= 0) to the east or west:
// E0 (framing: command from the master, no reply), 31 (address: a polar or
// azimuth positioner), 6E (goto angle), then D1 D2 whose high nibble is E for
// east and D for west and whose other twelve bits are the angle in sixteenths
// of a degree, rounded to the nearest. A turn that rounds to 0 is sent as E0
// 00. kOutOfRange past 0xFFF sixteenths (255.97 degrees), kInvalidInput for a
// negative or non-finite angle.
MotorAngle EncodeGotoAngle(double angleDeg, Direction direction);

// The command as the user reads it: "E0 31 6E D1 4B".
std::string CommandText(const std::array<std::uint8_t, 5>& command);

}  // namespace skarvel::motor
