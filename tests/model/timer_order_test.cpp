// SPDX-License-Identifier: GPL-3.0-or-later
// The order of timer ticks: the earliest first; among ticks due at the same
// millisecond, the windows' in the registry's order and a window's in the
// order of its layout table.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/clock_source.h"
#include "model/window_set.h"
#include "values/date_serial.h"

namespace skarvel {
namespace {

std::vector<std::string> ticks;

constexpr WindowId kFirst = static_cast<WindowId>(0);
constexpr WindowId kSecond = static_cast<WindowId>(1);

// clang-format off
constexpr std::array<ControlSpec, 2> kFirstControls = {{
    {.name = "Slow", .kind = Kind::Timer, .interval = 1000},
    {.name = "Also", .kind = Kind::Timer, .interval = 1000},
}};
// clang-format off
constexpr std::array<ControlSpec, 2> kSecondControls = {{
    {.name = "Half", .kind = Kind::Timer, .interval = 500},
    {.name = "Slow", .kind = Kind::Timer, .interval = 1000},
}};
// clang-format on

template <const char* Name>
void Log(WindowSet&) {
  ticks.emplace_back(Name);
}
constexpr char kFirstSlow[] = "first.Slow", kFirstAlso[] = "first.Also";
constexpr char kSecondHalf[] = "second.Half", kSecondSlow[] = "second.Slow";

// clang-format off
constexpr EventBinding kFirstEvents[] = {
    {FindControl(kFirst, kFirstControls, "Slow"), Event::Timer, Log<kFirstSlow>},
    {FindControl(kFirst, kFirstControls, "Also"), Event::Timer, Log<kFirstAlso>},
};
// clang-format on
// clang-format off
constexpr EventBinding kSecondEvents[] = {
    {FindControl(kSecond, kSecondControls, "Half"), Event::Timer, Log<kSecondHalf>},
    {FindControl(kSecond, kSecondControls, "Slow"), Event::Timer, Log<kSecondSlow>},
};
// clang-format on
const WindowBehaviour kFirstBehaviour{.events = kFirstEvents};
const WindowBehaviour kSecondBehaviour{.events = kSecondEvents};
const WindowSpec kFirstWindow{.id = kFirst,
                              .name = "first",
                              .caption = "",
                              .left = 0,
                              .top = 0,
                              .width = 100,
                              .height = 100,
                              .back = {},
                              .controls = kFirstControls};
const WindowSpec kSecondWindow{.id = kSecond,
                               .name = "second",
                               .caption = "",
                               .left = 0,
                               .top = 0,
                               .width = 100,
                               .height = 100,
                               .back = {},
                               .controls = kSecondControls};

TEST(TimerOrder, TicksDueAtOnceRunInRegistryThenLayoutOrder) {
  const std::array<WindowRow, 2> rows = {
      WindowRow{.id = kFirst, .layout = &kFirstWindow, .behaviour = &kFirstBehaviour},
      WindowRow{.id = kSecond, .layout = &kSecondWindow, .behaviour = &kSecondBehaviour}};
  VirtualClock clock(MakeSerial(2026, 8, 8, 21, 0, 0));
  WindowSet ws(rows, clock);
  ws.show(kSecond);  // loaded before the first window: the order is the registry's all the same
  ws.show(kFirst);
  ticks.clear();
  ws.advanceTo(2000);
  const std::vector<std::string> expected = {
      "second.Half",                                              // 500
      "first.Slow",  "first.Also", "second.Half", "second.Slow",  // 1000
      "second.Half",                                              // 1500
      "first.Slow",  "first.Also", "second.Half", "second.Slow",  // 2000
  };
  EXPECT_EQ(ticks, expected);
}

}  // namespace
}  // namespace skarvel
