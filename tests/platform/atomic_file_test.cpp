// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file through a temporary file renamed into place.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace skarvel {
namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AtomicFile, WritesANewFileAndLeavesNoTemporaryFile) {
  test::ScratchDir dir;
  const std::string path = (dir.path() / "a.csv").string();
  const std::string data = std::string("x,y\r\n1,2\n") + std::string(100000, 'z');
  EXPECT_EQ(WriteFileAtomically(path, data, Overwrite::Refuse), "");
  EXPECT_EQ(Read(path), data);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.csv"});
  // Readable by others as the umask allows, not only by its owner.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(AtomicFile, ReplacesAFileOnlyWhenAllowed) {
  test::ScratchDir dir;
  dir.write("a.csv", "old");
  const std::string path = (dir.path() / "a.csv").string();
  EXPECT_EQ(WriteFileAtomically(path, "new", Overwrite::Refuse),
            "cannot write " + path + ": it already exists, and it is not overwritten");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(WriteFileAtomically(path, "new", Overwrite::Allow), "");
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.csv"});
}

TEST(AtomicFile, SaysWhichFileAndWhy) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "sub");
  struct Case {
    std::string path;
    Overwrite overwrite;
    std::string error;
  };
  const std::string missing = (dir.path() / "none" / "a.csv").string();
  const std::string folder = (dir.path() / "sub").string();
  // clang-format off
  const Case cases[] = {
      {missing, Overwrite::Allow,
       "cannot write " + missing + ": no temporary file can be made in " +
           (dir.path() / "none").string() + ": No such file or directory"},
      {folder, Overwrite::Allow, "cannot write " + folder + ": it is a folder"},
      {"", Overwrite::Allow, "cannot write a file without a name"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WriteFileAtomically(c.path, "data", c.overwrite), c.error);
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"sub"});
}

}  // namespace
}  // namespace skarvel
