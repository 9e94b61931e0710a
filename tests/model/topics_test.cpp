// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a topic: every loaded window that hears it runs its handler at
// once, nested in the telling handler, in the registry's order; a window not
// loaded, or closed, hears nothing; a window hears only its own topics.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/clock_source.h"
#include "model/window_set.h"
#include "values/date_serial.h"

namespace skarvel {
namespace {

std::vector<std::string> heard;

constexpr WindowId kFirst = static_cast<WindowId>(0);
constexpr WindowId kSecond = static_cast<WindowId>(1);
constexpr WindowId kThird = static_cast<WindowId>(2);
constexpr Topic kSite = static_cast<Topic>(0);
constexpr Topic kDish = static_cast<Topic>(3);

// clang-format off
constexpr std::array<ControlSpec, 1> kTellerControls = {{
    {.name = "Bar", .kind = Kind::HScrollBar, .min = 0, .max = 10},
}};
constexpr std::array<ControlSpec, 1> kHearerControls = {{
    {.name = "Label", .kind = Kind::Label},
}};
// clang-format on

constexpr ControlRef kBar = FindControl(kFirst, kTellerControls, "Bar");

template <const char* Name>
void Log(WindowSet&) {
  heard.emplace_back(Name);
}
constexpr char kSecondSite[] = "second heard the site", kThirdSite[] = "third heard the site";
constexpr char kThirdDish[] = "third heard the dish", kBarMoved[] = "the bar moved";

// The first window tells the site when its bar moves, and logs once its
// telling is over: what was heard lies between.
void Bar_Change(WindowSet& ws) {
  ws.tell(kSite);
  heard.emplace_back(kBarMoved);
}

constexpr EventBinding kTellerEvents[] = {{kBar, Event::Change, Bar_Change}};
// The third window's row comes after the second's, but lists the dish first.
constexpr TopicBinding kSecondHears[] = {{kSite, Log<kSecondSite>}};
constexpr TopicBinding kThirdHears[] = {{kDish, Log<kThirdDish>}, {kSite, Log<kThirdSite>}};

const WindowBehaviour kTeller{.events = kTellerEvents};
const WindowBehaviour kSecondBehaviour{.events = {}, .hears = kSecondHears};
const WindowBehaviour kThirdBehaviour{.events = {}, .hears = kThirdHears};

constexpr WindowSpec Window(WindowId id, const char* name, std::span<const ControlSpec> controls) {
  return {.id = id,
          .name = name,
          .caption = "",
          .left = 0,
          .top = 0,
          .width = 100,
          .height = 100,
          .back = {},
          .controls = controls};
}
const WindowSpec kFirstWindow = Window(kFirst, "first", kTellerControls);
const WindowSpec kSecondWindow = Window(kSecond, "second", kHearerControls);
const WindowSpec kThirdWindow = Window(kThird, "third", kHearerControls);

const std::array<WindowRow, 3> kRows = {
    WindowRow{.id = kFirst, .layout = &kFirstWindow, .behaviour = &kTeller},
    WindowRow{.id = kSecond, .layout = &kSecondWindow, .behaviour = &kSecondBehaviour},
    WindowRow{.id = kThird, .layout = &kThirdWindow, .behaviour = &kThirdBehaviour}};

class Topics : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }
  VirtualClock clock_{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws_{kRows, clock_};
};

TEST_F(Topics, LoadedWindowsHearInRegistryOrderNestedInTheTelling) {
  ws_.start();
  ws_.show(kSecond);
  ws_.show(kThird);
  heard.clear();
  ws_.userScroll(kBar, 3);
  EXPECT_EQ(heard, (std::vector<std::string>{kSecondSite, kThirdSite, kBarMoved}));
  heard.clear();
  ws_.tell(kDish);
  EXPECT_EQ(heard, std::vector<std::string>{kThirdDish});
}

TEST_F(Topics, AWindowNotLoadedOrClosedHearsNothing) {
  ws_.start();
  ws_.userScroll(kBar, 1);
  EXPECT_EQ(heard, std::vector<std::string>{kBarMoved});  // neither hearer is loaded
  EXPECT_EQ(ws_.state(kSecond), WindowState::NotLoaded);  // and telling loads none
  ws_.show(kThird);
  ws_.userClose(kThird);
  heard.clear();
  ws_.userScroll(kBar, 2);
  EXPECT_EQ(heard, std::vector<std::string>{kBarMoved});
}

TEST(TopicsRegistry, AHearingWithoutAHandlerIsRefused) {
  constexpr TopicBinding kNoHandler[] = {{kSite, nullptr}};
  const WindowBehaviour behaviour{.events = {}, .hears = kNoHandler};
  const std::array<WindowRow, 1> rows = {
      WindowRow{.id = kFirst, .layout = &kFirstWindow, .behaviour = &behaviour}};
  VirtualClock clock(MakeSerial(2026, 8, 8, 21, 0, 0));
  EXPECT_THROW(WindowSet(rows, clock), std::invalid_argument);
}

}  // namespace
}  // namespace skarvel
