// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the time window kivtime: clocks, Julian date and sidereal
// times, the UTC offset and site longitude with their scroll bars, and the
// UTC date-and-time setter. All controls use the window's default font.
// Controls are listed menus first, then the other controls, the timers and
// the static labels; the driver dumps them in this order.
#pragma once

#include <array>
#include <string_view>

#include "model/layout.h"
#include "windows/layouts/window_id.h"

namespace skarvel::kivtime {

inline constexpr Rgb kEntryBack{192, 192, 255};  // the clock fields and their headings
inline constexpr Rgb kUnitBack{255, 192, 255};   // the setter's unit labels

// Scroll bars move by 1 on an arrow and by 1 on the track, except HScroll2
// and VScroll3, which move by 10 on the track. The vertical scroll bars have
// their Min at the top. Only the hidden djda takes no focus.
// clang-format off
inline constexpr std::array<ControlSpec, 54> kControls = {{
    // The menu bar's one title, named TLE after its caption.
    {.name = "TLE", .kind = Kind::MenuTitle, .text = "TLE"},
    {.name = "GOTLE", .kind = Kind::MenuItem, .text = "GOTO TLE FORM", .menu = "TLE"},

    {.name = "deltim", .kind = Kind::TextBox, .left = 480, .top = 360, .width = 855, .height = 285,
     .text = "deltim", .back = kEntryBack, .tabIndex = 0,
     .called = "UTC offset", .tip = "UTC offset: local time minus UTC, whole hours"},
    {.name = "HScroll1", .kind = Kind::HScrollBar, .left = 480, .top = 660, .width = 855, .height = 315,
     .min = -24, .max = 24, .smallStep = 1, .largeStep = 1, .value = -4, .tabIndex = 1,
     .tip = "UTC offset: local time minus UTC, whole hours"},
    {.name = "longi", .kind = Kind::TextBox, .left = 1920, .top = 360, .width = 915, .height = 315,
     .text = "longi", .back = kEntryBack, .tabIndex = 27,
     .called = "west longitude", .tip = "site longitude, degrees west of Greenwich"},
    {.name = "HScroll2", .kind = Kind::HScrollBar, .left = 1800, .top = 660, .width = 1095, .height = 315,
     .min = -1800, .max = 1800, .smallStep = 1, .largeStep = 10, .value = 765, .tabIndex = 26,
     .tip = "site longitude, tenths of a degree west of Greenwich"},
    {.name = "loctim", .kind = Kind::TextBox, .left = 240, .top = 1380, .width = 1455, .height = 495,
     .text = "loctim", .back = kEntryBack, .tabIndex = 2,
     .called = "local time", .tip = "local time now, hours-minutes-seconds"},
    {.name = "utctim", .kind = Kind::TextBox, .left = 1800, .top = 1380, .width = 1155, .height = 495,
     .text = "utctim", .back = kEntryBack, .tabIndex = 3,
     .called = "UTC", .tip = "UTC now, hours-minutes-seconds"},
    {.name = "locdt", .kind = Kind::TextBox, .left = 240, .top = 1920, .width = 1455, .height = 375,
     .text = "locdt", .back = kEntryBack, .tabIndex = 4,
     .called = "local date", .tip = "local date, month-day-year"},
    {.name = "utcdt", .kind = Kind::TextBox, .left = 1800, .top = 1920, .width = 1155, .height = 375,
     .text = "utcdt", .back = kEntryBack, .tabIndex = 5,
     .called = "UTC date", .tip = "UTC date, month-day-year"},
    {.name = "ust", .kind = Kind::TextBox, .left = 3240, .top = 1020, .width = 1335, .height = 435,
     .text = "ust", .back = kEntryBack, .tabIndex = 24,
     .called = "Greenwich sidereal time",
     .tip = "Greenwich mean sidereal time now, hours-minutes-seconds"},
    {.name = "lst", .kind = Kind::TextBox, .left = 3300, .top = 1860, .width = 1335, .height = 375,
     .text = "lst", .back = kEntryBack, .tabIndex = 25,
     .called = "local sidereal time",
     .tip = "local mean sidereal time now at the west longitude, hours-minutes-seconds"},
    {.name = "dy", .kind = Kind::TextBox, .left = 1860, .top = 2580, .width = 975, .height = 375,
     .text = "dy", .back = kEntryBack, .tabIndex = 6,
     .called = "day of the year", .tip = "day of the year of the UTC date"},
    {.name = "jda", .kind = Kind::TextBox, .left = 3300, .top = 2580, .width = 1335, .height = 375,
     .text = "jd", .back = kEntryBack, .tabIndex = 7,
     .called = "Julian date", .tip = "Julian date now, days"},
    {.name = "jdb", .kind = Kind::TextBox, .left = 3420, .top = 2940, .width = 1335, .height = 375,
     .text = "jdb", .back = kEntryBack, .tabIndex = 28,
     .called = "year-day number", .tip = "UTC now: year and day of the year, YYDDD.ddd"},
    {.name = "djda", .kind = Kind::TextBox, .left = 3420, .top = 3300, .width = 1335, .height = 435,
     .text = "djd", .back = kEntryBack, .visible = false,
     .called = "day number"},
    {.name = "Command2", .kind = Kind::Button, .left = 0, .top = 3000, .width = 1695, .height = 495,
     .text = "Calc Sidereal Time", .tabIndex = 8},
    {.name = "Command1", .kind = Kind::Button, .left = 1740, .top = 3000, .width = 1395, .height = 495,
     .text = "SET CURRENT", .tabIndex = 29},
    {.name = "VScroll1", .kind = Kind::VScrollBar, .left = 360, .top = 3660, .width = 195, .height = 975,
     .min = 0, .max = 31, .smallStep = 1, .largeStep = 1, .value = 0, .tabIndex = 18,
     .tip = "day of the month to set"},
    {.name = "VScroll2", .kind = Kind::VScrollBar, .left = 840, .top = 3660, .width = 195, .height = 975,
     .min = 1, .max = 12, .smallStep = 1, .largeStep = 1, .value = 4, .tabIndex = 19,
     .tip = "month to set"},
    {.name = "VScroll3", .kind = Kind::VScrollBar, .left = 1380, .top = 3660, .width = 195, .height = 975,
     .min = 0, .max = 2200, .smallStep = 1, .largeStep = 10, .value = 1995, .tabIndex = 20,
     .tip = "year to set"},
    {.name = "VScroll4", .kind = Kind::VScrollBar, .left = 1920, .top = 3900, .width = 255, .height = 615,
     .min = 0, .max = 24, .smallStep = 1, .largeStep = 1, .value = 0, .tabIndex = 21,
     .tip = "hour to set, UTC"},
    {.name = "VScroll5", .kind = Kind::VScrollBar, .left = 2400, .top = 3900, .width = 255, .height = 615,
     .min = 0, .max = 60, .smallStep = 1, .largeStep = 1, .value = 0, .tabIndex = 22,
     .tip = "minute to set"},
    {.name = "VScroll6", .kind = Kind::VScrollBar, .left = 2820, .top = 3900, .width = 255, .height = 615,
     .min = 0, .max = 60, .smallStep = 1, .largeStep = 1, .value = 0, .tabIndex = 23,
     .tip = "second to set"},
    {.name = "Text4", .kind = Kind::TextBox, .left = 240, .top = 4680, .width = 375, .height = 315,
     .text = "0", .back = Rgb{255, 255, 224}, .tabIndex = 10,
     .called = "day", .tip = "day of the month to set, UTC"},
    {.name = "Text5", .kind = Kind::TextBox, .left = 720, .top = 4680, .width = 375, .height = 315,
     .text = "0", .back = Rgb{255, 255, 224}, .tabIndex = 11,
     .called = "month", .tip = "month to set, 1 to 12"},
    {.name = "Text6", .kind = Kind::TextBox, .left = 1140, .top = 4680, .width = 675, .height = 315,
     .text = "0", .back = Rgb{192, 255, 192}, .tabIndex = 12,
     .called = "year", .tip = "year to set; 1 BC is -1"},
    {.name = "Text7", .kind = Kind::TextBox, .left = 1920, .top = 4620, .width = 315, .height = 315,
     .text = "0", .back = Rgb{192, 255, 192}, .tabIndex = 13,
     .called = "hour", .tip = "hour to set, 0 to 23, UTC"},
    {.name = "Text8", .kind = Kind::TextBox, .left = 2400, .top = 4620, .width = 315, .height = 315,
     .text = "0", .back = Rgb{192, 255, 192}, .tabIndex = 14,
     .called = "minute", .tip = "minute to set, 0 to below 60"},
    {.name = "Text9", .kind = Kind::TextBox, .left = 2820, .top = 4560, .width = 375, .height = 315,
     .text = "0", .back = Rgb{192, 255, 192}, .tabIndex = 15,
     .called = "second", .tip = "second to set, 0 to below 60"},
    {.name = "Text3", .kind = Kind::TextBox, .left = 60, .top = 5520, .width = 615, .height = 375,
     .text = " ", .back = Rgb{0, 255, 0}, .tabIndex = 9,
     .called = "sidereal hours", .tip = "Greenwich mean sidereal time of the date set: hours"},
    {.name = "Text10", .kind = Kind::TextBox, .left = 1200, .top = 5520, .width = 555, .height = 375,
     .text = " ", .back = Rgb{0, 255, 0}, .tabIndex = 16,
     .called = "sidereal minutes", .tip = "Greenwich mean sidereal time of the date set: minutes"},
    {.name = "Text11", .kind = Kind::TextBox, .left = 2460, .top = 5580, .width = 495, .height = 315,
     .text = " ", .back = Rgb{0, 255, 0}, .tabIndex = 17,
     .called = "sidereal seconds", .tip = "Greenwich mean sidereal time of the date set: seconds"},
    {.name = "Text1", .kind = Kind::TextBox, .left = 2700, .top = 5940, .width = 1695, .height = 285,
     .text = "Text1", .back = Rgb{224, 224, 224}, .tabIndex = 30,
     .called = "UTC serial", .tip = "UTC now as a date serial, days since 30 December 1899"},
    {.name = "Timer1", .kind = Kind::Timer, .interval = 100},
    {.name = "Timer2", .kind = Kind::Timer, .interval = 500},

    // Static labels; captions keep their leading blanks.
    {.name = "Label11", .kind = Kind::Label, .left = 360, .top = 0, .width = 1275, .height = 315,
     .text = "UTC OFFSET", .back = kEntryBack},
    {.name = "Label17", .kind = Kind::Label, .left = 1800, .top = 0, .width = 1275, .height = 315,
     .text = "West Long", .back = kEntryBack},
    {.name = "Label1", .kind = Kind::Label, .left = 300, .top = 1020, .width = 1395, .height = 315,
     .text = " LOCAL TIME", .back = Rgb{192, 255, 192}},
    {.name = "Label2", .kind = Kind::Label, .left = 1800, .top = 1080, .width = 1155, .height = 315,
     .text = "    UTC", .back = Rgb{192, 255, 192}},
    {.name = "Label9", .kind = Kind::Label, .left = 3300, .top = 720, .width = 1275, .height = 315,
     .text = "Univ Sidereal", .back = Rgb{192, 255, 192}},
    {.name = "Label10", .kind = Kind::Label, .left = 3240, .top = 1500, .width = 1335, .height = 255,
     .text = "Local Sidereal", .back = Rgb{128, 255, 255}},
    {.name = "Label12", .kind = Kind::Label, .left = 1740, .top = 2340, .width = 1395, .height = 255,
     .text = "Day of Year", .back = Rgb{192, 255, 192}},
    {.name = "Label13", .kind = Kind::Label, .left = 3360, .top = 2280, .width = 1335, .height = 315,
     .text = "Julian Date", .back = Rgb{192, 255, 192}},
    {.name = "Label18", .kind = Kind::Label, .left = 3360, .top = 3900, .width = 1215, .height = 915,
     .text = "SET UTC and hit CALC to get UST", .back = Rgb{255, 128, 255}},
    {.name = "Label7", .kind = Kind::Label, .left = 240, .top = 4980, .width = 375, .height = 315,
     .text = "day", .back = kUnitBack},
    {.name = "Label8", .kind = Kind::Label, .left = 780, .top = 4980, .width = 315, .height = 315,
     .text = "mo", .back = kUnitBack},
    {.name = "Label3", .kind = Kind::Label, .left = 1320, .top = 4980, .width = 495, .height = 315,
     .text = "yr", .back = kUnitBack},
    {.name = "Label4", .kind = Kind::Label, .left = 1980, .top = 4980, .width = 255, .height = 255,
     .text = "hr", .back = kUnitBack},
    {.name = "Label5", .kind = Kind::Label, .left = 2460, .top = 4920, .width = 315, .height = 255,
     .text = "min", .back = kUnitBack},
    {.name = "Label6", .kind = Kind::Label, .left = 2940, .top = 4980, .width = 375, .height = 315,
     .text = "sec", .back = kUnitBack},
    {.name = "Label14", .kind = Kind::Label, .left = 720, .top = 5580, .width = 435, .height = 315,
     .text = "HRS", .back = Rgb{0, 255, 0}},
    {.name = "Label15", .kind = Kind::Label, .left = 1860, .top = 5580, .width = 495, .height = 315,
     .text = "MIN", .back = Rgb{0, 255, 0}},
    {.name = "Label16", .kind = Kind::Label, .left = 3060, .top = 5580, .width = 375, .height = 315,
     .text = "SEC", .back = Rgb{0, 255, 0}},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) {
  return FindControl(WindowId::Time, kControls, name);
}

inline constexpr ControlRef TLE = ref("TLE");
inline constexpr ControlRef GOTLE = ref("GOTLE");
inline constexpr ControlRef deltim = ref("deltim");
inline constexpr ControlRef HScroll1 = ref("HScroll1");
inline constexpr ControlRef longi = ref("longi");
inline constexpr ControlRef HScroll2 = ref("HScroll2");
inline constexpr ControlRef loctim = ref("loctim");
inline constexpr ControlRef utctim = ref("utctim");
inline constexpr ControlRef locdt = ref("locdt");
inline constexpr ControlRef utcdt = ref("utcdt");
inline constexpr ControlRef ust = ref("ust");
inline constexpr ControlRef lst = ref("lst");
inline constexpr ControlRef dy = ref("dy");
inline constexpr ControlRef jda = ref("jda");
inline constexpr ControlRef jdb = ref("jdb");
inline constexpr ControlRef djda = ref("djda");
inline constexpr ControlRef Command2 = ref("Command2");
inline constexpr ControlRef Command1 = ref("Command1");
inline constexpr ControlRef VScroll1 = ref("VScroll1");
inline constexpr ControlRef VScroll2 = ref("VScroll2");
inline constexpr ControlRef VScroll3 = ref("VScroll3");
inline constexpr ControlRef VScroll4 = ref("VScroll4");
inline constexpr ControlRef VScroll5 = ref("VScroll5");
inline constexpr ControlRef VScroll6 = ref("VScroll6");
inline constexpr ControlRef Text4 = ref("Text4");
inline constexpr ControlRef Text5 = ref("Text5");
inline constexpr ControlRef Text6 = ref("Text6");
inline constexpr ControlRef Text7 = ref("Text7");
inline constexpr ControlRef Text8 = ref("Text8");
inline constexpr ControlRef Text9 = ref("Text9");
inline constexpr ControlRef Text3 = ref("Text3");
inline constexpr ControlRef Text10 = ref("Text10");
inline constexpr ControlRef Text11 = ref("Text11");
inline constexpr ControlRef Text1 = ref("Text1");
inline constexpr ControlRef Timer1 = ref("Timer1");
inline constexpr ControlRef Timer2 = ref("Timer2");
inline constexpr ControlRef Label11 = ref("Label11");
inline constexpr ControlRef Label17 = ref("Label17");
inline constexpr ControlRef Label1 = ref("Label1");
inline constexpr ControlRef Label2 = ref("Label2");
inline constexpr ControlRef Label9 = ref("Label9");
inline constexpr ControlRef Label10 = ref("Label10");
inline constexpr ControlRef Label12 = ref("Label12");
inline constexpr ControlRef Label13 = ref("Label13");
inline constexpr ControlRef Label18 = ref("Label18");
inline constexpr ControlRef Label7 = ref("Label7");
inline constexpr ControlRef Label8 = ref("Label8");
inline constexpr ControlRef Label3 = ref("Label3");
inline constexpr ControlRef Label4 = ref("Label4");
inline constexpr ControlRef Label5 = ref("Label5");
inline constexpr ControlRef Label6 = ref("Label6");
inline constexpr ControlRef Label14 = ref("Label14");
inline constexpr ControlRef Label15 = ref("Label15");
inline constexpr ControlRef Label16 = ref("Label16");

extern const WindowSpec kWindow;

}  // namespace skarvel::kivtime
