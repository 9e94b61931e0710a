// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/program_track.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "rotator/numbers.h"
#include "sky/look.h"
#include "values/calendar_text.h"

namespace skarvel::rotator {

namespace {

// A name as one comment line: line ends and other control characters
// become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? std::string("(no name)") : text;
}

std::string JulianDateText(UtcInstant t) { return Fixed(t.jd1 + t.jd2, 6); }

std::string SiteText(double latitudeDeg, double westLongitudeDeg) {
  return Fixed(std::abs(latitudeDeg), 4) + (latitudeDeg < 0 ? " S, " : " N, ") +
         Fixed(std::abs(westLongitudeDeg), 4) + (westLongitudeDeg < 0 ? " E" : " W");
}

}  // namespace

ProgramTrack MakeProgramTrack(const ProgramTrackRequest& r, const sky::TemeSource& source) {
  ProgramTrack out;
  if (!std::isfinite(r.spanHours) || r.spanHours <= 0 || r.spanHours > kProgramTrackMaxHours) {
    out.error = "the program track's span must be above 0 and at most " +
                Trimmed(kProgramTrackMaxHours, 0) + " hours (366 days)";
    return out;
  }
  if (!std::isfinite(r.stepSeconds) || r.stepSeconds < kProgramTrackMinStepSeconds ||
      r.stepSeconds > kProgramTrackMaxStepSeconds) {
    out.error = "the program track's step must be from 1 to 86400 seconds";
    return out;
  }
  if (!(std::abs(r.latitudeDeg) <= 90) || !std::isfinite(r.westLongitudeDeg)) {
    out.error = "the site's latitude or longitude is not a number";
    return out;
  }
  const sky::SiteFrame site = sky::SiteOnWgs84(r.latitudeDeg, r.westLongitudeDeg);
  const double spanSeconds = r.spanHours * 3600.0;
  const sky::SkySamples samples =
      sky::SampleTrack(source, site, r.start, spanSeconds, r.stepSeconds);
  if (samples.points.empty()) {
    out.error = samples.error.empty() ? std::string("the track has no points") : samples.error;
    return out;
  }
  out.error = samples.error;
  out.rows = samples.points.size();

  const UtcInstant end = r.start.plusSeconds(spanSeconds);
  std::string text;
  text += "# Skarvel program track\n";
  text += "# satellite: " + OneLine(r.satelliteName) + ", catalogue number " +
          std::to_string(r.catalogueNumber) + "\n";
  text += "# element set epoch: " + UtcText(r.epoch) + " (Julian date " + JulianDateText(r.epoch) +
          ")\n";
  text += "# site: " + SiteText(r.latitudeDeg, r.westLongitudeDeg) + ", on the WGS-84 ellipsoid\n";
  text += "# span: " + Trimmed(r.spanHours, 3) + " h every " + Trimmed(r.stepSeconds, 3) + " s, " +
          UtcText(r.start) + " to " + UtcText(end) + ", " + std::to_string(out.rows) + " lines\n";
  text +=
      "# columns: Julian date (UTC; 1970-01-01 00:00 UTC is 2440587.5), azimuth (degrees from "
      "true north, clockwise), elevation (degrees above the horizon, without refraction), "
      "polarisation (the LNB skew, degrees)\n";
  text +=
      "# polarisation: clockwise positive as seen from behind the dish, looking along the beam "
      "toward the satellite; 0 is the dish's own vertical; from -90 to 90\n";
  if (!samples.error.empty()) text += "# the track ends early: " + OneLine(samples.error) + "\n";
  std::size_t below = 0;
  for (const sky::SkyPoint& p : samples.points) {
    text += JulianDateText(p.utc) + " " + Fixed(p.look.azimuthDeg, 4) + " " +
            Fixed(p.look.elevationDeg, 4) + " " + Fixed(p.skewDeg, 2) + "\n";
    below += p.look.elevationDeg < 0;
  }
  out.text = std::move(text);

  if (out.text.size() > kProgramTrackLimitBytes)
    out.warnings.push_back("the program track is " + Fixed(out.text.size() / 1024.0, 1) +
                           " KB, more than the 64 KB many antenna control units take: shorten "
                           "the span or lengthen the step");
  const double pastEpochDays = samples.points.back().utc.daysSince(r.epoch);
  if (pastEpochDays > kProgramTrackEpochDays)
    out.warnings.push_back("the track runs to " + Fixed(pastEpochDays, 1) +
                           " days past the element set's epoch (" + UtcText(r.epoch) +
                           "): its positions grow less certain, and a station-kept satellite "
                           "may have been moved; fetch a newer element set");
  if (below > 0)
    out.warnings.push_back("the satellite is below the horizon in " + std::to_string(below) +
                           " of the " + std::to_string(out.rows) + " lines");
  return out;
}

bool PathTaken(const std::string& path) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0;
}

std::string SaveProgramTrack(const std::string& path, const ProgramTrack& track,
                             Overwrite overwrite) {
  if (track.text.empty())
    return "there is no program track to save" + (track.error.empty() ? "" : ": " + track.error);
  return WriteFileAtomically(path, track.text, overwrite);
}

}  // namespace skarvel::rotator
