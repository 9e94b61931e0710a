// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the track window kivtletk3: the element fields of the selected
// satellite, the orbit quantities derived from them and the present
// revolution. No control sets a font or a colour. Controls are listed menus
// first, then the text boxes in focus order, the labels and the timer; the
// driver dumps them in this order.
#pragma once

#include <array>
#include <string_view>

#include "model/layout.h"
#include "windows/layouts/window_id.h"

namespace skarvel::kivtletk3 {

// clang-format off
inline constexpr std::array<ControlSpec, 52> kControls = {{
    {.name = "FILE", .kind = Kind::MenuTitle, .text = "TLE"},
    {.name = "RETURN", .kind = Kind::MenuItem, .text = "RETURN to TLE FORM", .menu = "FILE"},
    {.name = "TIME", .kind = Kind::MenuTitle, .text = "TIME"},
    {.name = "GOTIME", .kind = Kind::MenuItem, .text = "GOTO TIME FORM", .menu = "TIME"},

    // Text boxes, single-line except Text1; each starts with its own name but
    // Text3, which starts empty. Focus positions 29, 33 and 34 belong to the
    // labels, which take no focus.
    {.name = "Text1", .kind = Kind::TextBox, .left = 4440, .top = 0, .width = 2475, .height = 855,
     .text = "Text1", .multiLine = true, .scrollBars = true, .tabIndex = 0},
    {.name = "Text2", .kind = Kind::TextBox, .left = 180, .top = 120, .width = 2475, .height = 375,
     .text = "Text2", .tabIndex = 1,
     .called = "UTC", .tip = "UTC now: month day year/hours minutes seconds"},
    {.name = "epoctim", .kind = Kind::TextBox, .left = 120, .top = 720, .width = 1215, .height = 285,
     .text = "epoctim", .tabIndex = 2,
     .called = "epoch",
     .tip = "epoch of the element set, UTC: year and day of the year, YYDDD.dddddddd"},
    {.name = "incl", .kind = Kind::TextBox, .left = 120, .top = 1080, .width = 1215, .height = 315,
     .text = "incl", .tabIndex = 3,
     .called = "inclination", .tip = "inclination of the orbit to the equator, degrees"},
    {.name = "raofnode", .kind = Kind::TextBox, .left = 120, .top = 1500, .width = 1215, .height = 315,
     .text = "raofnode", .tabIndex = 4,
     .called = "right ascension of the node",
     .tip = "right ascension of the ascending node, degrees"},
    {.name = "ecc", .kind = Kind::TextBox, .left = 120, .top = 1860, .width = 1215, .height = 375,
     .text = "ecc", .tabIndex = 5,
     .called = "eccentricity", .tip = "eccentricity of the orbit, from 0 to below 1"},
    {.name = "arcofper", .kind = Kind::TextBox, .left = 120, .top = 2280, .width = 1215, .height = 315,
     .text = "arcofper", .tabIndex = 6,
     .called = "argument of perigee", .tip = "argument of perigee, degrees"},
    {.name = "meananom", .kind = Kind::TextBox, .left = 120, .top = 2640, .width = 1215, .height = 315,
     .text = "meananom", .tabIndex = 7,
     .called = "mean anomaly", .tip = "mean anomaly at the epoch, degrees"},
    {.name = "decayrt", .kind = Kind::TextBox, .left = 120, .top = 3000, .width = 1215, .height = 315,
     .text = "decayrt", .tabIndex = 8,
     .called = "decay rate",
     .tip = "half the rate of change of the mean motion, revolutions a day per day"},
    {.name = "meanmot", .kind = Kind::TextBox, .left = 120, .top = 3360, .width = 1215, .height = 285,
     .text = "meanmot", .tabIndex = 9,
     .called = "mean motion", .tip = "mean motion, revolutions a day"},
    {.name = "epocrev", .kind = Kind::TextBox, .left = 60, .top = 4080, .width = 1215, .height = 285,
     .text = "epocrev", .tabIndex = 10,
     .called = "revolution at the epoch", .tip = "revolution number at the epoch"},
    {.name = "Text3", .kind = Kind::TextBox, .left = 1620, .top = 600, .width = 975, .height = 375,
     .text = "", .tabIndex = 11,
     .called = "present revolution angle",
     .tip = "how far the satellite is through its present revolution, radians"},
    {.name = "Text4", .kind = Kind::TextBox, .left = 1560, .top = 1080, .width = 975, .height = 315,
     .text = "Text4", .tabIndex = 12},
    {.name = "Text5", .kind = Kind::TextBox, .left = 2580, .top = 1020, .width = 975, .height = 315,
     .text = "Text5", .tabIndex = 13},
    {.name = "Text6", .kind = Kind::TextBox, .left = 1560, .top = 1380, .width = 975, .height = 375,
     .text = "Text6", .tabIndex = 14},
    {.name = "Text7", .kind = Kind::TextBox, .left = 2700, .top = 1380, .width = 975, .height = 375,
     .text = "Text7", .tabIndex = 15},
    {.name = "eptmdel", .kind = Kind::TextBox, .left = 4260, .top = 2040, .width = 1155, .height = 435,
     .text = "eptmdel", .tabIndex = 16,
     .called = "sidereal angle at the epoch",
     .tip = "Greenwich sidereal time at the epoch, degrees"},
    {.name = "lonofnode", .kind = Kind::TextBox, .left = 4980, .top = 900, .width = 1155, .height = 375,
     .text = "lonofnode", .tabIndex = 17,
     .called = "longitude at the epoch",
     .tip = "the satellite's longitude at the epoch, degrees east of Greenwich"},
    {.name = "eptmsid", .kind = Kind::TextBox, .left = 4200, .top = 1680, .width = 1155, .height = 375,
     .text = "eptmsid", .tabIndex = 18,
     .called = "sidereal time at the epoch", .tip = "Greenwich sidereal time at the epoch, hours"},
    {.name = "Text8", .kind = Kind::TextBox, .left = 4020, .top = 2520, .width = 1815, .height = 375,
     .text = "Text8", .tabIndex = 19,
     .called = "epoch year", .tip = "year of the epoch"},
    {.name = "Text9", .kind = Kind::TextBox, .left = 5880, .top = 1980, .width = 855, .height = 495,
     .text = "Text9", .tabIndex = 20,
     .called = "epoch month", .tip = "month of the epoch, 1 to 12"},
    {.name = "Text10", .kind = Kind::TextBox, .left = 5940, .top = 2520, .width = 795, .height = 285,
     .text = "Text10", .tabIndex = 21,
     .called = "epoch day", .tip = "day of the month of the epoch"},
    {.name = "Text11", .kind = Kind::TextBox, .left = 5880, .top = 2820, .width = 855, .height = 435,
     .text = "Text11", .tabIndex = 22,
     .called = "epoch hour", .tip = "hour of the epoch, UTC"},
    {.name = "Text12", .kind = Kind::TextBox, .left = 5880, .top = 3240, .width = 855, .height = 375,
     .text = "Text12", .tabIndex = 23,
     .called = "epoch minute", .tip = "minute of the epoch"},
    {.name = "Text13", .kind = Kind::TextBox, .left = 5880, .top = 3600, .width = 855, .height = 375,
     .text = "Text13", .tabIndex = 24,
     .called = "epoch second", .tip = "second of the epoch, with its fraction"},
    {.name = "gmstt", .kind = Kind::TextBox, .left = 4140, .top = 2940, .width = 1755, .height = 375,
     .text = "gmstt", .tabIndex = 25,
     .called = "Greenwich sidereal time at the epoch",
     .tip = "Greenwich mean sidereal time at the epoch, hours"},
    {.name = "asemmajax", .kind = Kind::TextBox, .left = 1500, .top = 2040, .width = 2235, .height = 375,
     .text = "asemmajax", .tabIndex = 26,
     .called = "semi-major axis", .tip = "semi-major axis of the orbit, km"},
    {.name = "period", .kind = Kind::TextBox, .left = 1440, .top = 4140, .width = 2295, .height = 315,
     .text = "period", .tabIndex = 27,
     .called = "period", .tip = "period of one revolution, minutes"},
    {.name = "bsemminax", .kind = Kind::TextBox, .left = 1500, .top = 2760, .width = 2235, .height = 315,
     .text = "bsemminax", .tabIndex = 28,
     .called = "semi-minor axis", .tip = "semi-minor axis of the orbit, km"},
    {.name = "precession", .kind = Kind::TextBox, .left = 1305, .top = 3150, .width = 2235, .height = 315,
     .text = "precession", .tabIndex = 30,
     .called = "node drift",
     .tip = "drift of the ascending node, degrees a day (negative westward)"},
    {.name = "precmin", .kind = Kind::TextBox, .left = 1305, .top = 3465, .width = 1995, .height = 285,
     .text = "precmin", .tabIndex = 31,
     .called = "node drift in time", .tip = "drift of the ascending node, minutes of time a day"},
    {.name = "htoe", .kind = Kind::TextBox, .left = 1560, .top = 2460, .width = 2175, .height = 285,
     .text = "htoe", .tabIndex = 32,
     .called = "height", .tip = "height of the orbit above the equator, km"},
    {.name = "delrev", .kind = Kind::TextBox, .left = 1440, .top = 4725, .width = 2220, .height = 285,
     .text = "delrev", .tabIndex = 35,
     .called = "nodal revolutions since the epoch", .tip = "nodal revolutions since the epoch"},
    {.name = "deltim", .kind = Kind::TextBox, .left = 4815, .top = 4005, .width = 1995, .height = 420,
     .text = "deltim", .tabIndex = 36,
     .called = "days since the epoch", .tip = "days from the epoch to now"},
    {.name = "curtim", .kind = Kind::TextBox, .left = 3105, .top = 135, .width = 1275, .height = 510,
     .text = "curtim", .tabIndex = 37,
     .called = "present time", .tip = "UTC now: year and day of the year, YYDDD.ddd"},
    {.name = "currev", .kind = Kind::TextBox, .left = 270, .top = 4680, .width = 1005, .height = 330,
     .text = "currev", .tabIndex = 38,
     .called = "present revolution", .tip = "revolution number now"},
    {.name = "perpre", .kind = Kind::TextBox, .left = 1395, .top = 3825, .width = 2175, .height = 285,
     .text = "perpre", .tabIndex = 39,
     .called = "perigee drift", .tip = "drift of the argument of perigee, degrees a day"},
    {.name = "nodperiod", .kind = Kind::TextBox, .left = 1440, .top = 4455, .width = 2175, .height = 285,
     .text = "nodperiod", .tabIndex = 40,
     .called = "nodal period", .tip = "nodal period, from one ascending node to the next, minutes"},
    {.name = "loninc", .kind = Kind::TextBox, .left = 3825, .top = 4500, .width = 1410, .height = 285,
     .text = "loninc", .tabIndex = 41,
     .called = "longitude step",
     .tip = "the node's step in longitude from one nodal revolution to the next, degrees"},
    {.name = "delrevp", .kind = Kind::TextBox, .left = 1440, .top = 5085, .width = 2085, .height = 285,
     .text = "delrevp", .tabIndex = 42,
     .called = "revolutions since the epoch",
     .tip = "revolutions since the epoch, from the mean motion and its change"},
    {.name = "curlan", .kind = Kind::TextBox, .left = 3825, .top = 4905, .width = 1320, .height = 375,
     .text = "curlan", .tabIndex = 43,
     .called = "longitude now",
     .tip = "longitude after the whole nodal revolutions since the epoch, whole degrees west"},
    {.name = "etsan", .kind = Kind::TextBox, .left = 5355, .top = 4455, .width = 1365, .height = 375,
     .text = "etsan", .tabIndex = 44},
    {.name = "curaop", .kind = Kind::TextBox, .left = 5355, .top = 4905, .width = 1455, .height = 375,
     .text = "curaop", .tabIndex = 45,
     .called = "argument of perigee now", .tip = "argument of perigee now, degrees"},
    {.name = "Text14", .kind = Kind::TextBox, .left = 3780, .top = 1320, .width = 3075, .height = 285,
     .text = "Text14", .tabIndex = 46},

    // Static labels; no other field carries one.
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 480, .width = 1275, .height = 255,
     .text = "Epoch Time"},
    {.name = "Label2", .kind = Kind::Label, .left = 3555, .top = 3195, .width = 795, .height = 255,
     .text = "deg/day"},
    {.name = "Label3", .kind = Kind::Label, .left = 3375, .top = 3510, .width = 855, .height = 255,
     .text = "min/day"},

    {.name = "Timer1", .kind = Kind::Timer, .interval = 1000},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) {
  return FindControl(WindowId::Track, kControls, name);
}

inline constexpr ControlRef FILE = ref("FILE");
inline constexpr ControlRef RETURN = ref("RETURN");
inline constexpr ControlRef TIME = ref("TIME");
inline constexpr ControlRef GOTIME = ref("GOTIME");
inline constexpr ControlRef Text1 = ref("Text1");
inline constexpr ControlRef Text2 = ref("Text2");
inline constexpr ControlRef epoctim = ref("epoctim");
inline constexpr ControlRef incl = ref("incl");
inline constexpr ControlRef raofnode = ref("raofnode");
inline constexpr ControlRef ecc = ref("ecc");
inline constexpr ControlRef arcofper = ref("arcofper");
inline constexpr ControlRef meananom = ref("meananom");
inline constexpr ControlRef decayrt = ref("decayrt");
inline constexpr ControlRef meanmot = ref("meanmot");
inline constexpr ControlRef epocrev = ref("epocrev");
inline constexpr ControlRef Text3 = ref("Text3");
inline constexpr ControlRef Text4 = ref("Text4");
inline constexpr ControlRef Text5 = ref("Text5");
inline constexpr ControlRef Text6 = ref("Text6");
inline constexpr ControlRef Text7 = ref("Text7");
inline constexpr ControlRef eptmdel = ref("eptmdel");
inline constexpr ControlRef lonofnode = ref("lonofnode");
inline constexpr ControlRef eptmsid = ref("eptmsid");
inline constexpr ControlRef Text8 = ref("Text8");
inline constexpr ControlRef Text9 = ref("Text9");
inline constexpr ControlRef Text10 = ref("Text10");
inline constexpr ControlRef Text11 = ref("Text11");
inline constexpr ControlRef Text12 = ref("Text12");
inline constexpr ControlRef Text13 = ref("Text13");
inline constexpr ControlRef gmstt = ref("gmstt");
inline constexpr ControlRef asemmajax = ref("asemmajax");
inline constexpr ControlRef period = ref("period");
inline constexpr ControlRef bsemminax = ref("bsemminax");
inline constexpr ControlRef precession = ref("precession");
inline constexpr ControlRef precmin = ref("precmin");
inline constexpr ControlRef htoe = ref("htoe");
inline constexpr ControlRef delrev = ref("delrev");
inline constexpr ControlRef deltim = ref("deltim");
inline constexpr ControlRef curtim = ref("curtim");
inline constexpr ControlRef currev = ref("currev");
inline constexpr ControlRef perpre = ref("perpre");
inline constexpr ControlRef nodperiod = ref("nodperiod");
inline constexpr ControlRef loninc = ref("loninc");
inline constexpr ControlRef delrevp = ref("delrevp");
inline constexpr ControlRef curlan = ref("curlan");
inline constexpr ControlRef etsan = ref("etsan");
inline constexpr ControlRef curaop = ref("curaop");
inline constexpr ControlRef Text14 = ref("Text14");
inline constexpr ControlRef Label1 = ref("Label1");
inline constexpr ControlRef Label2 = ref("Label2");
inline constexpr ControlRef Label3 = ref("Label3");
inline constexpr ControlRef Timer1 = ref("Timer1");

extern const WindowSpec kWindow;

}  // namespace skarvel::kivtletk3
