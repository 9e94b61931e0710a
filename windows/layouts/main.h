// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the main window KIVTLE: site, catalogue browser, file chooser,
// pointing results, clocks and the About text. Controls are listed menus
// first, then site, catalogue, chooser, results, hidden inputs, About and the
// timer; the driver dumps them in this order.
#pragma once

#include <array>
#include <string_view>

#include "model/layout.h"
#include "windows/layouts/window_id.h"

namespace skarvel::kivtle {

inline constexpr Rgb kWindowBack{192, 255, 255};

// Focus moves through every control the user can reach in order of its top
// edge, then of its left edge. The four hidden inputs and Command1 are never
// shown and take no focus.
// clang-format off
inline constexpr std::array<ControlSpec, 51> kControls = {{
    // Menu bar, left to right.
    {.name = "FILE", .kind = Kind::MenuTitle, .text = "FILE"},
    {.name = "OPEN", .kind = Kind::MenuItem, .text = "OPEN", .menu = "FILE"},
    {.name = "SAVESITE", .kind = Kind::MenuItem, .text = "SAVE SITE", .menu = "FILE"},
    {.name = "PRINTSHEET", .kind = Kind::MenuItem, .text = "PRINT SHEET", .menu = "FILE"},
    {.name = "TIME", .kind = Kind::MenuTitle, .text = "TIME"},
    {.name = "GOTIME", .kind = Kind::MenuItem, .text = "GOTO TIME FORM", .menu = "TIME"},
    {.name = "ABOUT", .kind = Kind::MenuTitle, .text = "ABOUT"},  // no item: the title itself runs
    {.name = "track", .kind = Kind::MenuTitle, .text = ""},
    {.name = "gotrack", .kind = Kind::MenuItem, .text = " goto track form   ", .menu = "track"},
    {.name = "SKY", .kind = Kind::MenuTitle, .text = "SKY"},
    {.name = "gosky", .kind = Kind::MenuItem, .text = "SKY TRACK", .menu = "SKY"},
    {.name = "goallsats", .kind = Kind::MenuItem, .text = "ALL SATELLITES", .menu = "SKY"},

    // Site.
    {.name = "Label2", .kind = Kind::Label, .left = 7920, .top = 1800, .width = 1395, .height = 375,
     .text = "Latitude", .fontPt = 12},
    {.name = "Longitude", .kind = Kind::Label, .left = 6420, .top = 1800, .width = 1395, .height = 375,
     .text = "Longitude", .fontPt = 12},
    {.name = "lates", .kind = Kind::TextBox, .left = 7920, .top = 2160, .width = 1455, .height = 375,
     .text = "lates", .tabIndex = 13,
     .called = "site latitude",
     .tip = "site latitude, degrees north of the equator (south is negative)"},
    {.name = "lones", .kind = Kind::TextBox, .left = 6480, .top = 2160, .width = 1395, .height = 375,
     .text = "lones", .tabIndex = 12,
     .called = "site longitude", .tip = "site longitude, degrees west of Greenwich"},
    {.name = "latessc", .kind = Kind::HScrollBar, .left = 7920, .top = 2640, .width = 1335, .height = 315,
     .min = -900, .max = 900, .smallStep = 1, .largeStep = 100, .value = 400, .tabIndex = 16,
     .tip = "site latitude, tenths of a degree north"},
    {.name = "lonessc", .kind = Kind::HScrollBar, .left = 6480, .top = 2640, .width = 1395, .height = 315,
     .min = -3600, .max = 3600, .smallStep = 1, .largeStep = 100, .value = 765, .tabIndex = 15,
     .tip = "site longitude, tenths of a degree west of Greenwich"},

    // Catalogue and file name.
    {.name = "Label1", .kind = Kind::Label, .left = 45, .top = 1620, .width = 855, .height = 435,
     .text = "Scroll Elements"},
    {.name = "VScroll1", .kind = Kind::VScrollBar, .left = 60, .top = 315, .width = 480, .height = 1275,
     .min = 1, .max = 299, .smallStep = 1, .largeStep = 30, .value = 1, .tabIndex = 8,
     .tip = "the element set shown: its number in the catalogue"},
    {.name = "Text24", .kind = Kind::TextBox, .left = 2400, .top = 720, .width = 6855, .height = 1035,
     .text = "Text24", .multiLine = true, .tabIndex = 9,
     .called = "element set",
     .tip = "the selected element set: its name line and its two element lines"},
    // The selected element set's age at the present clock, marked when stale.
    {.name = "tleage", .kind = Kind::TextBox, .left = 600, .top = 720, .width = 1755, .height = 855,
     .text = "", .fontPt = 9.75, .multiLine = true, .called = "element-set age",
     .tip = "the selected element set's age at the present clock, days"},
    {.name = "Text3", .kind = Kind::TextBox, .left = 0, .top = 0, .width = 1905, .height = 315,
     .text = "Text3", .tabIndex = 0,
     .called = "element-set file", .tip = "the element-set file read last"},

    // File chooser, hidden except while the user picks a file.
    {.name = "Drive1", .kind = Kind::DriveList, .left = 1200, .top = 0, .width = 1155, .height = 315,
     .back = Rgb{128, 255, 128}, .visible = false, .tabIndex = 1},
    {.name = "Dir1", .kind = Kind::DirList, .left = 1140, .top = 300, .width = 1935, .height = 1380,
     .back = Rgb{255, 192, 192}, .visible = false, .tabIndex = 6},
    {.name = "File1", .kind = Kind::FileList, .left = 3120, .top = 300, .width = 2085, .height = 1395,
     .back = Rgb{255, 128, 128}, .fore = Rgb{0, 0, 0}, .visible = false, .tabIndex = 7},
    {.name = "ESCC", .kind = Kind::Button, .left = 600, .top = 1740, .width = 975, .height = 615,
     .text = "esc", .visible = false, .tabIndex = 10, .cancel = true},

    // Results and clocks.
    {.name = "kivlocurtim", .kind = Kind::TextBox, .left = 2580, .top = 0, .width = 1935, .height = 675,
     .text = "kivlocurtim", .fontPt = 13.5, .tabIndex = 2,
     .called = "local time", .tip = "local time now, hours-minutes-seconds"},
    {.name = "Text9", .kind = Kind::TextBox, .left = 4560, .top = 0, .width = 975, .height = 675,
     .text = "Text9", .fontPt = 15, .tabIndex = 3,
     .called = "zone label", .tip = "the label of the local time zone"},
    {.name = "kivcurtim", .kind = Kind::TextBox, .left = 6000, .top = 0, .width = 4335, .height = 675,
     .text = "Text14", .fontPt = 12, .tabIndex = 4,
     .called = "UTC", .tip = "UTC now: hours:minutes:seconds month/day/year"},
    {.name = "kivinc", .kind = Kind::TextBox, .left = 1560, .top = 1740, .width = 3555, .height = 495,
     .text = "INCLINATION", .fontPt = 13.5, .tabIndex = 11,
     .called = "inclination", .tip = "inclination of the orbit to the equator, degrees"},
    {.name = "Text1", .kind = Kind::TextBox, .left = 60, .top = 2220, .width = 4995, .height = 555,
     .text = "Text1", .fontPt = 9.75, .tabIndex = 14,
     .called = "equator crossing",
     .tip = "the present equator crossing, UTC: month day year/hours minutes seconds"},
    {.name = "leqx", .kind = Kind::TextBox, .left = 60, .top = 2760, .width = 6315, .height = 495,
     .text = "leqx", .fontPt = 13.5, .tabIndex = 17,
     .called = "equator crossings",
     .tip = "the present equator crossing and the next, local time: month/day/year "
            "hours:minutes:seconds"},
    {.name = "Label3", .kind = Kind::Label, .left = 60, .top = 3240, .width = 2655, .height = 315,
     .text = "(Plus or Minus 11H58Min)", .back = kWindowBack, .fontPt = 9.75},
    {.name = "Text4", .kind = Kind::TextBox, .left = 2760, .top = 3240, .width = 3615, .height = 375,
     .text = "Text4", .tabIndex = 18,
     .called = "equator crossing of the epoch revolution",
     .tip = "the equator crossing of the revolution at the epoch, UTC: month day year/hours "
            "minutes seconds"},
    {.name = "orbht", .kind = Kind::TextBox, .left = 840, .top = 3780, .width = 4275, .height = 495,
     .text = "orbht", .fontPt = 13.5, .tabIndex = 19,
     .called = "orbital height", .tip = "above the equator, statute miles"},
    {.name = "azim", .kind = Kind::TextBox, .left = 5700, .top = 4020, .width = 3555, .height = 735,
     .text = "azim", .fontPt = 12, .multiLine = true, .tabIndex = 20,
     .called = "azimuth", .tip = "dish azimuth, degrees clockwise from true north"},
    {.name = "kivlon", .kind = Kind::TextBox, .left = 240, .top = 4620, .width = 3015, .height = 555,
     .text = "kivlon", .fontPt = 13.5, .tabIndex = 21,
     .called = "longitude at the epoch",
     .tip = "the satellite's longitude at the epoch, degrees west of Greenwich"},
    {.name = "Text2", .kind = Kind::TextBox, .left = 3240, .top = 4620, .width = 2235, .height = 555,
     .text = "Text2", .back = Rgb{255, 255, 0}, .fontPt = 12, .tabIndex = 22,
     .called = "longitude now", .tip = "the satellite's longitude now, degrees west of Greenwich"},
    {.name = "elev", .kind = Kind::TextBox, .left = 5700, .top = 4800, .width = 3555, .height = 735,
     .text = "elev", .fontPt = 12, .multiLine = true, .tabIndex = 23,
     .called = "elevation", .tip = "dish elevation above the horizon, degrees"},
    {.name = "Label4", .kind = Kind::Label, .left = 240, .top = 5160, .width = 5235, .height = 315,
     .text = "              At EPOCH  TIME                AT CURRENT TIME", .back = Rgb{255, 255, 128}},
    {.name = "decadj", .kind = Kind::TextBox, .left = 5700, .top = 5640, .width = 3555, .height = 495,
     .text = "decadj", .fontPt = 9.75, .multiLine = true, .tabIndex = 25,
     .called = "declination adjustment", .tip = "polar-mount declination offset, degrees"},
    {.name = "drift", .kind = Kind::TextBox, .left = 60, .top = 5700, .width = 4635, .height = 555,
     .text = "drift", .fontPt = 13.5, .tabIndex = 26,
     .called = "drift", .tip = "drift in longitude, degrees a day, to the east (E) or west (W)"},

    // Hidden inputs, filled from the track window's element fields.
    {.name = "ept", .kind = Kind::TextBox, .left = 180, .top = 5760, .width = 2955, .height = 330,
     .text = "ept", .visible = false,
     .called = "epoch"},
    {.name = "aop", .kind = Kind::TextBox, .left = 7320, .top = 5880, .width = 795, .height = 420,
     .text = "aop", .visible = false,
     .called = "argument of perigee"},
    {.name = "mnan", .kind = Kind::TextBox, .left = 6660, .top = 5880, .width = 630, .height = 420,
     .text = "mnan", .visible = false,
     .called = "mean anomaly"},
    {.name = "raon", .kind = Kind::TextBox, .left = 6120, .top = 5880, .width = 525, .height = 465,
     .text = "raon", .visible = false,
     .called = "right ascension of the node"},

    // About text; the load handler makes kivabout 7875 wide and 4035 high.
    {.name = "kivabout", .kind = Kind::TextBox, .left = 780, .top = 240, .width = 255, .height = 420,
     .text = "Text2", .fontPt = 12, .multiLine = true, .visible = false, .tabIndex = 5},
    {.name = "Command2", .kind = Kind::Button, .left = 2880, .top = 5040, .width = 3015, .height = 1155,
     .text = "OK", .fontPt = 17.25, .visible = false, .tabIndex = 24},
    {.name = "Command1", .kind = Kind::Button, .left = 7500, .top = -180, .width = 915, .height = 735,
     .text = "OK", .visible = false},

    {.name = "Timer1", .kind = Kind::Timer, .interval = 1000},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) {
  return FindControl(WindowId::Main, kControls, name);
}

inline constexpr ControlRef FILE = ref("FILE");
inline constexpr ControlRef OPEN = ref("OPEN");
inline constexpr ControlRef SAVESITE = ref("SAVESITE");
inline constexpr ControlRef PRINTSHEET = ref("PRINTSHEET");
inline constexpr ControlRef TIME = ref("TIME");
inline constexpr ControlRef GOTIME = ref("GOTIME");
inline constexpr ControlRef ABOUT = ref("ABOUT");
inline constexpr ControlRef track = ref("track");
inline constexpr ControlRef gotrack = ref("gotrack");
inline constexpr ControlRef SKY = ref("SKY");
inline constexpr ControlRef gosky = ref("gosky");
inline constexpr ControlRef goallsats = ref("goallsats");
inline constexpr ControlRef Label2 = ref("Label2");
inline constexpr ControlRef Longitude = ref("Longitude");
inline constexpr ControlRef lates = ref("lates");
inline constexpr ControlRef lones = ref("lones");
inline constexpr ControlRef latessc = ref("latessc");
inline constexpr ControlRef lonessc = ref("lonessc");
inline constexpr ControlRef Label1 = ref("Label1");
inline constexpr ControlRef VScroll1 = ref("VScroll1");
inline constexpr ControlRef Text24 = ref("Text24");
inline constexpr ControlRef tleage = ref("tleage");
inline constexpr ControlRef Text3 = ref("Text3");
inline constexpr ControlRef Drive1 = ref("Drive1");
inline constexpr ControlRef Dir1 = ref("Dir1");
inline constexpr ControlRef File1 = ref("File1");
inline constexpr ControlRef ESCC = ref("ESCC");
inline constexpr ControlRef kivlocurtim = ref("kivlocurtim");
inline constexpr ControlRef Text9 = ref("Text9");
inline constexpr ControlRef kivcurtim = ref("kivcurtim");
inline constexpr ControlRef kivinc = ref("kivinc");
inline constexpr ControlRef Text1 = ref("Text1");
inline constexpr ControlRef leqx = ref("leqx");
inline constexpr ControlRef Label3 = ref("Label3");
inline constexpr ControlRef Text4 = ref("Text4");
inline constexpr ControlRef orbht = ref("orbht");
inline constexpr ControlRef azim = ref("azim");
inline constexpr ControlRef kivlon = ref("kivlon");
inline constexpr ControlRef Text2 = ref("Text2");
inline constexpr ControlRef elev = ref("elev");
inline constexpr ControlRef Label4 = ref("Label4");
inline constexpr ControlRef decadj = ref("decadj");
inline constexpr ControlRef drift = ref("drift");
inline constexpr ControlRef ept = ref("ept");
inline constexpr ControlRef aop = ref("aop");
inline constexpr ControlRef mnan = ref("mnan");
inline constexpr ControlRef raon = ref("raon");
inline constexpr ControlRef kivabout = ref("kivabout");
inline constexpr ControlRef Command2 = ref("Command2");
inline constexpr ControlRef Command1 = ref("Command1");
inline constexpr ControlRef Timer1 = ref("Timer1");

extern const WindowSpec kWindow;

}  // namespace skarvel::kivtle
