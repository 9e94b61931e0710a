#include "catalogue/line_reader.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace skarvel {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

TextLines Failed(std::string reason) {
  TextLines out;
  out.failure = std::move(reason);
  return out;
}

}  // namespace

TextLines ReadLines(std::FILE* file, std::size_t maxLines, std::size_t keepChars) {
  TextLines out;
  if (maxLines == 0) return out;
  std::vector<char> buffer(kBufferBytes);
  std::string line;
  bool open = false;     // characters have been read since the last line end
  bool afterCr = false;  // the last line ended with a carriage return
  bool afterLf = false;  // the last line ended with a line feed alone
  bool cutThis = false;  // the line being read is longer than keepChars

  auto endLine = [&] {
    if (cutThis) out.cut.push_back(out.lines.size() + 1);
    out.lines.push_back(std::move(line));
    line.clear();
    open = false;
    cutThis = false;
  };

  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    const int error = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
    for (std::size_t i = 0; i < got; ++i) {
      const char ch = buffer[i];
      if (afterCr) {
        afterCr = false;
        if (ch == '\n') continue;  // the line feed of a CR LF pair
      }
      if (ch == '\r' || ch == '\n') {
        if (ch == '\r' && afterLf) out.lfCrEmpty.push_back(out.lines.size() + 1);
        afterCr = ch == '\r';
        afterLf = ch == '\n';
        endLine();
        if (out.lines.size() == maxLines) return out;  // nothing after it is read
        continue;
      }
      open = true;
      afterLf = false;
      if (line.size() < keepChars) {
        line.push_back(ch);
      } else {
        cutThis = true;
      }
    }
    // An error matters only when the lines wanted are not all in yet.
    if (error != 0) return Failed(ReadFailureReason(error));
    if (got < buffer.size()) break;  // the end of the file
  }
  if (open) endLine();
  return out;
}

TextLines ReadLinesOf(const std::string& name, std::size_t maxLines, std::size_t keepChars) {
  if (name.empty()) return Failed("no file name is given");
  // A NUL would end the name early and open another file.
  if (name.find('\0') != std::string::npos) return Failed("the name holds a NUL character");
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(name, ec);
  if (std::filesystem::is_directory(st)) return Failed("it is a directory, not a file");
  // A device or a pipe may never end, or block the program until another
  // writes to it: only a plain file is read.
  if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
    return Failed("it is a device or a pipe, not a plain file");
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return Failed(ReadFailureReason(errno));
  TextLines out = ReadLines(file, maxLines, keepChars);
  std::fclose(file);
  return out;
}

std::string ReadFailureReason(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case EISDIR:
      return "it is a directory, not a file";
    case EACCES:
    case EPERM:
      return "no permission to read it";
    case ENOTDIR:
      return "a part of its path is not a directory";
    case ENAMETOOLONG:
      return "the name is too long";
    case 0:
      return "the system gave no reason";
    default:
      break;
  }
  std::string text = std::generic_category().message(error);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace skarvel
