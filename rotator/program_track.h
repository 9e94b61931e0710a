// SPDX-License-Identifier: GPL-3.0-or-later
// The program-track file that an antenna control unit (ACU) steps a dish
// through: for a span and a step, each line the Julian date (UTC, the time
// of day as its fraction), the azimuth and elevation in degrees and the LNB
// skew as the polarisation angle, after "#" lines that say what it is for.
//
//   # Skarvel program track
//   # satellite: GALAXY 3C (G-3C), catalogue number 27445
//   # element set epoch: 2026-08-08 11:45:48 UTC (Julian date 2461260.990135)
//   # site: 40.0000 N, 76.5000 W, on the WGS-84 ellipsoid
//   # span: 48 h every 60 s, 2026-08-09 02:00:01 UTC to 2026-08-11 02:00:01 UTC, 2881 lines
//   # columns: Julian date (UTC; 1970-01-01 00:00 UTC is 2440587.5), azimuth ...
//   # polarisation: ...
//   2461261.583345 205.3712 38.5321 -15.23
//
// The rows are the sky track's own (sky/track.h SampleTrack on the same
// propagator and site), printed with its digits: azimuth and elevation to
// 4 decimals, the skew to 2, always with a point.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::rotator {

// The defaults: two days, a line a minute, as ACUs usually step.
inline constexpr double kProgramTrackHours = 48;
inline constexpr double kProgramTrackStepSeconds = 60;
// The spans and steps taken: up to 366 days, as the driver's track takes,
// and steps from 1 s to a day.
inline constexpr double kProgramTrackMaxHours = 366 * 24;
inline constexpr double kProgramTrackMinStepSeconds = 1;
inline constexpr double kProgramTrackMaxStepSeconds = 86400;
// Many ACUs take a program-track table of at most 64 KB.
inline constexpr std::size_t kProgramTrackLimitBytes = 64 * 1024;
// A track that runs more than this past the element set's epoch is warned
// of: a geosynchronous element set is fitted to a few days of tracking, and
// a station-kept satellite may be moved by a manoeuvre at any time.
inline constexpr double kProgramTrackEpochDays = 3;
// The Julian date of 1970-01-01 00:00 UTC.
inline constexpr double kUnixEpochJulianDate = 2440587.5;

struct ProgramTrackRequest {
  std::string satelliteName;
  int catalogueNumber = 0;
  UtcInstant epoch;                              // the element set's
  double latitudeDeg = 0, westLongitudeDeg = 0;  // north and west positive
  UtcInstant start;
  double spanHours = kProgramTrackHours;
  double stepSeconds = kProgramTrackStepSeconds;
};

struct ProgramTrack {
  std::string text;  // the whole file; empty when error says why nothing can be made
  std::size_t rows = 0;
  // For the user before saving: past 64 KB, past the epoch, below the
  // horizon.
  std::vector<std::string> warnings;
  // Why there is no file, or (with text) why it ends before the span does.
  std::string error;
};

// The file for the satellite of `source` (its propagator) from the site.
ProgramTrack MakeProgramTrack(const ProgramTrackRequest& request, const sky::TemeSource& source);

// Whether something is at path already: the window asks before replacing
// it, and the driver refuses it.
bool PathTaken(const std::string& path);

// Writes the file atomically (platform/atomic_file.h); an empty text on
// success, otherwise what went wrong, naming the file.
std::string SaveProgramTrack(const std::string& path, const ProgramTrack& track,
                             Overwrite overwrite);

}  // namespace skarvel::rotator
