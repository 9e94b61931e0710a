// SPDX-License-Identifier: GPL-3.0-or-later
// SAVE SITE on the real windows: what it writes is read back as the same
// site and dish, and a file it cannot write changes nothing.
#include "windows/main/save_site.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "support/scratch_dir.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/time.h"
#include "windows/main/state.h"
#include "windows/shared/site.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Site {
  int offset, latitudeBar, longitudeBar;
  std::string lates, lones, zone, elements;
  std::array<std::string, kSiteRecords> remarks;
  friend bool operator==(const Site&, const Site&) = default;
};

Site SiteOf(test::Harness& h) {
  return {h.ws.value(kivtime::HScroll1), h.ws.value(kivtle::latessc),
          h.ws.value(kivtle::lonessc),   h.ws.text(kivtle::lates),
          h.ws.text(kivtle::lones),      TimeBaseOf(h.ws).zonenm,
          h.ws.text(kivtle::Text3),      kivtle::Vars(h.ws).defaultsRemarks};
}

const char* kDefaults =
    "-5,\"my offset, in hours\"\n"
    "40,\"where the dish stands\"\n"
    "76.5,site longitude\n"
    "\"EST, or EDT\",\"zone\"\n"
    "\"tvro.tle\",\"satellites\"\n";

TEST(SaveSite, WhatItWritesReadsBackAsTheSameSite) {
  struct Case {
    const char* name;
    int offset, latitudeBar, longitudeBar;
  };
  // clang-format off
  const Case cases[] = {
      {"the site as read", -5, 400, 765},
      {"south and east, every bar moved", 9, -337, -1512},
      {"the ends of the bars", -24, 900, -1800},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string saved;
    Site before;
    {
      test::Harness h;
      h.dir.write("defaults.txt", kDefaults);
      h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
      h.ws.start();
      h.ws.userScroll(kivtime::HScroll1, c.offset);
      h.ws.userScroll(kivtle::latessc, c.latitudeBar);
      h.ws.userScroll(kivtle::lonessc, c.longitudeBar);
      before = SiteOf(h);
      h.log.messages.clear();
      h.ws.userClick(kivtle::SAVESITE);
      const std::filesystem::path file = h.dir.path() / "defaults.txt";
      EXPECT_EQ(h.log.messages,
                std::vector<std::string>{"The site is saved in " + file.string() + "."});
      saved = Read(file);
    }
    test::Harness again;
    again.dir.write("defaults.txt", saved);
    again.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    again.ws.start();
    // The offset check may speak for an offset the test chose; nothing else.
    std::erase_if(again.log.messages, test::IsOffsetCheck);
    EXPECT_EQ(again.log.messages, std::vector<std::string>{});
    Site after = SiteOf(again);
    // The dish's three records and the rotator's two, which the file read
    // lacked, come back with their standard remarks.
    EXPECT_EQ(after.remarks[5], "dish diameter in metres");
    EXPECT_EQ(after.remarks[6], "dish frequency in GHz");
    EXPECT_EQ(after.remarks[7], "offset angle of the dish in degrees: 0 for a prime-focus dish");
    EXPECT_EQ(after.remarks[8], kStandardRemarks[8]);
    EXPECT_EQ(after.remarks[9], kStandardRemarks[9]);
    for (std::size_t r = 5; r < kSiteRecords; ++r) after.remarks[r].clear();
    EXPECT_EQ(after, before);
    // And saved again, the file is the same to the byte.
    again.ws.userClick(kivtle::SAVESITE);
    EXPECT_EQ(Read(again.dir.path() / "defaults.txt"), saved);
  }
}

