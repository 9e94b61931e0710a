// SPDX-License-Identifier: GPL-3.0-or-later
// The dish's beam: its 3 dB beamwidth from the diameter and the downlink
// frequency, the pointing loss off its axis, and the checks of the two
// inputs. Angles in degrees, losses in dB.
#pragma once

#include <string>
#include <string_view>

namespace skarvel::sky {

// The speed of light in vacuum, exact by the definition of the metre (17th
// CGPM, 1983).
inline constexpr double kSpeedOfLightMs = 299792458.0;
// The 3 dB beamwidth of a parabolic reflector is about 70 lambda / D degrees
// for the usual illumination taper (Maral and Bousquet, "Satellite
// Communications Systems", 3rd ed., Wiley 1998, ch. 2, antenna beamwidth).
inline constexpr double kBeamwidthFactorDeg = 70.0;
// Pointing loss 12 (offset / beamwidth)^2 dB, the parabolic approximation of
// the main lobe (Maral and Bousquet, 3rd ed., the depointing loss, p. 27):
// 3 dB at half the beamwidth.
inline constexpr double kPointingLossFactorDb = 12.0;

// The accepted inputs: above 0 and at most these.
inline constexpr double kMaxDiameterM = 100.0;
inline constexpr double kMaxFrequencyGHz = 100.0;
// Where the inputs start without a saved value.
inline constexpr double kDefaultDiameterM = 1.2;
inline constexpr double kDefaultFrequencyGHz = 11.7;

double WavelengthM(double frequencyGHz);
// theta = 70 lambda / D.
double BeamwidthDeg(double diameterM, double frequencyGHz);
// 12 (offAxis / theta)^2.
double PointingLossDb(double offAxisDeg, double beamwidthDeg);
// The off-axis angle at which the loss reaches lossDb: theta sqrt(loss / 12);
// 1 dB gives theta / sqrt(12), 3 dB gives theta / 2. A negative loss counts
// as 0.
double OffAxisForLossDeg(double lossDb, double beamwidthDeg);

// The beamwidth of a dish, or why there is none: 70 lambda / D describes the
// main lobe of a reflector several wavelengths across, and a dish narrower
// than one wavelength forms no beam at all (the rule would give more than
// 70 degrees; 1e-300 m would give 1.8e300). A result that uses the beam
// (the loss, the 1 dB circle, the re-peak plan) is then not computable, and
// is marked with the problem.
struct Beam {
  double widthDeg = 0;  // meaningful when problem is empty
  std::string
      problem;  // "the dish of 0.001 m is narrower than the wavelength, 25.6 mm at 11.7 GHz"
};
Beam BeamOf(double diameterM, double frequencyGHz);

// The checks of the inputs: an empty text when the value is accepted,
// otherwise the message for the user. A non-number (NaN, an infinity) is
// refused like text that is no number.
std::string DiameterError(double diameterM);
std::string FrequencyError(double frequencyGHz);

// An input field's text read as a number (blanks around it allowed, a
// decimal comma read as values/typed_number.h says) and checked: the value
// when error is empty.
struct DishInput {
  double value = 0;
  std::string error;
};
DishInput ReadDiameter(std::string_view text);
DishInput ReadFrequency(std::string_view text);

}  // namespace skarvel::sky
