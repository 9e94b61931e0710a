// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the sky track window "sky": where the selected satellite is now,
// its track over the day against the dish's beam, the re-peak plan, the LNB
// skew, the compass and motor figures, and the coming sun outages; in a third
// column, what the installer needs on the roof: the offset dish's scale, the
// obstacle clearance and the sun's shadow times. The track's table is not
// shown: the driver prints it and SAVE TRACK saves it.
#pragma once

#include <array>
#include <string_view>

#include "model/layout.h"
#include "windows/layouts/window_id.h"

namespace skarvel::skytrack {

inline constexpr std::string_view kTrackColumns[] = {
    "UTC", "Azimuth (deg)", "Elevation (deg)", "Range (km)", "Skew (deg)", "Loss from aim (dB)"};
inline constexpr std::string_view kPlanColumns[] = {"From (local)",    "From (UTC)",
                                                    "Until (UTC)",     "Azimuth (deg)",
                                                    "Elevation (deg)", "Worst loss (dB)"};
inline constexpr std::string_view kOutageColumns[] = {
    "Start (local)", "Peak (local)", "End (local)",          "Start (UTC)",
    "Peak (UTC)",    "End (UTC)",    "Smallest angle (deg)", "Duration"};

// The clearance table runs across, a distance a column, as the sheet has it:
// its rows the distance in feet and the heights in metres and in feet.
inline constexpr std::string_view kClearanceColumns[] = {"Distance (m)", "1",  "2", "5",
                                                         "10",           "20", "50"};
inline constexpr std::string_view kShadowColumns[] = {"Local time", "UTC", "Sun (deg)",
                                                      "Shadow points"};

// clang-format off
inline constexpr std::array<ControlSpec, 43> kControls = {{
    {.name = "FILE", .kind = Kind::MenuTitle, .text = "FILE"},
    {.name = "SAVETRACK", .kind = Kind::MenuItem, .text = "SAVE TRACK", .menu = "FILE"},
    {.name = "NAME", .kind = Kind::TextBox, .left = 120, .top = 120, .width = 5400, .height = 375, .text = "NAME", .fontPt = 12, .tabIndex = 0},
    {.name = "NOWAZ", .kind = Kind::TextBox, .left = 120, .top = 540, .width = 5400, .height = 315, .text = "NOWAZ", .tabIndex = 1},
    {.name = "NOWEL", .kind = Kind::TextBox, .left = 120, .top = 870, .width = 5400, .height = 315, .text = "NOWEL", .tabIndex = 2},
    {.name = "NOWRANGE", .kind = Kind::TextBox, .left = 120, .top = 1200, .width = 5400, .height = 315, .text = "NOWRANGE", .tabIndex = 3},
    {.name = "SLOTAIM", .kind = Kind::TextBox, .left = 120, .top = 1530, .width = 5400, .height = 315, .text = "SLOTAIM", .tabIndex = 4},
    {.name = "SLOTANGLE", .kind = Kind::TextBox, .left = 120, .top = 1860, .width = 5400, .height = 315, .text = "SLOTANGLE", .tabIndex = 5},
    {.name = "LabelDiameter", .kind = Kind::Label, .left = 120, .top = 2250, .width = 1500, .height = 315, .text = "Dish (m)"},
    {.name = "DIAMETER", .kind = Kind::TextBox, .left = 1620, .top = 2220, .width = 1000, .height = 315, .text = "1.2", .tabIndex = 6},
    {.name = "LabelFrequency", .kind = Kind::Label, .left = 2720, .top = 2250, .width = 1700, .height = 315, .text = "Downlink (GHz)"},
    {.name = "FREQUENCY", .kind = Kind::TextBox, .left = 4420, .top = 2220, .width = 1100, .height = 315, .text = "11.7", .tabIndex = 7},
    {.name = "BEAMWIDTH", .kind = Kind::TextBox, .left = 120, .top = 2580, .width = 5400, .height = 315, .text = "BEAMWIDTH", .tabIndex = 8},
    {.name = "LabelAim", .kind = Kind::Label, .left = 120, .top = 2970, .width = 1500, .height = 315, .text = "Aim az / el"},
    {.name = "AIMAZ", .kind = Kind::TextBox, .left = 1620, .top = 2940, .width = 1200, .height = 315, .text = "AIMAZ", .tabIndex = 9},
    {.name = "AIMEL", .kind = Kind::TextBox, .left = 2880, .top = 2940, .width = 1200, .height = 315, .text = "AIMEL", .tabIndex = 10},
    {.name = "PEAKNOW", .kind = Kind::Button, .left = 4140, .top = 2940, .width = 1380, .height = 315, .text = "PEAK NOW", .tabIndex = 11},
    {.name = "LOSS", .kind = Kind::TextBox, .left = 120, .top = 3300, .width = 5400, .height = 315, .text = "LOSS", .tabIndex = 12},
    {.name = "NEXT1DB", .kind = Kind::TextBox, .left = 120, .top = 3630, .width = 5400, .height = 540, .text = "NEXT1DB", .multiLine = true, .tabIndex = 13},
    {.name = "SKEWNOW", .kind = Kind::TextBox, .left = 120, .top = 4200, .width = 5400, .height = 315, .text = "SKEWNOW", .tabIndex = 14},
    {.name = "SKEWRANGE", .kind = Kind::TextBox, .left = 120, .top = 4530, .width = 5400, .height = 315, .text = "SKEWRANGE", .tabIndex = 15},
    {.name = "SKEWNOTE", .kind = Kind::Label, .left = 120, .top = 4860, .width = 5400, .height = 480, .text = "LNB skew: clockwise positive as seen from behind the dish, looking toward the satellite."},
    {.name = "MAGAZ", .kind = Kind::TextBox, .left = 120, .top = 5370, .width = 5400, .height = 315, .text = "MAGAZ", .tabIndex = 16},
    {.name = "MOTOR", .kind = Kind::TextBox, .left = 120, .top = 5700, .width = 5400, .height = 315, .text = "MOTOR", .tabIndex = 17},
    {.name = "STATUS", .kind = Kind::TextBox, .left = 120, .top = 6030, .width = 5400, .height = 540, .text = "", .multiLine = true, .tabIndex = 18},
    {.name = "EXTREMES", .kind = Kind::TextBox, .left = 120, .top = 6600, .width = 5400, .height = 1260, .text = "EXTREMES", .multiLine = true, .tabIndex = 19},
    {.name = "FIXEDAIM", .kind = Kind::TextBox, .left = 120, .top = 7890, .width = 5400, .height = 540, .text = "FIXEDAIM", .multiLine = true, .tabIndex = 20},
    {.name = "PLAN", .kind = Kind::Table, .left = 120, .top = 8460, .width = 5400, .height = 2220, .tabIndex = 21, .columns = kPlanColumns},
    {.name = "PLOT", .kind = Kind::Series, .left = 5640, .top = 120, .width = 6600, .height = 6300, .tabIndex = 22, .equalAxes = true},
    {.name = "OUTAGES", .kind = Kind::Table, .left = 5640, .top = 6540, .width = 12840, .height = 4140, .tabIndex = 23, .columns = kOutageColumns},
    {.name = "SUNPLOT", .kind = Kind::Series, .left = 12360, .top = 120, .width = 6120, .height = 5520, .tabIndex = 24},
    {.name = "SUNNOTE", .kind = Kind::Label, .left = 12360, .top = 5700, .width = 6120, .height = 720, .text = "Next outage: the angle between the sun and the satellite (solid) over the hour around its peak, local hours across, degrees up; the outage threshold dashed."},
    {.name = "TRACK", .kind = Kind::Table, .left = 12360, .top = 6540, .width = 6120, .height = 4140, .visible = false, .columns = kTrackColumns},
    // The installation column, from 120 to 5300 twips down (below it, from
    // 5400, stands the room for a rotator's controls).
    {.name = "INSTALLATION", .kind = Kind::Label, .left = 18720, .top = 120, .width = 2100, .height = 315, .text = "INSTALLATION", .fontPt = 12},
    {.name = "LabelOffset", .kind = Kind::Label, .left = 20880, .top = 150, .width = 2100, .height = 315, .text = "Offset angle (deg)"},
    {.name = "OFFSET", .kind = Kind::TextBox, .left = 23040, .top = 120, .width = 1080, .height = 315, .text = "0", .tabIndex = 25,
     .called = "dish offset angle", .tip = "the offset angle of the dish's reflector, degrees: 0 for a prime-focus dish"},
    {.name = "OFFSETEL", .kind = Kind::TextBox, .left = 18720, .top = 480, .width = 5400, .height = 540, .text = "OFFSETEL", .multiLine = true, .tabIndex = 26,
     .tip = "the elevation to set on the dish's scale: the true elevation now less the offset angle, degrees"},
    {.name = "CLEARNOTE", .kind = Kind::TextBox, .left = 18720, .top = 1050, .width = 5400, .height = 720, .text = "CLEARNOTE", .multiLine = true, .tabIndex = 27,
     .tip = "the elevation the obstacle clearance is for, and its beam's lower edge"},
    {.name = "CLEARANCE", .kind = Kind::Table, .left = 18720, .top = 1800, .width = 5400, .height = 2025, .fontPt = 8, .tabIndex = 28, .columns = kClearanceColumns,
     .tip = "the most an obstacle in front of the dish may rise above its centre without entering the beam, at each distance"},
    {.name = "SHADOWNOTE", .kind = Kind::TextBox, .left = 18720, .top = 3855, .width = 5400, .height = 315, .text = "SHADOWNOTE", .tabIndex = 29,
     .tip = "the satellite's true azimuth the shadow times are for"},
    {.name = "SHADOWS", .kind = Kind::Table, .left = 18720, .top = 4200, .width = 5400, .height = 1100, .fontPt = 8, .tabIndex = 30, .columns = kShadowColumns,
     .tip = "today's times when the sun stands at the satellite's true azimuth or opposite it, and where a vertical rod's shadow points then"},
    {.name = "Tick", .kind = Kind::Timer, .interval = 1000},
    // The year's outage search, once the window has been drawn.
    {.name = "Search", .kind = Kind::Timer, .interval = 100},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) {
  return FindControl(WindowId::Sky, kControls, name);
}

inline constexpr ControlRef FILE = ref("FILE");
inline constexpr ControlRef SAVETRACK = ref("SAVETRACK");
inline constexpr ControlRef NAME = ref("NAME");
inline constexpr ControlRef NOWAZ = ref("NOWAZ");
inline constexpr ControlRef NOWEL = ref("NOWEL");
inline constexpr ControlRef NOWRANGE = ref("NOWRANGE");
inline constexpr ControlRef SLOTAIM = ref("SLOTAIM");
inline constexpr ControlRef SLOTANGLE = ref("SLOTANGLE");
inline constexpr ControlRef LabelDiameter = ref("LabelDiameter");
inline constexpr ControlRef DIAMETER = ref("DIAMETER");
inline constexpr ControlRef LabelFrequency = ref("LabelFrequency");
inline constexpr ControlRef FREQUENCY = ref("FREQUENCY");
inline constexpr ControlRef BEAMWIDTH = ref("BEAMWIDTH");
inline constexpr ControlRef LabelAim = ref("LabelAim");
inline constexpr ControlRef AIMAZ = ref("AIMAZ");
inline constexpr ControlRef AIMEL = ref("AIMEL");
inline constexpr ControlRef PEAKNOW = ref("PEAKNOW");
inline constexpr ControlRef LOSS = ref("LOSS");
inline constexpr ControlRef NEXT1DB = ref("NEXT1DB");
inline constexpr ControlRef SKEWNOW = ref("SKEWNOW");
inline constexpr ControlRef SKEWRANGE = ref("SKEWRANGE");
inline constexpr ControlRef SKEWNOTE = ref("SKEWNOTE");
inline constexpr ControlRef MAGAZ = ref("MAGAZ");
inline constexpr ControlRef MOTOR = ref("MOTOR");
inline constexpr ControlRef STATUS = ref("STATUS");
inline constexpr ControlRef EXTREMES = ref("EXTREMES");
inline constexpr ControlRef FIXEDAIM = ref("FIXEDAIM");
inline constexpr ControlRef PLAN = ref("PLAN");
inline constexpr ControlRef PLOT = ref("PLOT");
inline constexpr ControlRef OUTAGES = ref("OUTAGES");
inline constexpr ControlRef SUNPLOT = ref("SUNPLOT");
inline constexpr ControlRef SUNNOTE = ref("SUNNOTE");
inline constexpr ControlRef TRACK = ref("TRACK");
inline constexpr ControlRef INSTALLATION = ref("INSTALLATION");
inline constexpr ControlRef LabelOffset = ref("LabelOffset");
inline constexpr ControlRef OFFSET = ref("OFFSET");
inline constexpr ControlRef OFFSETEL = ref("OFFSETEL");
inline constexpr ControlRef CLEARNOTE = ref("CLEARNOTE");
inline constexpr ControlRef CLEARANCE = ref("CLEARANCE");
inline constexpr ControlRef SHADOWNOTE = ref("SHADOWNOTE");
inline constexpr ControlRef SHADOWS = ref("SHADOWS");
inline constexpr ControlRef Tick = ref("Tick");
inline constexpr ControlRef Search = ref("Search");

extern const WindowSpec kWindow;

}  // namespace skarvel::skytrack
