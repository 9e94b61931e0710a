// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file through a temporary file renamed into place.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

void SetMode(const fs::path& p, mode_t mode) { ASSERT_EQ(::chmod(p.c_str(), mode), 0) << p; }

// Sets a file's times that far in the past.
void Age(const fs::path& p, int seconds) {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// A name that is a symbolic link, through a chain of them, is written
// through to the file at the end, in that file's folder; the links stay
// links, and the file keeps its mode.
TEST(AtomicFile, WritesThroughSymbolicLinksToTheirTarget) {
  test::ScratchDir dir;
  fs::create_directories(dir.path() / "data");
  fs::create_directories(dir.path() / "links");
  dir.write("data/site.txt", "old");
  SetMode(dir.path() / "data/site.txt", 0640);
  fs::create_symlink("../data/site.txt", dir.path() / "links/defaults.txt");
  fs::create_symlink(dir.path() / "links/defaults.txt", dir.path() / "chain.txt");
  for (const char* name : {"links/defaults.txt", "chain.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir.path() / name).string();
    const ReplaceCheck check = CheckReplace(path);
    EXPECT_EQ(check.verdict, ReplaceCheck::Verdict::Replace) << check.reason;
    EXPECT_EQ(fs::canonical(check.target), fs::canonical(dir.path() / "data/site.txt"));
    const std::string data = std::string("new by ") + name;
    EXPECT_EQ(WriteFileAtomically(path, data, Overwrite::Allow), "");
    EXPECT_EQ(Read(dir.path() / "data/site.txt"), data);
    EXPECT_EQ(ModeOf(dir.path() / "data/site.txt"), 0640);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links/defaults.txt"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "links/defaults.txt"), "../data/site.txt");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "chain.txt"));
    EXPECT_EQ(Names(dir.path() / "data"), std::vector<std::string>{"site.txt"});
    EXPECT_EQ(Names(dir.path() / "links"), std::vector<std::string>{"defaults.txt"});
  }
  // A bare name in the current folder, through a link to a file beside it.
  fs::create_symlink("data/site.txt", dir.path() / "here.txt");
  EXPECT_EQ(WriteFileAtomically("here.txt", "bare", Overwrite::Allow), "");
  EXPECT_EQ(Read(dir.path() / "data/site.txt"), "bare");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "here.txt"));
}

TEST(AtomicFile, ALinkThatLeadsNowhereMakesItsTargetAndALoopIsRefused) {
  test::ScratchDir dir;
  fs::create_symlink("made.txt", dir.path() / "dangling.txt");
  EXPECT_EQ(CheckReplace((dir.path() / "dangling.txt").string()).verdict,
            ReplaceCheck::Verdict::New);
  EXPECT_EQ(WriteFileAtomically((dir.path() / "dangling.txt").string(), "x", Overwrite::Refuse),
            "");
  EXPECT_EQ(Read(dir.path() / "made.txt"), "x");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.txt"));

  fs::create_symlink("b.txt", dir.path() / "a.txt");
  fs::create_symlink("a.txt", dir.path() / "b.txt");
  const std::string loop = (dir.path() / "a.txt").string();
  EXPECT_EQ(WriteFileAtomically(loop, "x", Overwrite::Allow),
            "cannot write " + loop +
                ": its symbolic links lead round in a loop, or through more than 40 links");
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{"a.txt", "b.txt", "dangling.txt", "made.txt"}));
}

// The modes of a replaced file stay, whatever the umask would give a new one.
TEST(AtomicFile, AReplacedFileKeepsItsMode) {
  test::ScratchDir dir;
  const mode_t mask = ::umask(022);
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0755}}) {
    SCOPED_TRACE(mode);
    dir.write("a.txt", "old");
    SetMode(dir.path() / "a.txt", mode);
    EXPECT_EQ(WriteFileAtomically((dir.path() / "a.txt").string(), "new", Overwrite::Allow), "");
    EXPECT_EQ(Read(dir.path() / "a.txt"), "new");
    EXPECT_EQ(ModeOf(dir.path() / "a.txt"), mode);
  }
  ::umask(mask);
}

// A file the user could not write by its mode, or one with other names, is
// replaced only when the user was asked: Allow refuses with the reason and
// leaves it as it was, Force replaces it. The mode decides, not the
// superuser's power to write anything, so that this holds under root too.
TEST(AtomicFile, AReadOnlyFileOrOneWithHardLinksIsReplacedOnlyAfterAsking) {
  test::ScratchDir dir;
  dir.write("ro.txt", "old");
  SetMode(dir.path() / "ro.txt", 0444);
  dir.write("linked.txt", "old");
  fs::create_hard_link(dir.path() / "linked.txt", dir.path() / "other-name.txt");
  struct Case {
    const char* name;
    std::string reason;
  };
  const Case cases[] = {
      {"ro.txt", "it is read-only (mode 0444)"},
      {"linked.txt", "it has 2 hard links: its other names would keep the old text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / c.name).string();
    const ReplaceCheck check = CheckReplace(path);
    EXPECT_EQ(check.verdict, ReplaceCheck::Verdict::Ask);
    EXPECT_EQ(check.reason, c.reason);
    EXPECT_EQ(WriteFileAtomically(path, "new", Overwrite::Allow),
              "cannot write " + path + ": " + c.reason + ", and it is not replaced without asking");
    EXPECT_EQ(WriteFileAtomically(path, "new", Overwrite::Refuse),
              "cannot write " + path + ": it already exists, and it is not overwritten");
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(WriteFileAtomically(path, "new", Overwrite::Force), "");
    EXPECT_EQ(Read(path), "new");
  }
  EXPECT_EQ(ModeOf(dir.path() / "ro.txt"), 0444);
  // The user said to go on: the other name keeps the old text.
  EXPECT_EQ(Read(dir.path() / "other-name.txt"), "old");
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{"linked.txt", "other-name.txt", "ro.txt"}));
}

