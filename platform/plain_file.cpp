// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace skarvel {

namespace {

// What a status says against reading the file, if anything.
std::optional<FileFailure> Refusal(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FileFailure{FileFailure::What::Directory};
  if (!S_ISREG(st.st_mode)) return FileFailure{FileFailure::What::NotPlain};
  return std::nullopt;
}

}  // namespace

std::variant<PlainFile, FileFailure> PlainFile::Open(const std::string& name) {
  if (name.empty()) return FileFailure{FileFailure::What::NoName};
  if (name.find('\0') != std::string::npos) return FileFailure{FileFailure::What::NulInName};
  // Before opening: a device is never opened. A name that cannot be looked
  // at is left to open, which says why.
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0)
    if (const std::optional<FileFailure> refused = Refusal(st)) return *refused;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return FileFailure{FileFailure::What::CannotOpen, errno};
  PlainFile file(fd);
  // After opening: what was opened is what is read.
  if (::fstat(fd, &st) != 0) return FileFailure{FileFailure::What::CannotRead, errno};
  if (const std::optional<FileFailure> refused = Refusal(st)) return *refused;
  return file;
}

PlainFile::PlainFile(PlainFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PlainFile::~PlainFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::variant<std::size_t, FileFailure> PlainFile::readSome(std::string& text) {
  char buffer[kChunkBytes];  // not cleared: read fills what it gives
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got >= 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      return static_cast<std::size_t>(got);
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return FileFailure{FileFailure::What::WouldBlock};
    return FileFailure{FileFailure::What::CannotRead, errno};
  }
}

std::variant<std::string, FileFailure> ReadPlainFile(const std::string& name,
                                                     std::size_t maxBytes) {
  auto opened = PlainFile::Open(name);
  if (auto* failure = std::get_if<FileFailure>(&opened)) return *failure;
  PlainFile& file = std::get<PlainFile>(opened);
  std::string text;
  for (;;) {
    auto got = file.readSome(text);
    if (auto* failure = std::get_if<FileFailure>(&got)) return *failure;
    if (std::get<std::size_t>(got) == 0) return text;
    if (text.size() > maxBytes) return FileFailure{FileFailure::What::TooLarge};
  }
}

}  // namespace skarvel
