// SPDX-License-Identifier: GPL-3.0-or-later
// The event rules of the window model, on the real three windows.
#include "model/window_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/registry/registry.h"

namespace skarvel {
namespace {

class Recorder final : public ModelObserver {
 public:
  void messageFrom(std::string_view text, WindowId window) override {
    messages.emplace_back(text);
    windows.push_back(window);
  }
  std::vector<std::string> messages;
  std::vector<WindowId> windows;  // the window each message belongs to
};

class WindowSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  }

  test::ScratchDir dir_;  // the current directory, with the sample files
  VirtualClock clock_{MakeSerial(1995, 10, 7, 9, 5, 9)};
  Recorder recorder_;
  WindowSet ws_{Registry(), clock_, &recorder_};
};

TEST_F(WindowSetTest, StartUpLoadsAllThreeAndShowsOnlyTheMainWindow) {
  ws_.start();
  EXPECT_TRUE(ws_.loaded(WindowId::Main));
  EXPECT_TRUE(ws_.loaded(WindowId::Time));
  EXPECT_TRUE(ws_.loaded(WindowId::Track));
  EXPECT_TRUE(ws_.shown(WindowId::Main));
  EXPECT_FALSE(ws_.shown(WindowId::Time));
  EXPECT_FALSE(ws_.shown(WindowId::Track));
  EXPECT_EQ(ws_.active(), WindowId::Main);
}

TEST_F(WindowSetTest, ATouchLoadsTheWindowBeforeTheWriteLands) {
  // The time window's load handler writes longi, whose Change handler copies
  // it into the main window's lones; a write to HScroll2 that loads the time
  // window then lands on the loaded bar and fires HScroll2_Change.
  EXPECT_FALSE(ws_.loaded(WindowId::Time));
  ws_.setValue(kivtime::HScroll2, 800);
  EXPECT_TRUE(ws_.loaded(WindowId::Time));
  EXPECT_EQ(ws_.peek(kivtime::longi).text, "80");
  EXPECT_EQ(ws_.peek(kivtle::lones).text, "80");
  EXPECT_TRUE(ws_.loaded(WindowId::Main));
  EXPECT_FALSE(ws_.shown(WindowId::Time));
}

TEST_F(WindowSetTest, ChangeRunsNestedAndOnlyWhenTheValueChanges) {
  ws_.setValue(kivtime::HScroll2, 765);  // loads; Form_Load sets longi 76.5
  ws_.setText(kivtle::lones, "sentinel");
  ws_.setValue(kivtime::HScroll2, 765);  // same Value: no handler
  EXPECT_EQ(ws_.peek(kivtle::lones).text, "sentinel");
  ws_.setText(kivtime::longi, "76.5");  // same text: no handler
  EXPECT_EQ(ws_.peek(kivtle::lones).text, "sentinel");
  ws_.setValue(kivtime::HScroll2, 766);  // HScroll2_Change -> longi -> longi_Change
  EXPECT_EQ(ws_.peek(kivtime::longi).text, "76.6");
  EXPECT_EQ(ws_.peek(kivtle::lones).text, "76.6");
}

TEST_F(WindowSetTest, AValueOutsideTheRangeIsClampedAndReported) {
  ws_.setValue(kivtime::HScroll2, 2000);
  EXPECT_EQ(ws_.peek(kivtime::HScroll2).value, 1800);
  ASSERT_FALSE(recorder_.messages.empty());
  EXPECT_EQ(recorder_.messages.back(),
            "kivtime.HScroll2: 2000 lies outside -1800 to 1800; 1800 is used.");
}

TEST_F(WindowSetTest, TimersRunOnHiddenWindowsAtTheirIntervals) {
  ws_.start();
  // The time window is hidden; its Timer2 ticks first at 500 ms and then sets
  // Timer2 to 5000 ms and Timer1 to 1000 ms.
  EXPECT_EQ(ws_.peek(kivtime::Timer1).value, 100);
  ws_.advanceTo(499);
  EXPECT_EQ(ws_.peek(kivtime::Timer2).value, 500);
  ws_.advanceTo(500);
  EXPECT_EQ(ws_.peek(kivtime::Timer2).value, 5000);
  EXPECT_EQ(ws_.peek(kivtime::Timer1).value, 1000);
  EXPECT_EQ(ws_.nextDueMs(), 1000);  // the main and track timers' first ticks
}

TEST_F(WindowSetTest, ShowingTheTrackWindowActivatesIt) {
  ws_.start();
  ws_.userClick(kivtle::gotrack);
  EXPECT_FALSE(ws_.shown(WindowId::Main));
  EXPECT_TRUE(ws_.shown(WindowId::Track));
  EXPECT_EQ(ws_.active(), WindowId::Track);
  ws_.userClick(kivtletk3::GOTIME);
  EXPECT_TRUE(ws_.shown(WindowId::Time));
  EXPECT_FALSE(ws_.shown(WindowId::Track));
  ws_.userClick(kivtime::GOTLE);
  EXPECT_TRUE(ws_.shown(WindowId::Main));
  EXPECT_FALSE(ws_.shown(WindowId::Time));
}

struct CloseCase {
  const char* name;
  WindowId closed;
};

