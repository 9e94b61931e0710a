// SPDX-License-Identifier: GPL-3.0-or-later
// SAVE SITE on a defaults.txt that is a symbolic link, has a mode of its own,
// is read-only or has a second name, through the program itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// The latitude moved to 45.3 and the site saved.
test::RunResult Save() {
  return test::RunSkarvel("--headless --clock '2026-08-08 21:00:00'",
                          "value KIVTLE.latessc 453\nclick KIVTLE.SAVESITE\n");
}

TEST(DriverRun, SaveSiteWritesThroughALinkAndKeepsTheMode) {
  test::ScratchDir dir;
  fs::create_directories(dir.path() / "sites");
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "sites/home.txt");
  dir.copy(SKARVEL_SAMPLES "/tvro.tle", "tvro.tle");
  ASSERT_EQ(::chmod((dir.path() / "sites/home.txt").c_str(), 0640), 0);
  fs::create_symlink("sites/home.txt", dir.path() / "defaults.txt");
  const auto r = Save();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("The site is saved in " + (dir.path() / "defaults.txt").string() + "."),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "defaults.txt"));
  const std::string saved = Read(dir.path() / "sites/home.txt");
  EXPECT_NE(saved.find("\n45.3,"), std::string::npos) << saved;
  EXPECT_EQ(ModeOf(dir.path() / "sites/home.txt"), 0640);
  EXPECT_EQ(fs::directory_iterator(dir.path() / "sites")->path().filename(), "home.txt");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "sites"), {}), 1);
}

TEST(DriverRun, SaveSiteLeavesAReadOnlyOrLinkedFileAndSaysWhy) {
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
    dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
    dir.copy(SKARVEL_SAMPLES "/tvro.tle", "tvro.tle");
    const fs::path file = dir.path() / "defaults.txt";
    const std::string before = Read(file);
    if (c.readOnly) {
      ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    } else {
      fs::create_hard_link(file, dir.path() / "site-copy.txt");
    }
    const auto r = Save();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("The site is not saved: cannot write " + file.string() + ": " + c.why +
                         ", and it is not replaced without asking; nothing was changed."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Read(file), before);
  }
}

// A defaults file in UTF-16, or one whose remarks are a binary file's bytes:
// SAVE SITE writes the standard remarks in their place, never the bytes.
TEST(DriverRun, SaveSiteWritesNoControlBytesBack) {
  std::string utf16 = "\xFF\xFE";
  for (const char ch : std::string("system,\"UTC offset\"\r\n40,\"lat\"\r\n")) {
    utf16 += ch;
    utf16 += '\0';
  }
  const std::string binary =
      "system,\x01\x02\xFF\xFE\n40,\x7F"
      "ELF\n76.5,\x1b[2J\n\"system\",zone\n\"tvro.tle\",file\n";
  for (const std::string& file : {utf16, binary}) {
    test::ScratchDir dir;
    dir.write("defaults.txt", file);
    dir.copy(SKARVEL_SAMPLES "/tvro.tle", "tvro.tle");
    const auto r = Save();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = Read(dir.path() / "defaults.txt");
    ASSERT_NE(saved, file) << r.err;
    for (const char ch : saved) {
      const auto b = static_cast<unsigned char>(ch);
      EXPECT_TRUE((b >= 0x20 && b < 0x7f) || b == '\n') << saved;
    }
    EXPECT_NE(saved.find(",\"site latitude in degrees: north positive\"\n"), std::string::npos)
        << saved;
  }
}

}  // namespace
}  // namespace skarvel
