// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/line_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>
#include <variant>

namespace skarvel {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

TextLines Failed(std::string reason) {
  TextLines out;
  out.failure = std::move(reason);
  return out;
}

// Splits bytes as they arrive into lines.
class LineSplitter {
 public:
  LineSplitter(std::size_t maxLines, std::size_t keepChars)
      : maxLines_(maxLines), keep_(keepChars) {}

  // Takes the next bytes; true once maxLines lines are in, after which
  // nothing more is taken.
  bool take(const char* bytes, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
      if (afterCr_) {
        afterCr_ = false;
        if (bytes[i] == '\n') {  // the line feed of a CR LF pair
          ++i;
          continue;
        }
      }
      // The run of text up to the next line end, taken whole.
      std::size_t end = i;
      while (end < count && bytes[end] != '\r' && bytes[end] != '\n') ++end;
      if (end > i) {
        open_ = true;
        afterLf_ = false;
        const std::size_t run = end - i;
        const std::size_t room = line_.size() < keep_ ? keep_ - line_.size() : 0;
        line_.append(bytes + i, std::min(run, room));
        if (run > room) cutThis_ = true;
      }
      if (end == count) break;
      const char ch = bytes[end];
      if (ch == '\r' && afterLf_) out_.lfCrEmpty.push_back(out_.lines.size() + 1);
      afterCr_ = ch == '\r';
      afterLf_ = ch == '\n';
      endLine();
      if (out_.lines.size() == maxLines_) return true;  // nothing after it is read
      i = end + 1;
    }
    return false;
  }

  // The lines, once the bytes have ended.
  TextLines finish() {
    if (open_) endLine();
    return std::move(out_);
  }

 private:
  void endLine() {
    if (cutThis_) out_.cut.push_back(out_.lines.size() + 1);
    out_.lines.push_back(std::move(line_));
    line_.clear();
    open_ = false;
    cutThis_ = false;
  }

  std::size_t maxLines_, keep_;
  TextLines out_;
  std::string line_;
  bool open_ = false;     // characters have been read since the last line end
  bool afterCr_ = false;  // the last line ended with a carriage return
  bool afterLf_ = false;  // the last line ended with a line feed alone
  bool cutThis_ = false;  // the line being read is longer than keepChars
};

}  // namespace

TextLines ReadLines(std::FILE* file, std::size_t maxLines, std::size_t keepChars) {
  if (maxLines == 0) return {};
  const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kBufferBytes);
  LineSplitter lines(maxLines, keepChars);
  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(buffer.get(), 1, kBufferBytes, file);
    const int error = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    if (lines.take(buffer.get(), got)) return lines.finish();
    // An error matters only when the lines wanted are not all in yet.
    if (error != 0) return Failed(ReadFailureReason(error));
    if (got < kBufferBytes) break;  // the end of the file
  }
  return lines.finish();
}

TextLines ReadLinesOf(const std::string& name, std::size_t maxLines, std::size_t keepChars) {
  auto opened = PlainFile::Open(name);
  if (auto* failure = std::get_if<FileFailure>(&opened)) return Failed(FailureReason(*failure));
  PlainFile& file = std::get<PlainFile>(opened);
  if (maxLines == 0) return {};
  LineSplitter lines(maxLines, keepChars);
  std::string chunk;
  for (;;) {
    chunk.clear();
    auto got = file.readSome(chunk);
    if (auto* failure = std::get_if<FileFailure>(&got)) return Failed(FailureReason(*failure));
    if (std::get<std::size_t>(got) == 0) break;  // the end of the file
    if (lines.take(chunk.data(), chunk.size())) break;
  }
  return lines.finish();
}

TextLines SplitLines(std::string_view bytes, std::size_t maxLines, std::size_t keepChars) {
  if (maxLines == 0) return {};
  LineSplitter lines(maxLines, keepChars);
  lines.take(bytes.data(), bytes.size());
  return lines.finish();
}

namespace {

// Counts line ends as ReadLines finds them, across chunks.
class LineCounter {
 public:
  void take(std::string_view chunk) {
    for (const char ch : chunk) {
      const bool lfOfCrLf = afterCr_ && ch == '\n';
      afterCr_ = ch == '\r';
      if (lfOfCrLf) continue;
      if (ch == '\r' || ch == '\n') {
        ++ends_;
        open_ = false;
      } else {
        open_ = true;
      }
    }
  }
  std::size_t lines() const { return ends_ + (open_ ? 1 : 0); }

 private:
  std::size_t ends_ = 0;
  bool afterCr_ = false;  // the last byte was a carriage return
  bool open_ = false;     // characters since the last line end
};

}  // namespace

std::size_t CountLines(std::string_view bytes) {
  LineCounter counter;
  counter.take(bytes);
  return counter.lines();
}

std::optional<std::size_t> CountLinesOf(const std::string& name) {
  auto opened = PlainFile::Open(name);
  if (std::holds_alternative<FileFailure>(opened)) return std::nullopt;
  PlainFile& file = std::get<PlainFile>(opened);
  LineCounter counter;
  std::string chunk;
  for (;;) {
    chunk.clear();
    auto got = file.readSome(chunk);
    if (std::holds_alternative<FileFailure>(got)) return std::nullopt;
    if (std::get<std::size_t>(got) == 0) break;
    counter.take(chunk);
  }
  return counter.lines();
}

std::string FailureReason(const FileFailure& failure) {
  switch (failure.what) {
    case FileFailure::What::NoName: return "no file name is given";
    case FileFailure::What::NulInName: return "the name holds a NUL character";
    case FileFailure::What::Directory: return "it is a directory, not a file";
    case FileFailure::What::NotPlain: return "it is a device or a pipe, not a plain file";
    case FileFailure::What::WouldBlock:
      return "reading it would wait for more to be written, as no plain file does";
    case FileFailure::What::TooLarge: return "it is larger than the reader takes";
    case FileFailure::What::CannotOpen:
    case FileFailure::What::CannotRead: break;
  }
  return ReadFailureReason(failure.error);
}

std::string ReadFailureReason(int error) {
  switch (error) {
    case ENOENT: return "no such file";
    case EISDIR: return "it is a directory, not a file";
    case EACCES:
    case EPERM: return "no permission to read it";
    case ENOTDIR: return "a part of its path is not a directory";
    case ENAMETOOLONG: return "the name is too long";
    case 0: return "the system gave no reason";
    default: break;
  }
  std::string text = std::generic_category().message(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace skarvel
