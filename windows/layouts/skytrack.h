// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the sky track window "sky": where the selected satellite is now,
// its track over the day against the dish's beam, the re-peak plan, the LNB
// skew, the compass and motor figures, and the coming sun outages; in a third
// column, what the installer needs on the roof: the offset dish's scale, the
// obstacle clearance and the sun's shadow times; below it, the rotator that
// drives the dish (Hamlib) and the program-track file's span and step. The track's table is not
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
inline constexpr std::array<ControlSpec, 61> kControls = {{
    {.name = "FILE", .kind = Kind::MenuTitle, .text = "FILE"},
    {.name = "SAVETRACK", .kind = Kind::MenuItem, .text = "SAVE TRACK", .menu = "FILE"},
    {.name = "SAVEPROGRAM", .kind = Kind::MenuItem, .text = "SAVE PROGRAM TRACK", .menu = "FILE"},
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
    {.name = "EXTREMES", .kind = Kind::TextBox, .left = 120, .top = 6600, .width = 5400, .height = 1680, .text = "EXTREMES", .multiLine = true, .tabIndex = 19},
    {.name = "FIXEDAIM", .kind = Kind::TextBox, .left = 120, .top = 8310, .width = 5400, .height = 540, .text = "FIXEDAIM", .multiLine = true, .tabIndex = 20},
    {.name = "PLAN", .kind = Kind::Table, .left = 5640, .top = 6000, .width = 9060, .height = 1860, .fontPt = 8, .tabIndex = 21, .columns = kPlanColumns, .follow = {.top = 0.6, .right = 1, .bottom = 0.8}},
    {.name = "PLOT", .kind = Kind::Series, .left = 5640, .top = 120, .width = 4920, .height = 5400, .fontPt = 8, .tabIndex = 22, .equalAxes = true, .follow = {.right = 0.4, .bottom = 0.6}},
    {.name = "OUTAGES", .kind = Kind::Table, .left = 5640, .top = 7920, .width = 9060, .height = 2460, .fontPt = 8, .tabIndex = 23, .columns = kOutageColumns, .follow = {.top = 0.8, .right = 1, .bottom = 1}},
    {.name = "SUNPLOT", .kind = Kind::Series, .left = 10680, .top = 120, .width = 4020, .height = 4440, .fontPt = 8, .tabIndex = 24, .follow = {.left = 0.4, .right = 1, .bottom = 0.6}},
    {.name = "SUNNOTE", .kind = Kind::Label, .left = 10680, .top = 4620, .width = 4020, .height = 1320, .text = "Next outage: the angle between the sun and the satellite (solid) over the hour around its peak, local hours across, degrees up; the outage threshold dashed.", .follow = {.left = 0.4, .top = 0.6, .right = 1, .bottom = 0.6}},
    {.name = "TRACK", .kind = Kind::Table, .left = 12360, .top = 6540, .width = 6120, .height = 4140, .visible = false, .columns = kTrackColumns},
    // The installation column, from 120 to 5300 twips down (below it, from
    // 5400, stand the rotator's controls).
    {.name = "INSTALLATION", .kind = Kind::Label, .left = 14820, .top = 120, .width = 2100, .height = 315, .text = "INSTALLATION", .fontPt = 12, .follow = {.left = 1, .right = 1}},
    {.name = "LabelOffset", .kind = Kind::Label, .left = 16980, .top = 150, .width = 2100, .height = 315, .text = "Offset angle (deg)", .follow = {.left = 1, .right = 1}},
    {.name = "OFFSET", .kind = Kind::TextBox, .left = 19140, .top = 120, .width = 1080, .height = 315, .text = "0", .tabIndex = 25,
     .called = "dish offset angle", .tip = "the offset angle of the dish's reflector, degrees: 0 for a prime-focus dish", .follow = {.left = 1, .right = 1}},
    {.name = "OFFSETEL", .kind = Kind::TextBox, .left = 14820, .top = 480, .width = 5400, .height = 540, .text = "OFFSETEL", .multiLine = true, .tabIndex = 26,
     .tip = "the elevation to set on the dish's scale: the true elevation now less the offset angle, degrees", .follow = {.left = 1, .right = 1}},
    {.name = "CLEARNOTE", .kind = Kind::TextBox, .left = 14820, .top = 1050, .width = 5400, .height = 720, .text = "CLEARNOTE", .multiLine = true, .tabIndex = 27,
     .tip = "the elevation the obstacle clearance is for, and its beam's lower edge", .follow = {.left = 1, .right = 1}},
    {.name = "CLEARANCE", .kind = Kind::Table, .left = 14820, .top = 1800, .width = 5400, .height = 2025, .fontPt = 8, .tabIndex = 28, .columns = kClearanceColumns,
     .tip = "the most an obstacle in front of the dish may rise above its centre without entering the beam, at each distance", .follow = {.left = 1, .right = 1}},
    {.name = "SHADOWNOTE", .kind = Kind::TextBox, .left = 14820, .top = 3855, .width = 5400, .height = 315, .text = "SHADOWNOTE", .tabIndex = 29,
     .tip = "the satellite's true azimuth the shadow times are for", .follow = {.left = 1, .right = 1}},
    {.name = "SHADOWS", .kind = Kind::Table, .left = 14820, .top = 4200, .width = 5400, .height = 1100, .fontPt = 8, .tabIndex = 30, .columns = kShadowColumns,
     .tip = "today's times when the sun stands at the satellite's true azimuth or opposite it, and where a vertical rod's shadow points then", .follow = {.left = 1, .right = 1}},
    // The rotator column, from 5400 twips down: the Hamlib rotator, how
    // closely and how often it follows, its buttons and its state; and the
    // program-track file's span and step.
    {.name = "LabelRotator", .kind = Kind::Label, .left = 14820, .top = 5400, .width = 2100, .height = 315, .text = "ROTATOR", .fontPt = 12, .follow = {.left = 1, .right = 1}},
    {.name = "LabelRotModel", .kind = Kind::Label, .left = 14820, .top = 5790, .width = 1500, .height = 315, .text = "Hamlib model", .follow = {.left = 1, .right = 1}},
    {.name = "ROTMODEL", .kind = Kind::TextBox, .left = 16320, .top = 5760, .width = 900, .height = 315, .text = "2", .tabIndex = 40,
     .called = "rotator's Hamlib model", .tip = "the rotator's Hamlib model number: 2 is NET rotctl (a rotctld), 1 Hamlib's dummy", .follow = {.left = 1, .right = 1}},
    {.name = "LabelRotAddr", .kind = Kind::Label, .left = 17280, .top = 5790, .width = 900, .height = 315, .text = "Address", .follow = {.left = 1, .right = 1}},
    {.name = "ROTADDR", .kind = Kind::TextBox, .left = 18180, .top = 5760, .width = 2040, .height = 315, .text = "127.0.0.1:4533", .tabIndex = 41,
     .called = "rotator's address", .tip = "HOST:PORT of the rotctld ([::1]:4533 for IPv6), or the device of a serial rotator", .follow = {.left = 1, .right = 1}},
    {.name = "LabelRotTol", .kind = Kind::Label, .left = 14820, .top = 6150, .width = 1500, .height = 315, .text = "Tolerance (deg)", .follow = {.left = 1, .right = 1}},
    {.name = "ROTTOL", .kind = Kind::TextBox, .left = 16320, .top = 6120, .width = 900, .height = 315, .text = "", .tabIndex = 42,
     .called = "rotator's tolerance", .tip = "how far the satellite may move from the last command before the rotator follows, degrees; empty: a tenth of the 1 dB angle", .follow = {.left = 1, .right = 1}},
    {.name = "LabelRotCycle", .kind = Kind::Label, .left = 17280, .top = 6150, .width = 900, .height = 315, .text = "Cycle (s)", .follow = {.left = 1, .right = 1}},
    {.name = "ROTCYCLE", .kind = Kind::TextBox, .left = 18180, .top = 6120, .width = 2040, .height = 315, .text = "10", .tabIndex = 43,
     .called = "rotator's cycle", .tip = "the shortest time between two commands to the rotator, seconds", .follow = {.left = 1, .right = 1}},
    {.name = "FOLLOW", .kind = Kind::Button, .left = 14820, .top = 6480, .width = 1290, .height = 315, .text = "FOLLOW", .tabIndex = 44,
     .tip = "the rotator follows the satellite's true direction", .follow = {.left = 1, .right = 1}},
    {.name = "FOLLOWPLAN", .kind = Kind::Button, .left = 16170, .top = 6480, .width = 1290, .height = 315, .text = "FOLLOW PLAN", .tabIndex = 45,
     .tip = "the rotator moves to each aim of the re-peak plan at its start", .follow = {.left = 1, .right = 1}},
    {.name = "STOPROT", .kind = Kind::Button, .left = 17520, .top = 6480, .width = 1290, .height = 315, .text = "STOP", .tabIndex = 46,
     .tip = "stops following and the rotator", .follow = {.left = 1, .right = 1}},
    {.name = "PARK", .kind = Kind::Button, .left = 18870, .top = 6480, .width = 1350, .height = 315, .text = "PARK", .tabIndex = 47,
     .tip = "parks the rotator", .follow = {.left = 1, .right = 1}},
    {.name = "ROTATOR", .kind = Kind::TextBox, .left = 14820, .top = 6840, .width = 5400, .height = 1260, .text = "", .multiLine = true, .tabIndex = 48,
     .tip = "the rotator's state, its commanded and reported positions, and the angle to the satellite", .follow = {.left = 1, .right = 1}},
    {.name = "LabelProgram", .kind = Kind::Label, .left = 14820, .top = 8190, .width = 3000, .height = 315, .text = "Program track: hours / step (s)", .follow = {.left = 1, .right = 1}},
    {.name = "PTSPAN", .kind = Kind::TextBox, .left = 17880, .top = 8160, .width = 1080, .height = 315, .text = "48", .tabIndex = 49,
     .called = "program track's span", .tip = "the span SAVE PROGRAM TRACK writes, hours", .follow = {.left = 1, .right = 1}},
    {.name = "PTSTEP", .kind = Kind::TextBox, .left = 19020, .top = 8160, .width = 1200, .height = 315, .text = "60", .tabIndex = 50,
     .called = "program track's step", .tip = "the step between the program track's lines, seconds", .follow = {.left = 1, .right = 1}},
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
inline constexpr ControlRef SAVEPROGRAM = ref("SAVEPROGRAM");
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
inline constexpr ControlRef LabelRotator = ref("LabelRotator");
inline constexpr ControlRef LabelRotModel = ref("LabelRotModel");
inline constexpr ControlRef ROTMODEL = ref("ROTMODEL");
inline constexpr ControlRef LabelRotAddr = ref("LabelRotAddr");
inline constexpr ControlRef ROTADDR = ref("ROTADDR");
inline constexpr ControlRef LabelRotTol = ref("LabelRotTol");
inline constexpr ControlRef ROTTOL = ref("ROTTOL");
inline constexpr ControlRef LabelRotCycle = ref("LabelRotCycle");
inline constexpr ControlRef ROTCYCLE = ref("ROTCYCLE");
inline constexpr ControlRef FOLLOW = ref("FOLLOW");
inline constexpr ControlRef FOLLOWPLAN = ref("FOLLOWPLAN");
inline constexpr ControlRef STOPROT = ref("STOPROT");
inline constexpr ControlRef PARK = ref("PARK");
inline constexpr ControlRef ROTATOR = ref("ROTATOR");
inline constexpr ControlRef LabelProgram = ref("LabelProgram");
inline constexpr ControlRef PTSPAN = ref("PTSPAN");
inline constexpr ControlRef PTSTEP = ref("PTSTEP");
inline constexpr ControlRef Tick = ref("Tick");
inline constexpr ControlRef Search = ref("Search");

extern const WindowSpec kWindow;

}  // namespace skarvel::skytrack
