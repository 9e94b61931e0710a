// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/rotator_column.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "rotator/address.h"
#include "rotator/control.h"
#include "rotator/program_track.h"
#include "sky/beam.h"
#include "sky/look.h"
#include "sky/track.h"
#include "values/field_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/dish.h"
#include "windows/shared/site.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/satellite.h"
#include "windows/skytrack/state.h"
#include "windows/skytrack/window.h"

namespace skarvel::skytrack {

namespace {

// The plot's series of the rotator's reported position.
constexpr std::string_view kRotatorLine = "rotator";
// How often settle ticks the rotator while it waits: as often as the
// window's own timer.
constexpr double kSettleTickSeconds = 1;

// The boxes' settings, or why they cannot be used (the box is marked).
std::optional<rotator::RotatorConfig> ConfigOf(WindowSet& ws, std::string& error) {
  rotator::RotatorConfig config;
  const rotator::ModelRead model = rotator::ReadModel(ws.text(ROTMODEL));
  if (!model.error.empty()) {
    ws.markProblem(ROTMODEL, model.error);
    error = model.error;
    return std::nullopt;
  }
  ws.clearProblem(ROTMODEL);
  config.model = model.model;
  config.address = ws.text(ROTADDR);
  if (config.model == rotator::kNetRotctlModel) {
    const rotator::EndpointRead read = rotator::ReadEndpoint(config.address);
    if (!read.error.empty()) {
      ws.markProblem(ROTADDR, read.error);
      error = read.error;
      return std::nullopt;
    }
  }
  ws.clearProblem(ROTADDR);
  // An empty tolerance: a tenth of the dish's 1 dB angle (0 says so).
  const std::string tolerance = ws.text(ROTTOL);
  if (tolerance.find_first_not_of(' ') != std::string::npos) {
    const std::optional<double> deg = DirectNumber(tolerance);
    if (!deg || !(*deg > 0)) {
      error =
          "the rotator's tolerance must be a number of degrees above 0 and below 90, or empty "
          "for a tenth of the dish's 1 dB angle";
      ws.markProblem(ROTTOL, error);
      return std::nullopt;
    }
    config.steering.toleranceDeg = *deg;
  }
  const std::optional<double> cycle = DirectNumber(ws.text(ROTCYCLE));
  config.steering.cycleSeconds = cycle.value_or(NAN);
  if (std::string why = rotator::SettingsError(config.steering); !why.empty()) {
    ws.markProblem(config.steering.cycleSeconds >= 1 ? ROTTOL : ROTCYCLE, why);
    error = std::move(why);
    return std::nullopt;
  }
  ws.clearProblem(ROTTOL);
  ws.clearProblem(ROTCYCLE);
  return config;
}

// The window's rotator, made (and its worker started) on first use.
rotator::RotatorControl& ControlOf(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (!v.rotator) v.rotator = std::make_shared<rotator::RotatorControl>();
  return *v.rotator;
}

// The field shows the state on its first line and each detail on a line of
// its own.
std::string FieldText(const std::string& text) {
  std::string out;
  const std::size_t colon = text.find(": ");
  if (colon == std::string::npos) return text;
  out = text.substr(0, colon) + "\n";
  std::string rest = text.substr(colon + 2);
  for (std::size_t at; (at = rest.find("; ")) != std::string::npos;) rest.replace(at, 2, "\n");
  return out + rest;
}

void ShowRotator(WindowSet& ws) {
  const Vars& v = SkyVars(ws);
  if (!v.rotator) return;
  const rotator::RotatorView view = v.rotator->view();
  ws.setText(ROTATOR, FieldText(view.text));
  std::vector<SeriesLine> lines = ws.peek(PLOT).lines;
  std::erase_if(lines, [](const SeriesLine& l) { return l.name == kRotatorLine; });
  if (lines.empty()) return;
  if (view.reported) {
    const double mean = v.dayMade ? v.day.extremes.meanAzimuthDeg : view.reported->azimuthDeg;
    lines.push_back({.name = std::string(kRotatorLine),
                     .style = LineStyle::Marks,
                     .points = {{sky::AzimuthNearDeg(view.reported->azimuthDeg, mean),
                                 view.reported->elevationDeg, "rotator"}}});
  }
  ws.setSeries(PLOT, std::move(lines));
}

// A button: its settings read, then what it asks of the rotator.
template <class Action>
void Press(WindowSet& ws, Action press) {
  std::string error;
  const std::optional<rotator::RotatorConfig> config = ConfigOf(ws, error);
  if (!config) {
    ws.message("ROTATOR: " + error + ".");
    return;
  }
  const std::string refused = press(ControlOf(ws), *config, rotator::SteadySeconds());
  if (!refused.empty()) ws.message("ROTATOR: " + refused + ".");
  RotatorTick(ws);
}

}  // namespace

void FOLLOW_Click(WindowSet& ws) {
  Press(ws, [](rotator::RotatorControl& c, const rotator::RotatorConfig& config, double now) {
    return c.follow(config, now);
  });
}

void FOLLOWPLAN_Click(WindowSet& ws) {
  Press(ws, [](rotator::RotatorControl& c, const rotator::RotatorConfig& config, double now) {
    return c.followPlan(config, now);
  });
}

void PARK_Click(WindowSet& ws) {
  Press(ws, [](rotator::RotatorControl& c, const rotator::RotatorConfig& config, double now) {
    return c.park(config, now);
  });
}

// STOP needs no settings, and starts nothing when there is no rotator.
void STOPROT_Click(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (!v.rotator) return ws.setText(ROTATOR, "NOT CONNECTED");
  v.rotator->stop();
  ShowRotator(ws);
}

void RotatorTick(WindowSet& ws) {
  Vars& v = SkyVars(ws);
  if (!v.rotator) return;
  rotator::RotatorTick tick;
  tick.nowSeconds = rotator::SteadySeconds();
  tick.utc = PresentUtc(ws);
  const Satellite sat = Selected(ws);
  const SkySite& site = SiteOf(ws);
  if (sat.ok() && site.ok() && SiteMark(ws).empty()) {
    const sky::SkyFix fix = sky::SkyAt(sat.source(), site.frame, tick.utc);
    if (fix.error.empty())
      tick.satellite = sky::AzEl{fix.point.look.azimuthDeg, fix.point.look.elevationDeg};
  }
  if (v.dayMade) {
    tick.plan = v.day.plan.holds;
    tick.track = v.day.track;
  }
  tick.oneDbDeg = sky::OffAxisForLossDeg(1, BeamwidthDeg(DishOf(ws)));
  v.rotator->tick(tick);
  ShowRotator(ws);
}

void CloseRotator(WindowSet& ws) {
  // The last owner: the worker stops the rotator, closes it and ends.
  SkyVars(ws).rotator.reset();
}

bool SettleRotator(WindowSet& ws, double seconds) {
  if (!ws.loaded(WindowId::Sky)) return false;
  Vars& v = SkyVars(ws);
  if (!v.rotator) return false;
  // The window's clock stands still meanwhile, but the rotator's steering
  // runs on real time: it is ticked between the waits, so that a connection
  // made meanwhile is given its command.
  const double deadline = rotator::SteadySeconds() + seconds;
  for (int pass = 0; pass < 100000; ++pass) {
    RotatorTick(ws);
    if (v.rotator->settled()) return true;
    const rotator::RotatorView view = v.rotator->view();
    if (view.state == rotator::RotatorState::kNoAnswer) return false;
    // PARK commands no position: it has settled once the rotator reports
    // it still (the view says "parked").
    if (view.state == rotator::RotatorState::kParking &&
        view.text.find("parked") != std::string::npos)
      return true;
    const double left = deadline - rotator::SteadySeconds();
    if (left <= 0) return false;
    if (v.rotator->waitUntilSettled(std::min(left, kSettleTickSeconds))) {
      RotatorTick(ws);
      return true;
    }
  }
  return false;
}

namespace {

std::string SaveProgram(WindowSet& ws, const std::string& path, Overwrite overwrite) {
  const std::string what = "SAVE PROGRAM TRACK";
  if (!ws.loaded(WindowId::Sky)) return what + ": the sky track window is not open.";
  const Satellite sat = Selected(ws);
  const SkySite& site = SiteOf(ws);
  if (!sat.entry) return what + ": no element set is selected.";
  if (!sat.ok()) return what + ": " + sat.error + ".";
  if (!site.ok())
    return what + ": " + (site.refused.empty() ? "no site has been given" : site.refused) + ".";
  if (const std::string mark = SiteMark(ws); !mark.empty())
    return what + ": the track " + mark + ".";
  const std::optional<double> hours = DirectNumber(ws.text(PTSPAN));
  if (!hours || !(*hours > 0) || !(*hours <= rotator::kProgramTrackMaxHours)) {
    ws.markProblem(PTSPAN, "the program track's span must be a number of hours above 0, at most " +
                               NumText(rotator::kProgramTrackMaxHours));
    return what + ": the span in PTSPAN must be a number of hours above 0, at most " +
           NumText(rotator::kProgramTrackMaxHours) + ".";
  }
  ws.clearProblem(PTSPAN);
  const std::optional<double> step = DirectNumber(ws.text(PTSTEP));
  if (!step || !(*step >= rotator::kProgramTrackMinStepSeconds) ||
      !(*step <= rotator::kProgramTrackMaxStepSeconds)) {
    ws.markProblem(PTSTEP, "the program track's step must be from 1 to 86400 seconds");
    return what + ": the step in PTSTEP must be from 1 to 86400 seconds.";
  }
  ws.clearProblem(PTSTEP);
  const ElementSet& set = *sat.entry->set;
  const rotator::ProgramTrackRequest request{.satelliteName = SelectionOf(ws).satnam,
                                             .catalogueNumber = set.catalogueNumber,
                                             .epoch = set.epoch,
                                             .latitudeDeg = site.latitudeDeg,
                                             .westLongitudeDeg = site.westLongitudeDeg,
                                             .start = PresentUtc(ws),
                                             .spanHours = *hours,
                                             .stepSeconds = *step};
  const rotator::ProgramTrack track = rotator::MakeProgramTrack(request, sat.source());
  if (track.text.empty()) return what + ": " + track.error + ".";
  const std::string error = rotator::SaveProgramTrack(path, track, overwrite);
  if (!error.empty()) return what + " " + error + ".";
  for (const std::string& warning : track.warnings) ws.message(what + ": " + warning + ".");
  std::string done =
      "The program track (" + std::to_string(track.rows) + " lines) is saved in " + path + ".";
  if (!track.error.empty()) done += " It ends early: " + track.error + ".";
  return done;
}

}  // namespace

void SAVEPROGRAM_Click(WindowSet& ws) {
  ws.message(
      "SAVE PROGRAM TRACK: the desktop asks where to save the program track; headless, use "
      "\"save sky.SAVEPROGRAM PATH\".");
}

const FileSave kSaveProgram{.control = SAVEPROGRAM,
                            .what = "the program track",
                            .suggestedName = "program-track.txt",
                            .filter = "Program track (*.txt);;All files (*)",
                            .save = SaveProgram};

}  // namespace skarvel::skytrack