TEST(AtomicFile, AFileOfAnotherUserIsAskedAboutAndKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  test::ScratchDir dir;
  dir.write("theirs.txt", "old");
  const fs::path p = dir.path() / "theirs.txt";
  ASSERT_EQ(::chown(p.c_str(), 4321, 4322), 0);
  SetMode(p, 0644);
  const ReplaceCheck check = CheckReplace(p.string());
  EXPECT_EQ(check.verdict, ReplaceCheck::Verdict::Ask);
  EXPECT_EQ(check.reason, "it belongs to user 4321, and you may not write it (mode 0644)");
  EXPECT_NE(WriteFileAtomically(p.string(), "new", Overwrite::Allow), "");
  EXPECT_EQ(WriteFileAtomically(p.string(), "new", Overwrite::Force), "");
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(Read(p), "new");
}

TEST(AtomicFile, APipeIsNeverReplacedByAFile) {
  test::ScratchDir dir;
  const fs::path fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const Overwrite o : {Overwrite::Allow, Overwrite::Force}) {
    EXPECT_EQ(
        WriteFileAtomically(fifo.string(), "x", o),
        "cannot write " + fifo.string() + ": it is a device, a pipe or a socket, not a plain file");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"pipe"});
}

// What a save that ended in the middle leaves is removed by the next save of
// the same file, and only that: our own temporary files of that file, a
// minute old, that no save holds locked.
TEST(AtomicFile, TheNextSaveRemovesOnlyTheTemporaryFilesADeadSaveLeft) {
  test::ScratchDir dir;
  const std::vector<std::string> kept = {
      ".a.csv.skarvel-12346-young1.tmp",   // just made: a save may be about to lock it
      ".a.csv.skarvel-12347-locked.tmp",   // a save still writes it
      ".b.csv.skarvel-12348-other1.tmp",   // another file's
      ".a.csv.skarvel-x-abcdef.tmp",       // not our pattern
      ".a.csv.skarvel-12349-abcdef.txt",   // nor this
      "a.csv.skarvel-12350-abcdef.tmp",    // nor this
      ".a.csv.skarvel-12351-abcdefg.tmp",  // nor this
  };
  const std::vector<std::string> removed = {".a.csv.skarvel-12345-dead01.tmp",
                                            ".a.csv.skarvel-1-dead02.tmp"};
  for (const auto& names : {kept, removed})
    for (const std::string& name : names) {
      dir.write(name, "half");
      if (name.find("young") == std::string::npos) Age(dir.path() / name, 2 * kStaleTemporaryS);
    }
  const int lock = ::open((dir.path() / kept[1]).c_str(), O_RDONLY);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  if (::geteuid() == 0) {
    // Another user's, left by a crash of theirs.
    dir.write(".a.csv.skarvel-12352-theirs.tmp", "half");
    ASSERT_EQ(::chown((dir.path() / ".a.csv.skarvel-12352-theirs.tmp").c_str(), 4321, 4321), 0);
    Age(dir.path() / ".a.csv.skarvel-12352-theirs.tmp", 2 * kStaleTemporaryS);
  }

  EXPECT_EQ(WriteFileAtomically((dir.path() / "a.csv").string(), "whole", Overwrite::Allow), "");
  ::close(lock);
  std::vector<std::string> expected = kept;
  expected.push_back("a.csv");
  if (::geteuid() == 0) expected.push_back(".a.csv.skarvel-12352-theirs.tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path()), expected);
  EXPECT_EQ(Read(dir.path() / "a.csv"), "whole");
}

// A save killed in the middle of its write (here by the file size limit,
// SIGXFSZ) leaves its temporary file, named so that it can be recognised;
// a save soon after leaves it too, and one a minute later removes it.
TEST(AtomicFile, ASaveKilledInTheMiddleLeavesAFileTheNextSaveRemoves) {
  test::ScratchDir dir;
  const std::string path = (dir.path() / "defaults.txt").string();
  dir.write("defaults.txt", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const struct rlimit none { 0, 0 }, small{10, 10};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &small);
    static_cast<void>(WriteFileAtomically(path, std::string(1000, 'x'), Overwrite::Allow));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  const std::string prefix = ".defaults.txt.skarvel-" + std::to_string(child) + "-";
  std::vector<std::string> names = Names(dir.path());
  ASSERT_EQ(names.size(), 2u);
  const std::string left = names[0];
  EXPECT_TRUE(left.starts_with(prefix) && left.ends_with(".tmp") &&
              left.size() == prefix.size() + 6 + 4)
      << left;
  EXPECT_EQ(Read(dir.path() / left).size(), 10u);
  EXPECT_EQ(Read(path), "old");

  EXPECT_EQ(WriteFileAtomically(path, "new", Overwrite::Allow), "");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{left, "defaults.txt"}));
  Age(dir.path() / left, kStaleTemporaryS + 1);
  EXPECT_EQ(WriteFileAtomically(path, "newer", Overwrite::Allow), "");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"defaults.txt"});
  EXPECT_EQ(Read(path), "newer");
}

}  // namespace
}  // namespace skarvel
