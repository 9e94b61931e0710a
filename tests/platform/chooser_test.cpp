// SPDX-License-Identifier: GPL-3.0-or-later
// The file system as the chooser sees it: which mount point holds a path,
// where ".." leads, and where the installed sample files are found.
#include "platform/chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace skarvel {
namespace {

TEST(Chooser, ThePathsDriveIsTheLongestMountPointThatLeadsToIt) {
  const std::vector<std::string> drives = {"/", "/mnt/data2", "/mnt/data", "/home",
                                           "/media/my disk"};
  struct Case {
    const char* path;
    const char* drive;
  };
  // clang-format off
  const Case cases[] = {
      {"/", "/"},
      {"/etc/skarvel", "/"},
      {"/mnt/data", "/mnt/data"},
      {"/mnt/data/sets", "/mnt/data"},
      {"/mnt/data2/sets", "/mnt/data2"},
      {"/mnt/datax", "/"},  // a mount point that is a prefix of another name
      {"/mnt/data2x/sets", "/"},
      {"/homework", "/"},
      {"/home/dish/tvro.tle", "/home"},
      {"/media/my disk/sets", "/media/my disk"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(chooser::DriveOf(c.path, drives), c.drive);
  }
}

TEST(Chooser, JoinGoesUpForDotDotAndIntoTheDirectoryOtherwise) {
  struct Case {
    const char* dir;
    const char* name;
    const char* path;
  };
  // clang-format off
  const Case cases[] = {
      {"/home/dish", "..", "/home"},
      {"/home", "..", "/"},
      {"/", "..", "/"},  // the top stays
      {"/home/dish/", "..", "/home"},
      {"/home/dish", "sets", "/home/dish/sets"},
      {"/", "home", "/home"},
      {"/home/dish", "my sets", "/home/dish/my sets"},
      {"/home/dish", "tvro.tle", "/home/dish/tvro.tle"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " + " + c.name);
    EXPECT_EQ(chooser::Join(c.dir, c.name), c.path);
  }
}

// Scratch folders for the samples search: one with the sample element sets,
// one without, one whose tvro.tle is a folder.
class SamplesSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(without());
    fs::create_directories(with());
    fs::create_directories(odd() + "/tvro.tle");
    dir_.write("with/tvro.tle", "AMC-6\n");
  }
  std::string path(const char* name) const { return (dir_.path() / name).string(); }
  std::string without() const { return path("without"); }
  std::string with() const { return path("with"); }
  std::string odd() const { return path("odd"); }

  test::ScratchDir dir_;
};

TEST_F(SamplesSearch, FallsBackToTheNextFolderThatHoldsTheSamples) {
  EXPECT_EQ(chooser::FirstSamplesDirectory({without(), with()}), with());
  EXPECT_EQ(chooser::FirstSamplesDirectory({odd(), without(), with()}), with());
  EXPECT_EQ(chooser::FirstSamplesDirectory({with(), odd()}), with());  // the first that holds them
  EXPECT_EQ(chooser::FirstSamplesDirectory({without() + "/../with"}), with());  // made plain
  EXPECT_EQ(chooser::FirstSamplesDirectory({without(), odd()}), std::nullopt);
  EXPECT_EQ(chooser::FirstSamplesDirectory({}), std::nullopt);
}

TEST(Chooser, TheSamplesAreLookedForBesideTheProgramThenUnderTheInstallationPrefix) {
  const std::vector<std::string> candidates = chooser::SamplesCandidates();
  ASSERT_EQ(candidates.size(), 2u);
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(candidates[0], (exe.parent_path().parent_path() / "share/skarvel/samples").string());
  EXPECT_EQ(candidates[1], SKARVEL_INSTALLED_SAMPLES);
}

}  // namespace
}  // namespace skarvel
