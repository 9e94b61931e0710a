// SPDX-License-Identifier: GPL-3.0-or-later
// "UPDATE ELEMENT SETS" while it runs, on the window set itself: the fetch
// runs off the window thread while the windows answer, the progress shows
// and CANCEL stops it; the poll ends it; and what changed meanwhile (the
// file on the disk, the catalogue read anew) is never written over.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "support/harness.h"
#include "support/http_server.h"
#include "windows/layouts/main.h"
#include "windows/main/catalogue.h"
#include "windows/shared/catalogue.h"

namespace skarvel {
namespace {

namespace fs = std::filesystem;

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";
constexpr const char* kTarget = "/gp.php?GROUP=geo&FORMAT=csv";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets an environment variable for one test; the value before comes back
// after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// The sample site and geo_old.tle's ten records, five days old, against the
// server, with a cache of the test's own.
struct Updating : test::Harness {
  test::TestHttpServer server;
  ScopedEnv url{"SKARVEL_GP_URL", server.url("/gp.php")};
  ScopedEnv cache{"XDG_CACHE_HOME", (dir.path() / "cache").string()};
  ScopedEnv timeout{"SKARVEL_GP_TIMEOUT", "5"};
  std::string old = Read(kOmm + "geo_old.tle");

  explicit Updating(test::Recorded answer)
      : test::Harness(MakeSerial(2026, 8, 8, 17, 0, 0), test::DefaultTestZone()) {
    server.answer(kTarget, std::move(answer));
    dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
    dir.write("tvro.tle", old);
    ws.start();
    log.messages.clear();
  }
  std::string file() const { return Read(dir.path() / "tvro.tle"); }
  bool backedUp() const { return fs::exists(dir.path() / "tvro.tle.bak"); }
  bool running() { return ws.visible(kivtle::UPDSTATUS); }
  std::string said() const { return log.messages.empty() ? std::string() : log.messages.back(); }
};

TEST(Update, WhileItRunsTheWindowsAnswerAndCancelStopsIt) {
  Updating u({200, {}, "", test::Recorded::Kind::Silent});
  u.ws.userClick(kivtle::UPDATE);
  ASSERT_TRUE(u.running());
  EXPECT_TRUE(u.ws.visible(kivtle::UPDCANCEL));
  EXPECT_EQ(u.ws.value(kivtle::UPDPOLL), 200);
  EXPECT_TRUE(u.ws.text(kivtle::UPDSTATUS)
                  .starts_with("UPDATE ELEMENT SETS of \"tvro.tle\"\r\nasking " +
                               u.server.url("/gp.php") + ": "))
      << u.ws.text(kivtle::UPDSTATUS);
  // The windows answer: the browser moves, the clocks tick, the poll with them.
  u.ws.userScroll(kivtle::VScroll1, 3);
  EXPECT_EQ(SelectionOf(u.ws).satidx, 3);
  u.wait(1.2);
  EXPECT_TRUE(u.running());
  EXPECT_TRUE(u.log.messages.empty()) << u.said();

  const auto start = std::chrono::steady_clock::now();
  u.ws.userClick(kivtle::UPDCANCEL);
  u.ws.finishWork();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 4.0);  // stopped at once, not at the 5-second limit
  EXPECT_FALSE(u.running());
  EXPECT_FALSE(u.ws.visible(kivtle::UPDCANCEL));
  EXPECT_EQ(u.ws.value(kivtle::UPDPOLL), 0);
  EXPECT_EQ(u.said(), "UPDATE ELEMENT SETS: The fetch of GROUP=geo&FORMAT=csv from " +
                          u.server.url("/gp.php") + " was cancelled; no file is changed.");
  EXPECT_EQ(u.file(), u.old);
  EXPECT_FALSE(u.backedUp());
  // A second click while none runs starts one again.
  u.ws.userClick(kivtle::UPDATE);
  EXPECT_TRUE(u.running());
  u.ws.userClick(kivtle::UPDATE);
  EXPECT_EQ(u.said(),
            "UPDATE ELEMENT SETS: an update is running already; wait for it, or CANCEL it.");
  u.ws.userClick(kivtle::UPDCANCEL);
  u.ws.finishWork();
}

// The window's own poll ends the update, as the desktop runs it: the ticks
// go on while the answer comes, and the first tick after it renews the file.
TEST(Update, ThePollEndsItAtATick) {
  Updating u({200, {}, Read(kOmm + "geo.csv")});
  u.ws.userClick(kivtle::UPDATE);
  for (int i = 0; i < 250 && u.running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    u.wait(0.2);
  }
  ASSERT_FALSE(u.running()) << "the update did not end within 5 seconds";
  EXPECT_TRUE(u.said().starts_with(
      "UPDATE ELEMENT SETS: 10 of the 10 element sets of \"tvro.tle\" are updated"))
      << u.said();
  EXPECT_EQ(Read(u.dir.path() / "tvro.tle.bak"), u.old);
  EXPECT_NE(u.file(), u.old);
  EXPECT_EQ(u.ws.value(kivtle::UPDPOLL), 0);
  // Read again: entry 1 at the group's epoch.
  EXPECT_EQ(u.ws.text(kivtle::tleage), "element set 0.7 days old");
}

TEST(Update, WhatChangedMeanwhileIsNeverWrittenOver) {
  {
    SCOPED_TRACE("the file edited on the disk");
    Updating u({200, {}, Read(kOmm + "geo.csv")});
    u.ws.userClick(kivtle::UPDATE);
    std::string edited = u.old;
    edited.replace(0, 6, "TDRS-3");
    u.dir.write("tvro.tle", edited);
    u.ws.finishWork();
    EXPECT_EQ(u.said(),
              "UPDATE ELEMENT SETS: \"tvro.tle\" has changed since it was read (its record 1 is "
              "not the one read); no file is changed. Open it again with FILE OPEN, then update "
              "it.");
    EXPECT_EQ(u.file(), edited);
    EXPECT_FALSE(u.backedUp());
  }
  {
    SCOPED_TRACE("another file read");
    Updating u({200, {}, Read(kOmm + "geo.csv")});
    u.dir.copy(SKARVEL_SAMPLES "/tvro.tle", "other.tle");
    u.ws.userClick(kivtle::UPDATE);
    u.ws.setText(kivtle::Text3, "other.tle");
    readtle(u.ws);
    u.ws.finishWork();
    EXPECT_EQ(u.said(),
              "UPDATE ELEMENT SETS: another element-set file was read while the update ran; no "
              "file is changed. Choose UPDATE ELEMENT SETS again to update the one read now.");
    EXPECT_EQ(u.file(), u.old);
    EXPECT_EQ(Read(u.dir.path() / "other.tle"), Read(SKARVEL_SAMPLES "/tvro.tle"));
    EXPECT_FALSE(u.backedUp());
  }
}

}  // namespace
}  // namespace skarvel
