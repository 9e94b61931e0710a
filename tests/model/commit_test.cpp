// SPDX-License-Identifier: GPL-3.0-or-later
// The end of an edit (Event::Commit): its handler runs when the user ends an
// edit of a box typed into, with the whole text, and never at a keystroke,
// at a text a handler sets, or at an end with nothing typed since; while a
// box bound to Change alone hears every keystroke as before.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/clock_source.h"
#include "model/window_set.h"
#include "values/date_serial.h"

namespace skarvel {
namespace {

// What the handlers saw: "change:TEXT" and "commit:TEXT".
std::vector<std::string> heard;

constexpr WindowId kOnly = static_cast<WindowId>(0);

// clang-format off
constexpr std::array<ControlSpec, 3> kControls = {{
    {.name = "Typed", .kind = Kind::TextBox, .tabIndex = 0},  // bound to Change and to Commit
    {.name = "Keyed", .kind = Kind::TextBox, .tabIndex = 1},  // bound to Change alone
    {.name = "Other", .kind = Kind::TextBox, .tabIndex = 2},
}};
// clang-format on
constexpr ControlRef kTyped = FindControl(kOnly, kControls, "Typed");
constexpr ControlRef kKeyed = FindControl(kOnly, kControls, "Keyed");
constexpr ControlRef kOther = FindControl(kOnly, kControls, "Other");

void Typed_Change(WindowSet& ws) { heard.push_back("change:" + ws.text(kTyped)); }
void Typed_Commit(WindowSet& ws) { heard.push_back("commit:" + ws.text(kTyped)); }
void Keyed_Change(WindowSet& ws) { heard.push_back("keyed:" + ws.text(kKeyed)); }
// A handler of another box that rewrites the typed one, as a window that
// puts its own value back does.
void Other_Change(WindowSet& ws) { ws.setText(kTyped, "set by a handler"); }

constexpr EventBinding kEvents[] = {
    {kTyped, Event::Change, Typed_Change},
    {kTyped, Event::Commit, Typed_Commit},
    {kKeyed, Event::Change, Keyed_Change},
    {kOther, Event::Change, Other_Change},
};
static_assert(BindsOnlyItsOwn(kOnly, kEvents));
const WindowBehaviour kBehaviour{.events = kEvents};
const WindowSpec kWindow{.id = kOnly,
                         .name = "only",
                         .caption = "",
                         .left = 0,
                         .top = 0,
                         .width = 100,
                         .height = 100,
                         .back = {},
                         .controls = kControls};

class CommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws_.start();
    heard.clear();
  }
  const std::array<WindowRow, 1> rows_ = {
      WindowRow{.id = kOnly, .layout = &kWindow, .behaviour = &kBehaviour}};
  VirtualClock clock_{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws_{rows_, clock_};
};

TEST_F(CommitTest, AnEditEndsOnceWithTheWholeText) {
  for (const char* keystrokes : {"1", "1,", "1,2"}) ws_.userEdit(kTyped, keystrokes);
  ws_.userCommit(kTyped);
  EXPECT_EQ(heard, (std::vector<std::string>{"change:1", "change:1,", "change:1,2", "commit:1,2"}));
  // Enter again, or the focus leaving the box, with nothing typed since.
  heard.clear();
  ws_.userCommit(kTyped);
  EXPECT_TRUE(heard.empty());
  // The same text typed anew is an entry of its own.
  ws_.userEdit(kTyped, "1,2");
  ws_.userCommit(kTyped);
  EXPECT_EQ(heard, (std::vector<std::string>{"commit:1,2"}));
}

TEST_F(CommitTest, ATextAHandlerSetsIsNoEntry) {
  ws_.setText(kTyped, "from the window");
  ws_.userCommit(kTyped);
  EXPECT_EQ(heard, (std::vector<std::string>{"change:from the window"}));
  // Typed, then rewritten by a handler before the edit ended: the window's
  // text stands and nothing is committed.
  heard.clear();
  ws_.userEdit(kTyped, "typed");
  ws_.userEdit(kOther, "x");
  ws_.userCommit(kTyped);
  EXPECT_EQ(heard, (std::vector<std::string>{"change:typed", "change:set by a handler"}));
}

TEST_F(CommitTest, ABoxBoundToChangeHearsEveryKeystrokeAndNoCommit) {
  ws_.userEdit(kKeyed, "4");
  ws_.userEdit(kKeyed, "45");
  ws_.userCommit(kKeyed);
  EXPECT_EQ(heard, (std::vector<std::string>{"keyed:4", "keyed:45"}));
}

TEST_F(CommitTest, AnEndInAWindowThatIsNotLoadedDoesNothing) {
  ws_.userEdit(kTyped, "7");
  ws_.close(kOnly);
  heard.clear();
  ws_.userCommit(kTyped);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace skarvel
