// SPDX-License-Identifier: GPL-3.0-or-later
// An offset dish: its reflector is a side cut of a paraboloid, so the beam
// leaves the face at the offset angle above the face's own axis (the normal
// of the rim's plane). Its elevation scale reads the tilt of the face, not
// the beam's elevation: set the scale to the true elevation less the offset.
// A prime-focus dish has an offset of 0 and reads the true elevation.
//
//   scale reading = true elevation - offset angle
//
// A reading above 0 leans the face back (it looks up), 0 stands it upright,
// and a reading below 0 tips it forward: the dish faces down, which happens
// for a satellite lower than the offset angle (near the edge of the
// satellite's coverage, or far to the east or west) and is worth a mark,
// since some mounts cannot tip forward at all.
#pragma once

#include <string>
#include <string_view>

namespace skarvel::sky {

// The offsets the input takes: 0 (prime focus) up to kMaxOffsetDeg. Offset
// dishes sold for reception have 17 to 28 degrees (17.3 for many 0.6 m Ku
// dishes, 22 to 26 for the larger ones); past 45 the feed would sit beside
// the reflector rather than below it, so a larger figure is a mistyping.
inline constexpr double kMaxOffsetDeg = 45.0;
inline constexpr double kDefaultOffsetDeg = 0.0;
// A reading within this of 0 is "vertical": half the last digit of the two
// decimals the fields show, so that "0.00" always reads as upright.
inline constexpr double kVerticalToleranceDeg = 0.005;

enum class FaceTilt { kUp, kVertical, kDown };

struct OffsetReading {
  double scaleElevationDeg = 0;  // true elevation less the offset
  FaceTilt tilt = FaceTilt::kVertical;
  bool facesDown = false;  // tilt == kDown
  // Empty when the reading was made; otherwise why not (an elevation or an
  // offset that is no number, or an offset outside 0 to kMaxOffsetDeg).
  std::string error;
};

// The reading for a true elevation (degrees, -90 to 90) and the dish's
// offset angle (degrees, 0 to kMaxOffsetDeg).
OffsetReading OffsetDishReading(double trueElevationDeg, double offsetDeg);

// The tilt in words for a field: "the face tilts up", "the face stands
// vertical", "the face tilts down".
std::string_view FaceTiltText(FaceTilt tilt);
// The mark of a reading that faces down.
inline constexpr std::string_view kFacesDownMark =
    "the dish faces down: the satellite is lower than the dish's offset angle; check that the "
    "mount tips forward that far";

// The check of the input: empty when accepted, otherwise the message.
std::string OffsetError(double offsetDeg);
// An input field's text read as a number (blanks around it allowed, a
// decimal comma read as values/typed_number.h says) and checked; the value
// when error is empty.
struct OffsetInput {
  double value = 0;
  std::string error;
};
OffsetInput ReadOffset(std::string_view text);

}  // namespace skarvel::sky