class CloseCascade : public WindowSetTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCascade, ClosingAnyWindowClosesAllThreeOnce) {
  ws_.start();
  ws_.userClose(GetParam().closed);
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
    EXPECT_EQ(ws_.state(w), WindowState::Closed);
  EXPECT_TRUE(ws_.ended());
  EXPECT_EQ(ws_.nextDueMs(), std::nullopt);  // no timer of a closed window runs
  ws_.userClose(GetParam().closed);          // already closed: nothing happens
  EXPECT_TRUE(ws_.ended());
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseCascade,
                         ::testing::Values(CloseCase{"main", WindowId::Main},
                                           CloseCase{"time", WindowId::Time},
                                           CloseCase{"track", WindowId::Track}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowSetTest, ClosingAWindowThatIsNotLoadedDoesNotLoadIt) {
  ws_.close(WindowId::Track);
  EXPECT_EQ(ws_.state(WindowId::Track), WindowState::NotLoaded);
}

// A message belongs to the window whose event gave it: a user action, a
// handler and whatever it runs in other windows, a timer tick.
TEST_F(WindowSetTest, AMessageBelongsToTheWindowWhoseEventGaveIt) {
  test::ScratchDir empty;  // no files: the start-up says so
  ws_.start();
  ASSERT_FALSE(recorder_.messages.empty());
  for (WindowId w : recorder_.windows) EXPECT_EQ(w, WindowId::Main);

  const struct {
    ControlRef bar;
    WindowId window;
  } cases[] = {{kivtime::HScroll1, WindowId::Time},
               {kivtle::latessc, WindowId::Main},
               {kivtime::VScroll2, WindowId::Time}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ws_.controlName(c.bar));
    recorder_.messages.clear();
    recorder_.windows.clear();
    ws_.userScroll(c.bar, 99999);  // beyond the bar's range: reported
    // (The offset bar's hours are then checked against the computer's zone,
    // which the time window says too.)
    ASSERT_GE(recorder_.windows.size(), 1u);
    ASSERT_LE(recorder_.windows.size(), c.bar == kivtime::HScroll1 ? 2u : 1u);
    for (WindowId w : recorder_.windows) EXPECT_EQ(w, c.window);
    EXPECT_NE(recorder_.messages[0].find(ws_.controlName(c.bar)), std::string::npos);
  }
}

// ESC clicks the window's cancel button while it is shown: the chooser's
// "esc" closes the chooser; with the chooser hidden ESC does nothing.
// A command that needs a window's figures loads it without showing it: a
// window never loaded, or one that closed alone, which loads afresh; a
// loaded window is left as it is, and nothing loads once the program ended.
TEST_F(WindowSetTest, LoadingHiddenShowsNothingAndLoadsAClosedWindowAfresh) {
  ws_.start();
  ASSERT_EQ(ws_.state(WindowId::Sky), WindowState::NotLoaded);
  ws_.loadHidden(WindowId::Sky);
  EXPECT_TRUE(ws_.loaded(WindowId::Sky));
  EXPECT_FALSE(ws_.shown(WindowId::Sky));
  EXPECT_EQ(ws_.active(), WindowId::Main);
  ws_.close(WindowId::Sky);
  ASSERT_EQ(ws_.state(WindowId::Sky), WindowState::Closed);
  ws_.setText(skytrack::OFFSET, "typed while closed");
  ws_.loadHidden(WindowId::Sky);
  EXPECT_TRUE(ws_.loaded(WindowId::Sky));
  EXPECT_EQ(ws_.peek(skytrack::OFFSET).text, "0");  // its load ran afresh
  // Shown, it stays shown.
  ws_.show(WindowId::Sky);
  ws_.loadHidden(WindowId::Sky);
  EXPECT_TRUE(ws_.shown(WindowId::Sky));
  // A window that closes every window is not loaded again, nor any other
  // once the program has ended.
  ws_.close(WindowId::Sky);
  ws_.close(WindowId::Main);
  ASSERT_TRUE(ws_.ended());
  ws_.loadHidden(WindowId::Sky);
  ws_.loadHidden(WindowId::Main);
  EXPECT_FALSE(ws_.loaded(WindowId::Sky));
  EXPECT_FALSE(ws_.loaded(WindowId::Main));
}

TEST_F(WindowSetTest, EscapeClicksTheShownCancelButton) {
  ws_.start();
  EXPECT_FALSE(ws_.userEscape(WindowId::Main));
  ws_.userClick(kivtle::OPEN);
  for (ControlRef c : {kivtle::Drive1, kivtle::Dir1, kivtle::File1, kivtle::ESCC})
    ASSERT_TRUE(ws_.peek(c).visible);
  EXPECT_FALSE(ws_.userEscape(WindowId::Time));  // no cancel button there
  EXPECT_TRUE(ws_.peek(kivtle::File1).visible);
  EXPECT_TRUE(ws_.userEscape(WindowId::Main));
  for (ControlRef c : {kivtle::Drive1, kivtle::Dir1, kivtle::File1, kivtle::ESCC})
    EXPECT_FALSE(ws_.peek(c).visible) << ws_.controlName(c);
  EXPECT_EQ(ws_.focus(), kivtle::ESCC);  // as a click on it
  EXPECT_FALSE(ws_.userEscape(WindowId::Main));
}

}  // namespace
}  // namespace skarvel