// A site that follows a zone is saved as following it: the zone as it was
// named and a label that follows it, not the whole hours of the moment.
TEST(SaveSite, AZoneIsSavedAsItWasNamed) {
  struct Case {
    const char* name;
    const char* firstRecord;
    const char* label;
    bool moveTheBar;
    const char* savedFirst;
    const char* savedLabel;
  };
  // clang-format off
  const Case cases[] = {
      {"the computer's zone", "system", "system", false, "system,", "\"system\","},
      {"a named zone, its own label", "Asia/Kolkata", "IST", false, "Asia/Kolkata,", "\"IST\","},
      {"the bar moved: whole hours", "system", "system", true, "-3,", nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST"));
    h.dir.write("defaults.txt", std::string(c.firstRecord) + ",\"offset\"\n40,\"lat\"\n" +
                                    "76.5,\"lon\"\n" + c.label +
                                    ",\"zone\"\n\"tvro.tle\",\"file\"\n");
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.ws.start();
    if (c.moveTheBar) h.ws.userScroll(kivtime::HScroll1, -3);
    h.ws.userClick(kivtle::SAVESITE);
    std::istringstream saved(Read(h.dir.path() / "defaults.txt"));
    std::string first, lat, lon, label;
    std::getline(saved, first);
    std::getline(saved, lat);
    std::getline(saved, lon);
    std::getline(saved, label);
    EXPECT_TRUE(first.starts_with(c.savedFirst)) << first;
    if (c.savedLabel) {
      EXPECT_TRUE(label.starts_with(c.savedLabel)) << label;
    }
  }
}

// The dish's offset angle, typed in the sky track window, is the eighth
// record, after the dish's two; the next start reads it back into the dish
// and the window's field. A file without it gives a prime-focus dish.
TEST(SaveSite, TheDishsOffsetAngleIsRecordEightAndReadsBack) {
  std::string saved;
  {
    test::Harness h;
    h.dir.write("defaults.txt", kDefaults);
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.ws.start();
    EXPECT_EQ(DishOf(h.ws).offsetDeg, 0);
    h.ws.userClick(kivtle::gosky);
    h.ws.userEdit(skytrack::OFFSET, "22.3");
    h.ws.userCommit(skytrack::OFFSET);
    h.ws.userClick(kivtle::SAVESITE);
    saved = Read(h.dir.path() / "defaults.txt");
  }
  std::istringstream lines(saved);
  std::vector<std::string> records;
  for (std::string line; std::getline(lines, line);) records.push_back(line);
  ASSERT_EQ(records.size(), 10u) << saved;
  EXPECT_EQ(records[5], "1.2,\"dish diameter in metres\"");
  EXPECT_EQ(records[6], "11.7,\"dish frequency in GHz\"");
  EXPECT_EQ(records[7], "22.3,\"offset angle of the dish in degrees: 0 for a prime-focus dish\"");

  // Read at the next start, with a remark of the user's own, which is kept.
  std::string mine = saved;
  const std::string standard =
      "22.3,\"offset angle of the dish in degrees: 0 for a prime-focus dish\"";
  ASSERT_NE(mine.find(standard), std::string::npos) << saved;
  mine.replace(mine.find(standard), standard.size(), "22.3,\"my 0.8 m dish\"");
  test::Harness again;
  again.dir.write("defaults.txt", mine);
  again.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  again.ws.start();
  std::erase_if(again.log.messages, test::IsOffsetCheck);
  EXPECT_EQ(again.log.messages, std::vector<std::string>{});
  EXPECT_EQ(DishOf(again.ws).offsetDeg, 22.3);
  again.ws.userClick(kivtle::gosky);
  EXPECT_EQ(again.ws.peek(skytrack::OFFSET).text, "22.3");
  EXPECT_NE(again.ws.peek(skytrack::OFFSETEL).text.find("offset 22.30\xC2\xB0"), std::string::npos)
      << again.ws.peek(skytrack::OFFSETEL).text;
  again.ws.userClick(kivtle::SAVESITE);
  EXPECT_EQ(Read(again.dir.path() / "defaults.txt"), mine);
}

// The site is saved as the user gave it, to every digit: as read, as typed
// (a hemisphere letter in the window's own form), or the tenths of a bar
// the user moved; and read back, it is the same site.
TEST(SaveSite, KeepsEveryDigitOfTheSiteAsGiven) {
  struct Case {
    const char* name;
    void (*act)(WindowSet&);
    const char* latitude;
    const char* longitude;
  };
  // clang-format off
  const Case cases[] = {
      {"as read", [](WindowSet&) {}, "-33.87", "-151.21"},
      {"a latitude typed", [](WindowSet& ws) { ws.userEdit(kivtle::lates, "-33.875"); },
       "-33.875", "-151.21"},
      {"typed with hemisphere letters",
       [](WindowSet& ws) {
         ws.userEdit(kivtle::lates, "33.87S");
         ws.userEdit(kivtle::lones, "151.215 E");
       },
       "-33.87", "-151.215"},
      {"the latitude bar moved", [](WindowSet& ws) { ws.userScroll(kivtle::latessc, -338); },
       "-33.8", "-151.21"},
      {"the longitude bar moved", [](WindowSet& ws) { ws.userScroll(kivtle::lonessc, -1500); },
       "-33.87", "-150"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string defaults =
        "-4,offset\n-33.87,latitude\n-151.21,longitude\nsystem,zone\ntvro.tle,file\n";
    std::string saved;
    {
      test::Harness h;
      h.dir.write("defaults.txt", defaults);
      h.ws.start();
      c.act(h.ws);
      h.log.messages.clear();
      h.ws.userClick(kivtle::SAVESITE);
      ASSERT_EQ(h.log.messages.size(), 1u);
      EXPECT_TRUE(h.log.messages[0].starts_with("The site is saved in ")) << h.log.messages[0];
      saved = Read(h.dir.path() / "defaults.txt");
    }
    std::istringstream lines(saved);
    std::string first, latitude, longitude;
    std::getline(lines, first);
    std::getline(lines, latitude);
    std::getline(lines, longitude);
    EXPECT_TRUE(latitude.starts_with(std::string(c.latitude) + ",")) << latitude;
    EXPECT_TRUE(longitude.starts_with(std::string(c.longitude) + ",")) << longitude;
    test::Harness again;
    again.dir.write("defaults.txt", saved);
    again.ws.start();
    EXPECT_EQ(NumText(skarvel::SiteOf(again.ws).latitudeDeg), c.latitude);
    EXPECT_EQ(NumText(skarvel::SiteOf(again.ws).westLongitudeDeg), c.longitude);
  }
}

// A site the main window refuses would not be read back: it is not saved,
// and the message says why, as the field's mark does.
TEST(SaveSite, ASiteTheWindowRefusesIsNotSaved) {
  struct Case {
    ControlRef field;
    const char* typed;
    const char* why;
  };
  const Case cases[] = {
      {kivtle::lates, "95", "the latitude \"95\" must be from -90 to 90 degrees"},
      {kivtle::lones, "-200", "the longitude \"-200\" must be from -180 to 180 degrees"},
      {kivtle::lones, "33.87S", "the longitude \"33.87S\" is refused: S is for a latitude"},
      {kivtle::lates, "33.3x", "the latitude \"33.3x\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::Harness h;
    h.dir.write("defaults.txt", kDefaults);
    h.ws.start();
    h.ws.userEdit(c.field, c.typed);
    h.log.messages.clear();
    h.ws.userClick(kivtle::SAVESITE);
    EXPECT_EQ(h.log.messages, std::vector<std::string>{
                                  "The site is not saved: " + std::string(c.why) + "; " +
                                  (h.dir.path() / "defaults.txt").string() + " is unchanged."});
    EXPECT_EQ(Read(h.dir.path() / "defaults.txt"), kDefaults);
  }
}

TEST(SaveSite, WhatCannotBeWrittenIsSaidAndChangesNothing) {
  {
    SCOPED_TRACE("a folder named defaults.txt");
    test::Harness h;
    h.ws.start();
    std::filesystem::create_directory(h.dir.path() / "defaults.txt");
    h.log.messages.clear();
    h.ws.userClick(kivtle::SAVESITE);
    EXPECT_EQ(h.log.messages, std::vector<std::string>{"The site is not saved: cannot write " +
                                                       (h.dir.path() / "defaults.txt").string() +
                                                       ": it is a folder; nothing was changed."});
    EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / "defaults.txt"));
  }
  {
    SCOPED_TRACE("a latitude typed that is no number");
    test::Harness h;
    h.dir.write("defaults.txt", kDefaults);
    h.ws.start();
    h.ws.userEdit(kivtle::lates, "forty");
    h.log.messages.clear();
    h.ws.userClick(kivtle::SAVESITE);
    EXPECT_EQ(h.log.messages, std::vector<std::string>{
                                  "The site is not saved: the latitude \"forty\" is not a "
                                  "number; " +
                                  (h.dir.path() / "defaults.txt").string() + " is unchanged."});
    EXPECT_EQ(Read(h.dir.path() / "defaults.txt"), kDefaults);
  }
  {
    SCOPED_TRACE("an element-set file name that no field can hold");
    test::Harness h;
    h.dir.write("defaults.txt", kDefaults);
    h.ws.start();
    h.ws.setText(kivtle::Text3, "\"mine\", 2026.tle");
    h.log.messages.clear();
    h.ws.userClick(kivtle::SAVESITE);
    EXPECT_EQ(h.log.messages,
              std::vector<std::string>{
                  "The site is not saved: the element-set file name \"\"mine\", 2026.tle\" holds "
                  "a line end or a double quote that the defaults file cannot hold; " +
                  (h.dir.path() / "defaults.txt").string() + " is unchanged."});
    EXPECT_EQ(Read(h.dir.path() / "defaults.txt"), kDefaults);
  }
}

// A user who is asked: each question is kept with its window and its yes.
class AskedUser final : public ModelObserver {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  bool askFrom(std::string_view question, WindowId window, Handler yes) override {
    questions.emplace_back(question);
    asked = window;
    answer = yes;
    return true;
  }
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  WindowId asked = WindowId::Time;
  Handler answer = nullptr;
};

TEST(SaveSite, AFileThatIsReadOnlyOrHasASecondNameIsReplacedOnlyOnceTheUserSaysSo) {
  struct Case {
    const char* name;
    bool readOnly;
    const char* why;
  };
  const Case cases[] = {
      {"read-only", true, "it is read-only (mode 0444)"},
      {"a second name", false, "it has 2 hard links: its other names would keep the old text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    dir.write("defaults.txt", kDefaults);
    const std::filesystem::path file = dir.path() / "defaults.txt";
    if (c.readOnly) {
      std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    } else {
      std::filesystem::create_hard_link(file, dir.path() / "copy.txt");
    }
    VirtualClock clock(MakeSerial(1995, 10, 7, 9, 5, 9), test::DefaultTestZone());
    AskedUser user;
    WindowSet ws(Registry(), clock, &user);
    ws.start();
    ws.userScroll(kivtle::latessc, 453);
    user.messages.clear();
    ws.userClick(kivtle::SAVESITE);
    // Asked, with why, and nothing written or said until the answer.
    EXPECT_EQ(user.questions,
              std::vector<std::string>{"Saving the site in " + file.string() + ": " + c.why +
                                       ". Replace it all the same?"});
    EXPECT_EQ(user.asked, WindowId::Main);
    EXPECT_EQ(user.messages, std::vector<std::string>{});
    EXPECT_EQ(Read(file), kDefaults);
    ASSERT_NE(user.answer, nullptr);
    ws.userAnswer(user.asked, user.answer);
    EXPECT_EQ(user.messages,
              std::vector<std::string>{"The site is saved in " + file.string() + "."});
    EXPECT_NE(Read(file).find("\n45.3,\"where the dish stands\"\n"), std::string::npos)
        << Read(file);
    if (c.readOnly) {
      EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                    std::filesystem::perms::others_read);
    } else {
      EXPECT_EQ(Read(dir.path() / "copy.txt"), kDefaults);  // the user was told so
    }
  }
}

TEST(SaveSite, WhereNoOneCanBeAskedSuchAFileIsLeftAndTheMessageSaysWhy) {
  test::Harness h;
  h.dir.write("defaults.txt", kDefaults);
  const std::filesystem::path file = h.dir.path() / "defaults.txt";
  std::filesystem::create_hard_link(file, h.dir.path() / "copy.txt");
  h.ws.start();
  h.ws.userScroll(kivtle::latessc, 453);
  h.log.messages.clear();
  h.ws.userClick(kivtle::SAVESITE);
  EXPECT_EQ(h.log.messages,
            std::vector<std::string>{
                "The site is not saved: cannot write " + file.string() +
                ": it has 2 hard links: its other names would keep the old text, and it is not "
                "replaced without asking; nothing was changed."});
  EXPECT_EQ(Read(file), kDefaults);
}

// The rotator's model and address are records 9 and 10: typed in the sky
// track window, saved, read at the next start into its boxes. A file
// without them (kDefaults) gives the defaults; one that cannot be read is
// said and the default kept.
TEST(SaveSite, TheRotatorIsRecordsNineAndTenAndReadsBack) {
  std::string saved;
  {
    test::Harness h;
    h.dir.write("defaults.txt", kDefaults);
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.ws.start();
    h.ws.userClick(kivtle::gosky);
    EXPECT_EQ(h.ws.peek(skytrack::ROTMODEL).text, "2");
    EXPECT_EQ(h.ws.peek(skytrack::ROTADDR).text, "127.0.0.1:4533");
    h.ws.userEdit(skytrack::ROTMODEL, "1");
    h.ws.userEdit(skytrack::ROTADDR, "[::1]:4544");
    h.ws.userClick(kivtle::SAVESITE);
    saved = Read(h.dir.path() / "defaults.txt");
  }
  std::istringstream lines(saved);
  std::vector<std::string> records;
  for (std::string line; std::getline(lines, line);) records.push_back(line);
  ASSERT_EQ(records.size(), 10u) << saved;
  EXPECT_EQ(records[8], "1,\"rotator's Hamlib model number: 2 for a rotctld\"");
  EXPECT_EQ(records[9],
            "\"[::1]:4544\",\"rotator's address: HOST:PORT, or the device of a serial rotator\"");

  test::Harness again;
  again.dir.write("defaults.txt", saved);
  again.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  again.ws.start();
  std::erase_if(again.log.messages, test::IsOffsetCheck);
  EXPECT_EQ(again.log.messages, std::vector<std::string>{});
  again.ws.userClick(kivtle::gosky);
  EXPECT_EQ(again.ws.peek(skytrack::ROTMODEL).text, "1");
  EXPECT_EQ(again.ws.peek(skytrack::ROTADDR).text, "[::1]:4544");

  test::Harness bad;
  const std::string badModel = saved.substr(0, saved.find("1,\"rotator's")) + "x,\"model\"\n";
  bad.dir.write("defaults.txt", badModel);
  bad.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  bad.ws.start();
  std::erase_if(bad.log.messages, test::IsOffsetCheck);
  ASSERT_EQ(bad.log.messages.size(), 1u);
  EXPECT_NE(bad.log.messages[0].find("defaults.txt, record 9 (rotator's model): "),
            std::string::npos)
      << bad.log.messages[0];
  EXPECT_NE(bad.log.messages[0].find("keeps 2."), std::string::npos) << bad.log.messages[0];
}

}  // namespace
}  // namespace skarvel
