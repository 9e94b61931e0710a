// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program started where it cannot do its work: no display to
// open its windows on, or screenshots into a folder that takes no file. Each
// run is the built binary under timeout, and must end with its message and a
// status that is not 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

constexpr double kSeconds = 2;  // every run ends well within it

struct StartCase {
  const char* name;
  std::string environment;  // env(1) words
  std::string args;
  int status;
  std::string message;  // the start of the last line on standard error
};

class StartBadInput : public testing::Test {
 protected:
  void SetUp() override {
    if (!SKARVEL_BINARY_HAS_GUI) GTEST_SKIP() << "the program was built without its windows";
    dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  }

  // The last line the run wrote on standard error.
  static std::string LastLine(std::string err) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    const std::size_t at = err.rfind('\n');
    return at == std::string::npos ? err : err.substr(at + 1);
  }

  void Expect(const StartCase& c, double seconds = kSeconds) {
    const test::RunResult r = test::RunSkarvelWithin(seconds, c.environment, c.args, "");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(LastLine(r.err).starts_with(c.message)) << r.err;
  }

  test::ScratchDir dir;
};

const std::string kOffscreen = "QT_QPA_PLATFORM=offscreen";
const std::string kClock = "--clock \"2026-08-08 21:00:00\" ";

TEST_F(StartBadInput, ScreenshotsIntoAFolderThatTakesNoFileEndAtOnce) {
  // clang-format off
  const StartCase cases[] = {
      // /proc takes no new file, not even from root.
      {"a folder of the system that takes no file", kOffscreen, kClock + "--screenshots /proc", 2,
       "skarvel: cannot write the screenshots into /proc: "},
      {"a folder that does not exist", kOffscreen, kClock + "--screenshots ./no-such-folder", 2,
       "skarvel: no directory ./no-such-folder for the screenshots"},
      {"a file where the folder should be", kOffscreen, kClock + "--screenshots defaults.txt", 2,
       "skarvel: no directory defaults.txt for the screenshots"},
  };
  // clang-format on
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    Expect(c);
  }
}

TEST_F(StartBadInput, OpenWithoutMenuItemsIsRefused) {
  const test::RunResult r = test::RunSkarvelWithin(kSeconds, kOffscreen, kClock + "--open", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("skarvel: --open needs menu items, as in gosky,goallsats"),
            std::string::npos)
      << r.err;
}

// No display and no Wayland socket: the scratch folder stands in for the
// runtime folder, and holds no socket.
std::string NoDisplay(const test::ScratchDir& dir) {
  return "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR=" +
         dir.path().string();
}

std::string NoDisplayMessage(const std::string& reason) {
  return "skarvel: no display could be opened for the windows: " + reason +
         ".\nskarvel: start it in a desktop session, or run \"skarvel --headless\" to use it "
         "without windows.\n";
}

TEST_F(StartBadInput, WithoutADisplayTheProgramSaysSoAndEndsWithStatusTwo) {
  const std::string none = NoDisplay(dir);
  const struct {
    const char* name;
    std::string environment, args, reason;
  } cases[] = {
      {"no platform named, no display", none, "", "DISPLAY is not set; WAYLAND_DISPLAY is not set"},
      {"the X platform named, no display", none + " QT_QPA_PLATFORM=xcb", kClock,
       "DISPLAY is not set"},
      // Display 65000 is far above the numbers X servers take.
      {"an X display that no server answers at", none + " DISPLAY=:65000", "",
       "no X server answers at DISPLAY \":65000\"; WAYLAND_DISPLAY is not set"},
      {"the Wayland platform named, its socket missing",
       none + " QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9", "",
       "there is no Wayland socket \"" + (dir.path() / "wayland-9").string() + "\""},
      {"-platform names xcb over an offscreen QT_QPA_PLATFORM", none + " QT_QPA_PLATFORM=offscreen",
       "-platform xcb", "DISPLAY is not set"},
      {"--platform as well", none + " QT_QPA_PLATFORM=offscreen", "--platform xcb",
       "DISPLAY is not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::RunResult r = test::RunSkarvelWithin(kSeconds, c.environment, c.args, "");
    EXPECT_EQ(r.status, 2);
    // Nothing else is said: Qt has not started.
    EXPECT_EQ(r.err, NoDisplayMessage(c.reason));
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(StartBadInput, APlatformThatNeedsNoDisplayOrTheDriverStartsWithoutOne) {
  const std::string none = NoDisplay(dir);
  // The windows start: the screenshots into /proc are refused as above,
  // which only the started desktop program does.
  // clang-format off
  const StartCase cases[] = {
      {"QT_QPA_PLATFORM=offscreen", none + " " + kOffscreen, kClock + "--screenshots /proc", 2,
       "skarvel: cannot write the screenshots into /proc: "},
      {"-platform offscreen", none, "-platform offscreen " + kClock + "--screenshots /proc", 2,
       "skarvel: cannot write the screenshots into /proc: "},
      {"-platform minimal over QT_QPA_PLATFORM=xcb", none + " QT_QPA_PLATFORM=xcb",
       "-platform minimal " + kClock + "--screenshots /proc", 2,
       "skarvel: cannot write the screenshots into /proc: "},
  };
  // clang-format on
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    Expect(c);
  }
  const test::RunResult r =
      test::RunSkarvelWithin(kSeconds, none, "--headless " + kClock, "print KIVTLE.Text3\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");
}

TEST_F(StartBadInput, AScreenshotThatCannotBeWrittenEndsWithStatusOne) {
  // The folder takes a file, but a folder of the picture's name stands
  // where each picture would go. The three pictures are taken 2.5 s apart.
  for (const char* name : {"main.png", "track.png", "time.png"})
    std::filesystem::create_directories(dir.path() / "shots" / name);
  const test::RunResult r =
      test::RunSkarvelWithin(20, kOffscreen, kClock + "--screenshots shots", "");
  EXPECT_EQ(r.status, 1) << r.err;
  for (const char* name : {"main.png", "track.png", "time.png"})
    EXPECT_NE(r.err.find("skarvel: cannot write shots/" + std::string(name) + "\n"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace skarvel
