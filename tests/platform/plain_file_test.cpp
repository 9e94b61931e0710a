// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-file reader that the element-set and the defaults readers share:
// a plain file is read whole; a directory, a device or a pipe is refused
// without waiting, and so is a file whose reading would wait.
#include "platform/plain_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "catalogue/line_reader.h"
#include "pointing/defaults_file.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using namespace std::chrono_literals;
using What = FileFailure::What;

std::optional<What> FailureOf(const std::variant<std::string, FileFailure>& read) {
  if (const auto* f = std::get_if<FileFailure>(&read)) return f->what;
  return std::nullopt;
}

class PlainFileTest : public ::testing::Test {
 protected:
  test::ScratchDir dir_;
};

TEST_F(PlainFileTest, APlainFileIsReadWholeUpToTheLimit) {
  const std::string big(3 * PlainFile::kChunkBytes + 17, 'x');  // several reads
  dir_.write("big.txt", big);
  dir_.write("empty.txt", "");
  dir_.write("ten.txt", "0123456789");
  EXPECT_EQ(std::get<std::string>(ReadPlainFile("big.txt", big.size())), big);
  EXPECT_EQ(std::get<std::string>(ReadPlainFile("empty.txt", 10)), "");
  EXPECT_EQ(std::get<std::string>(ReadPlainFile("ten.txt", 10)), "0123456789");
  EXPECT_EQ(FailureOf(ReadPlainFile("ten.txt", 9)), What::TooLarge);
  EXPECT_EQ(FailureOf(ReadPlainFile("big.txt", big.size() - 1)), What::TooLarge);
}

TEST_F(PlainFileTest, WhatIsNoPlainFileIsRefused) {
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("folder", "link to folder");
  std::filesystem::create_symlink("/dev/null", "link to a device");
  struct Case {
    const char* name;
    What what;
    int error;
  };
  // clang-format off
  const Case cases[] = {
      {"", What::NoName, 0},
      {"missing.txt", What::CannotOpen, ENOENT},
      {"folder", What::Directory, 0},
      {"link to folder", What::Directory, 0},
      {"/dev/null", What::NotPlain, 0},
      {"link to a device", What::NotPlain, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = ReadPlainFile(c.name, 100);
    ASSERT_TRUE(std::holds_alternative<FileFailure>(read));
    EXPECT_EQ(std::get<FileFailure>(read).what, c.what);
    EXPECT_EQ(std::get<FileFailure>(read).error, c.error);
  }
  EXPECT_EQ(FailureOf(ReadPlainFile(std::string("a\0b", 3), 100)), What::NulInName);
}

// Runs read on a thread of its own and gives its result, or nullopt (and a
// failure) when it has not ended within five seconds; unblock is then tried
// once, and a read that still waits is left behind, so that the test ends.
template <typename Read, typename Unblock>
auto Promptly(Read read, Unblock unblock) -> std::optional<decltype(read())> {
  using Result = decltype(read());
  auto task = std::make_shared<std::packaged_task<Result()>>(read);
  std::future<Result> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(5s) == std::future_status::ready) return result.get();
  ADD_FAILURE() << "the read waits";
  unblock();
  if (result.wait_for(1s) == std::future_status::ready) result.get();
  return std::nullopt;
}

// The defaults reader's result with its problem text.
std::pair<std::optional<std::string>, std::string> ReadDefaults(const char* name) {
  std::string problem;
  std::optional<std::string> text = ReadDefaultsFile(name, problem);
  return {std::move(text), std::move(problem)};
}

TEST_F(PlainFileTest, APipeIsRefusedAtOnceByBothReaders) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0) << std::strerror(errno);
  // Were the pipe opened to be read, the open would wait for a writer: a
  // writer that opens and closes it lets a waiting read end.
  const auto unblock = [] {
    const int fd = ::open("pipe", O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  };
  const auto whole = Promptly([] { return ReadPlainFile("pipe", 100); }, unblock);
  ASSERT_TRUE(whole);
  EXPECT_EQ(FailureOf(*whole), What::NotPlain);
  const auto lines = Promptly([] { return ReadLinesOf("pipe", 10, 100); }, unblock);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->failure, "it is a device or a pipe, not a plain file");
  const auto defaults = Promptly([] { return ReadDefaults("pipe"); }, unblock);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->first, std::nullopt);
  EXPECT_EQ(defaults->second, "is a device or a pipe, not a plain file");
}

// The kernel's log looks like a plain file but gives what it holds and then
// waits for more; only the system's administrator may read it.
TEST_F(PlainFileTest, AFileWhoseReadingWouldWaitIsRefused) {
  const int probe = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK);
  if (probe < 0) GTEST_SKIP() << "/proc/kmsg cannot be read here: " << std::strerror(errno);
  ::close(probe);
  // A line written to the kernel's log lets a waiting read end.
  const auto unblock = [] {
    const int fd = ::open("/dev/kmsg", O_WRONLY);
    if (fd >= 0) {
      static_cast<void>(::write(fd, "skarvel test\n", 13));
      ::close(fd);
    }
  };
  const auto whole = Promptly([] { return ReadPlainFile("/proc/kmsg", 1 << 20); }, unblock);
  ASSERT_TRUE(whole);
  EXPECT_EQ(FailureOf(*whole), What::WouldBlock);
  const auto lines = Promptly([] { return ReadLinesOf("/proc/kmsg", 1000000, 100); }, unblock);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->failure, "reading it would wait for more to be written, as no plain file does");
  const auto defaults = Promptly([] { return ReadDefaults("/proc/kmsg"); }, unblock);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->first, std::nullopt);
  EXPECT_EQ(defaults->second,
            "would keep Skarvel waiting for more to be written, as no plain file does");
}

}  // namespace
}  // namespace skarvel
