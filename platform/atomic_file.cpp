// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace skarvel {

namespace {

std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "the folder is not writable (no permission)";
    case EROFS:
      return "the file system is read-only";
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case ENOENT:
      return "its folder does not exist";
    case ENOTDIR:
      return "a part of its path is not a folder";
    case EEXIST:
      return "a file of that name exists already";
    case EISDIR:
      return "a folder of that name is in the way";
    case ENAMETOOLONG:
      return "the name is too long";
    case EIO:
      return "the disk reported an input/output error";
    default:
      return std::strerror(error);
  }
}

// Closes the temporary file and removes it, unless it has been renamed away.
class Temporary {
 public:
  Temporary(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes the file; the errno of a failed close, else 0.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  void placed() { placed_ = true; }

 private:
  int fd_;
  std::string name_;
  bool placed_ = false;
};

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               bool mayReplace) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::absolute(fs::path(path), ec);
  const std::string shown = ec ? path : target.string();
  const auto fail = [&shown](int error) -> std::optional<std::string> {
    return shown + " cannot be written: " + Reason(error);
  };
  if (path.empty() || path.find('\0') != std::string::npos) return fail(ENOENT);
  if (ec) return fail(ec.value());

  struct stat existing {};
  const bool exists = ::lstat(shown.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return fail(EISDIR);
  if (exists && !mayReplace) return fail(EEXIST);

  // The temporary file lies in the same folder, so that the rename stays on
  // one file system and is a single step.
  const std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(errno);
  Temporary temporary(fd, name.data());

  // The file keeps the permissions of the one it replaces; a new one is
  // readable by everyone and writable by its owner.
  const mode_t mode = exists && S_ISREG(existing.st_mode) ? (existing.st_mode & 07777) : 0644;
  if (::fchmod(temporary.fd(), mode) != 0) return fail(errno);
  if (const int error = WriteAll(temporary.fd(), bytes)) return fail(error);
  if (::fsync(temporary.fd()) != 0) return fail(errno);
  if (const int error = temporary.close()) return fail(error);

  if (mayReplace) {
    if (::rename(temporary.name().c_str(), shown.c_str()) != 0) return fail(errno);
  } else {
    // Linux's renameat2 refuses, as one step, to replace a file that
    // appeared since the check above.
    if (::renameat2(AT_FDCWD, temporary.name().c_str(), AT_FDCWD, shown.c_str(),
                    RENAME_NOREPLACE) != 0)
      return fail(errno);
  }
  temporary.placed();

  // The rename itself reaches the disk with the folder's own flush.
  const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace skarvel
