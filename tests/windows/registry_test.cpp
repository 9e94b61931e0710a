// SPDX-License-Identifier: GPL-3.0-or-later
// The window registry: a window of the tests' own, added with one row and one
// folder (windows/tiny), runs beside the program's three; each row's closing
// rule; and the checks on a registry put together by hand.
#include "windows/registry/registry.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/track.h"
#include "windows/tiny/tiny.h"

namespace skarvel {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  }

  test::ScratchDir dir_;
  VirtualClock clock_{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws_{tiny::Registry(), clock_};
};

TEST_F(RegistryTest, AWindowOfOneRowLoadsShowsAndRunsItsHandlers) {
  ws_.start();
  EXPECT_EQ(ws_.state(tiny::kId), WindowState::NotLoaded);  // the start-up does not touch it
  ws_.show(tiny::kId);
  EXPECT_TRUE(ws_.shown(tiny::kId));
  EXPECT_EQ(ws_.peek(tiny::Count).text, "0");  // its load handler ran
  ws_.userClick(tiny::Bump);
  ws_.userClick(tiny::Bump);
  EXPECT_EQ(ws_.peek(tiny::Count).text, "2");
  EXPECT_EQ(VarsOf<tiny::Vars>(ws_, tiny::kId).clicks, 2);
  EXPECT_EQ(ws_.controlName(tiny::Bump), "tiny.Bump");
  // Its timer runs with the others.
  RunVirtual(ws_, clock_, 1000);
  EXPECT_EQ(ws_.peek(tiny::Count).text, "3");
}

TEST_F(RegistryTest, ClosingTheNewWindowClosesOnlyIt) {
  ws_.start();
  ws_.show(tiny::kId);
  ws_.userClose(tiny::kId);
  EXPECT_EQ(ws_.state(tiny::kId), WindowState::Closed);
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
    EXPECT_EQ(ws_.state(w), WindowState::Loaded);
  EXPECT_FALSE(ws_.ended());
  // Its timer has stopped; the program's go on.
  RunVirtual(ws_, clock_, 3000);
  EXPECT_EQ(ws_.peek(tiny::Count).text, "0");
  EXPECT_NE(ws_.peek(kivtle::azim).text, "azim");
}

struct OriginalCase {
  const char* name;
  WindowId closed;
};

class ClosingAnOriginal : public RegistryTest,
                          public ::testing::WithParamInterface<OriginalCase> {};

TEST_P(ClosingAnOriginal, ClosesEveryWindowAndEndsTheProgram) {
  ws_.start();
  ws_.show(tiny::kId);
  ws_.userClose(GetParam().closed);
  for (const WindowRow& row : ws_.rows()) EXPECT_EQ(ws_.state(row.id), WindowState::Closed);
  EXPECT_TRUE(ws_.ended());
  EXPECT_EQ(ws_.nextDueMs(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Originals, ClosingAnOriginal,
                         ::testing::Values(OriginalCase{"main", WindowId::Main},
                                           OriginalCase{"time", WindowId::Time},
                                           OriginalCase{"track", WindowId::Track}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryRows, RowsOutOfTheirPlaceAreRefused) {
  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  const std::span<const WindowRow> program = Registry();
  // The track window's row in the place of the time window's.
  const std::array<WindowRow, 2> swapped = {program[0], program[2]};
  try {
    WindowSet ws(swapped, clock);
    FAIL() << "a registry whose second row is the third window was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "registry row 1 is not the window of its own index");
  }
}

constexpr EventBinding kStrayBinding[] = {{kivtletk3::Timer1, Event::Timer, [](WindowSet&) {}}};
const WindowBehaviour kStrayBehaviour{.events = kStrayBinding};

TEST(RegistryRows, AHandlerBoundToAnotherWindowsControlIsRefused) {
  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowRow main = Registry()[0];
  main.behaviour = &kStrayBehaviour;  // binds a control of the track window
  const std::array<WindowRow, 1> rows = {main};
  static_assert(!BindsOnlyItsOwn(WindowId::Main, kStrayBinding));
  try {
    WindowSet ws(rows, clock);
    FAIL() << "a binding to another window's control was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "registry row 0 binds a handler to a control of another window");
  }
}

constexpr EventBinding kNullBinding[] = {{kivtle::Timer1, Event::Timer, nullptr}};
const WindowBehaviour kNullBehaviour{.events = kNullBinding};

TEST(RegistryRows, ABindingWithoutAHandlerIsRefused) {
  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowRow main = Registry()[0];
  main.behaviour = &kNullBehaviour;
  const std::array<WindowRow, 1> rows = {main};
  try {
    WindowSet ws(rows, clock);
    FAIL() << "a binding without a handler was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "registry row 0 binds no handler");
  }
}

// Each control that saves a file is found through its window's row, and a
// row whose list names a control of another window, or one control twice, is
// refused.
TEST(RegistryRows, EachControlThatSavesAFileIsFoundThroughItsRow) {
  const std::span<const WindowRow> program = Registry();
  const WindowRow& main = program[static_cast<std::size_t>(WindowId::Main)];
  const WindowRow& sky = program[static_cast<std::size_t>(WindowId::Sky)];
  ASSERT_NE(FileSaveOf(main, kivtle::PRINTSHEET), nullptr);
  EXPECT_EQ(FileSaveOf(main, kivtle::PRINTSHEET)->what, "the pointing sheet");
  ASSERT_NE(FileSaveOf(sky, skytrack::SAVETRACK), nullptr);
  EXPECT_EQ(FileSaveOf(sky, skytrack::SAVETRACK)->what, "the track");
  EXPECT_EQ(FileSaveOf(main, kivtle::SAVESITE), nullptr);
  EXPECT_EQ(FileSaveOf(sky, kivtle::PRINTSHEET), nullptr);  // not the row of its window
  for (const WindowRow& row : program)
    for (const FileSave* save : row.fileSaves) EXPECT_EQ(save->control.window, row.id);

  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  struct Case {
    const char* name;
    std::vector<const FileSave*> saves;
    const char* error;
  };
  const FileSave* sheet = FileSaveOf(main, kivtle::PRINTSHEET);
  const FileSave* track = FileSaveOf(sky, skytrack::SAVETRACK);
  FileSave noWriter = *sheet;
  noWriter.save = nullptr;
  const Case cases[] = {
      {"another window's control",
       {sheet, track},
       "registry row 0 saves a file by no control of its own or with no writer"},
      {"no writer",
       {&noWriter},
       "registry row 0 saves a file by no control of its own or with no writer"},
      {"one control twice", {sheet, sheet}, "registry row 0 saves two files by one control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRow row = main;
    row.fileSaves = c.saves;
    const std::array<WindowRow, 1> rows = {row};
    try {
      WindowSet ws(rows, clock);
      FAIL() << "the row was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace skarvel
