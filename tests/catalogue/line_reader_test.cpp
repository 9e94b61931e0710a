// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the element-set file as lines: line ends, text content, the cap on
// the number of lines and on a line's length, and read errors.
#include "catalogue/line_reader.h"

#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using namespace std::string_literals;

constexpr std::size_t kAll = 1'000'000;

// A stream over bytes in memory, handed out at most `chunk` bytes at a time;
// after the bytes it gives an input/output error when failAtEnd is set.
struct Feed {
  std::string data;
  std::size_t chunk = 1 << 20;
  bool failAtEnd = false;
  std::size_t at = 0;
};

ssize_t FeedRead(void* cookie, char* buf, size_t size) {
  auto* f = static_cast<Feed*>(cookie);
  if (f->at == f->data.size()) {
    if (!f->failAtEnd) return 0;
    errno = EIO;
    return -1;
  }
  const std::size_t n = std::min({size, f->chunk, f->data.size() - f->at});
  std::copy_n(f->data.data() + f->at, n, buf);
  f->at += n;
  return static_cast<ssize_t>(n);
}

TextLines ReadFeed(Feed& feed, std::size_t maxLines = kAll, std::size_t keep = kAll) {
  std::FILE* file =
      fopencookie(&feed, "rb", cookie_io_functions_t{FeedRead, nullptr, nullptr, nullptr});
  EXPECT_NE(file, nullptr);
  if (!file) return {};
  TextLines out = ReadLines(file, maxLines, keep);
  std::fclose(file);
  return out;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LineReader, EveryLineEndEndsALineAndAFinalEndStartsNone) {
  const std::string longX(65535, 'x');  // puts the CR at the end of the first 64 KiB buffer
  // clang-format off
  const LineCase cases[] = {
      {"empty file", "", {}},
      {"no end after the last line", "a", {"a"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"bare LF", "a\nb\n", {"a", "b"}},
      {"bare CR", "a\rb\r", {"a", "b"}},
      {"CR LF, last line without end", "a\r\nb", {"a", "b"}},
      {"trailing empty line", "a\r\n\r\n", {"a", ""}},
      {"one empty line", "\r\n", {""}},
      {"CR CR LF is a line end and an empty line", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"mixed ends", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"NUL and high bytes are text", "a\0b\xff\r\n\x01"s, {"a\0b\xff"s, "\x01"}},
      {"commas, quotes and blanks stay", " 1,\"x\" ,\t \n", {" 1,\"x\" ,\t "}},
      {"CR LF split across two buffers", longX + "\r\nb", {longX, "b"}},
  };
  // clang-format on
  for (const LineCase& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
      Feed feed{c.bytes, chunk};
      const TextLines got = ReadFeed(feed);
      EXPECT_FALSE(got.failure.has_value());
      EXPECT_EQ(got.lines, c.lines);
      EXPECT_TRUE(got.cut.empty());
    }
  }
}

TEST(LineReader, NotesTheEmptyLinesThatLfCrLineEndsMake) {
  const std::string longX(65535, 'x');  // puts the LF at the end of the first 64 KiB buffer
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<std::size_t> lfCrEmpty;
  } cases[] = {
      {"LF CR after every line", "a\n\rb\n\rc", {"a", "", "b", "", "c"}, {2, 4}},
      {"LF CR at the very end", "a\n\r", {"a", ""}, {2}},
      {"LF CR at the very start", "\n\ra", {"", "", "a"}, {2}},
      {"LF then CR LF", "a\n\r\nb", {"a", "", "b"}, {2}},
      {"CR LF CR LF is a blank line", "a\r\n\r\nb", {"a", "", "b"}, {}},
      {"LF LF is a blank line", "a\n\nb", {"a", "", "b"}, {}},
      {"CR CR is a blank line", "a\r\rb", {"a", "", "b"}, {}},
      {"CR LF then CR", "a\r\n\rb", {"a", "", "b"}, {}},
      {"a text byte between LF and CR", "a\nb\rc", {"a", "b", "c"}, {}},
      {"LF CR split across two buffers", longX + "\n\rb", {longX, "", "b"}, {2}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
      Feed feed{c.bytes, chunk};
      const TextLines got = ReadFeed(feed);
      EXPECT_EQ(got.lines, c.lines);
      EXPECT_EQ(got.lfCrEmpty, c.lfCrEmpty);
    }
  }
  // A LF CR after the last line wanted is never read.
  Feed feed{"a\n\rb"};
  const TextLines got = ReadFeed(feed, 1);
  EXPECT_EQ(got.lines, std::vector<std::string>{"a"});
  EXPECT_TRUE(got.lfCrEmpty.empty());
}

