// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a plain file, and only a plain file: a device or a pipe may never
// end, or keep the program waiting for another program to write to it. The
// name is looked at before the file is opened, so that no device is opened,
// and the opened descriptor is looked at again, so that a file swapped in
// between is caught too. The file is opened without waiting
// (O_NONBLOCK), and a read that would wait fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace skarvel {

struct FileFailure {
  enum class What : std::uint8_t {
    NoName,      // the name is empty
    NulInName,   // a NUL would end the name early and name another file
    Directory,   // it is a directory
    NotPlain,    // a device, a pipe or a socket
    CannotOpen,  // open failed: error says why
    CannotRead,  // a read failed: error says why
    WouldBlock,  // a read would wait for data
    TooLarge,    // larger than the reader takes
  };
  What what;
  int error = 0;  // the errno of a failed open or read
};

class PlainFile {
 public:
  // Opens the file of that name for reading, a bare name being looked up in
  // the current directory.
  static std::variant<PlainFile, FileFailure> Open(const std::string& name);

  PlainFile(PlainFile&& other) noexcept;
  PlainFile& operator=(PlainFile&& other) noexcept;
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  ~PlainFile();

  // Appends at most kChunkBytes more bytes of the file to text: how many, 0
  // at the end of the file, or why it cannot be read.
  std::variant<std::size_t, FileFailure> readSome(std::string& text);

  static constexpr std::size_t kChunkBytes = 64 * 1024;

 private:
  explicit PlainFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The whole of the file, or why it cannot be had; a file of more than
// maxBytes bytes is TooLarge, and no more than a chunk past maxBytes is read.
std::variant<std::string, FileFailure> ReadPlainFile(const std::string& name, std::size_t maxBytes);

}  // namespace skarvel
