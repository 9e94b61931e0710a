// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file through a temporary one, flushed and renamed into place.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"

namespace skarvel {
namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The names in the folder: no temporary file may stay behind.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AtomicFile, WritesReplacesOrRefusesAndSaysWhy) {
  struct Case {
    const char* name;
    const char* existing;  // nullptr: no file there before; "/": a folder
    bool mayReplace;
    const char* reason;  // nullptr: written
  };
  const Case cases[] = {
      {"a new file", nullptr, false, nullptr},
      {"a new file that may replace", nullptr, true, nullptr},
      {"a file there, replaced", "old text\n", true, nullptr},
      {"a file there, kept", "old text\n", false, "a file of that name exists already"},
      {"a folder in the way", "/", true, "a folder of that name is in the way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    const std::filesystem::path target = dir.path() / "out.txt";
    if (c.existing && std::string(c.existing) == "/") {
      std::filesystem::create_directory(target);
    } else if (c.existing) {
      dir.write("out.txt", c.existing);
    }
    const auto failure = WriteFileAtomically("out.txt", "new text\n", c.mayReplace);
    if (c.reason == nullptr) {
      EXPECT_FALSE(failure.has_value()) << *failure;
      EXPECT_EQ(Read(target), "new text\n");
    } else {
      EXPECT_EQ(failure.value_or(""), target.string() + " cannot be written: " + c.reason);
      if (!std::filesystem::is_directory(target)) {
        EXPECT_EQ(Read(target), c.existing);
      }
    }
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.txt"});
  }
}

TEST(AtomicFile, AMissingFolderIsNamed) {
  test::ScratchDir dir;
  const auto failure = WriteFileAtomically("no/such/out.txt", "x", true);
  EXPECT_EQ(failure.value_or(""), (dir.path() / "no/such/out.txt").string() +
                                      " cannot be written: its folder does not exist");
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
  test::ScratchDir dir;
  dir.write("out.txt", "old");
  std::filesystem::permissions(dir.path() / "out.txt", std::filesystem::perms(0640));
  ASSERT_FALSE(WriteFileAtomically("out.txt", "new", true).has_value());
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "out.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Read(dir.path() / "out.txt"), "new");
}

}  // namespace
}  // namespace skarvel