TEST(LineReader, KeepsTheStartOfALongLineAndCountsTheRestAsThatLine) {
  Feed feed{"abcdef\r\nxy\nmnopq"};
  const TextLines got = ReadFeed(feed, kAll, 3);
  EXPECT_EQ(got.lines, (std::vector<std::string>{"abc", "xy", "mno"}));
  EXPECT_EQ(got.cut, (std::vector<std::size_t>{1, 3}));
}

TEST(LineReader, StopsReadingAfterTheLastLineWanted) {
  // Endless lines behind the ones wanted: the read must end after the
  // 897th line and take no more than one buffer beyond it.
  Feed feed;
  for (int i = 0; i < 200'000; ++i) feed.data += "line " + std::to_string(i) + "\r\n";
  feed.failAtEnd = true;  // a reader that went on to the end would fail
  const TextLines got = ReadFeed(feed, 897);
  ASSERT_FALSE(got.failure.has_value()) << *got.failure;
  ASSERT_EQ(got.lines.size(), 897u);
  EXPECT_EQ(got.lines.front(), "line 0");
  EXPECT_EQ(got.lines.back(), "line 896");
  EXPECT_LT(feed.at, std::size_t{256 * 1024});
}

TEST(LineReader, AReadErrorPartWayGivesTheReasonAndNoLines) {
  Feed feed{"name\r\n1 line one\r\n2 line two\r\nnext", 4, true};
  const TextLines got = ReadFeed(feed);
  ASSERT_TRUE(got.failure.has_value());
  EXPECT_EQ(*got.failure, "input/output error");
  EXPECT_TRUE(got.lines.empty());
}

TEST(LineReader, AnErrorAfterTheLinesWantedDoesNotMatter) {
  Feed feed{"a\nb\nc\n", 1 << 20, true};
  const TextLines got = ReadFeed(feed, 2);
  EXPECT_FALSE(got.failure.has_value());
  EXPECT_EQ(got.lines, (std::vector<std::string>{"a", "b"}));
}

struct OpenCase {
  const char* name;
  std::string path;
  const char* reason;
};

TEST(LineReader, AFileThatCannotBeOpenedSaysWhy) {
  test::ScratchDir dir;
  dir.write("plain.tle", "x\n");
  std::filesystem::create_directory(dir.path() / "folder");
  // clang-format off
  const OpenCase cases[] = {
      {"missing", "nosuch.tle", "no such file"},
      {"directory", "folder", "it is a directory, not a file"},
      {"path through a file", "plain.tle/x.tle", "a part of its path is not a directory"},
      {"empty name", "", "no file name is given"},
      {"NUL in the name", "plain.tle\0junk"s, "the name holds a NUL character"},
      {"name too long", std::string(5000, 'n'), "the name is too long"},
  };
  // clang-format on
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLines got = ReadLinesOf(c.path, kAll, kAll);
    ASSERT_TRUE(got.failure.has_value());
    EXPECT_EQ(*got.failure, c.reason);
    EXPECT_TRUE(got.lines.empty());
  }
  const TextLines plain = ReadLinesOf("plain.tle", kAll, kAll);
  EXPECT_FALSE(plain.failure.has_value());
  EXPECT_EQ(plain.lines, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace skarvel

namespace skarvel {
namespace {

// The count agrees with the lines the reader gives, line ends of every kind.
TEST(LineReader, CountLinesAgreesWithTheLinesRead) {
  const std::string cases[] = {
      "",
      "a",
      "a\n",
      "a\nb",
      "a\r\nb\r\n",
      "a\rb\r",
      "a\n\r b\n",
      "\n\n\n",
      "\r\n\r\n",
      "a\r",
      "a\r\r\nb",
      "x\n\ry\n\r",
      "long line\0\0 with NULs\n"s,
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    test::ScratchDir dir;
    dir.write("f.txt", bytes);
    const TextLines read = ReadLinesOf("f.txt", kAll, 100);
    EXPECT_EQ(CountLinesOf("f.txt"), std::optional<std::size_t>(read.lines.size()));
  }
  test::ScratchDir dir;
  EXPECT_EQ(CountLinesOf("missing.txt"), std::nullopt);
}

}  // namespace
}  // namespace skarvel
