// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace skarvel {

namespace {

std::string Failure(const std::string& path, const std::string& why) {
  return "cannot write " + path + ": " + why;
}

std::string Reason(int error) { return std::strerror(error); }

// The folder part of a path, for the temporary file: "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view data,
                                Overwrite overwrite) {
  if (path.empty()) return "cannot write a file without a name";
  if (path.find('\0') != std::string::npos) return Failure(path, "the name holds a NUL");
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return Failure(path, "it is a folder");
    if (overwrite == Overwrite::Refuse)
      return Failure(path, "it already exists, and it is not overwritten");
  }

  std::string name = path + ".XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return Failure(path,
                   "no temporary file can be made in " + FolderOf(path) + ": " + Reason(errno));
  const std::string tempName(temp.data());
  auto abandon = [&](const std::string& why) {
    ::close(fd);
    ::unlink(tempName.c_str());
    return Failure(path, why);
  };
  // mkstemp makes the file readable by its owner alone; a saved file takes
  // the usual permissions, as the umask leaves them.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) return abandon(Reason(errno));
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(Reason(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon(Reason(errno));
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    return Failure(path, Reason(error));
  }
  if (overwrite == Overwrite::Refuse) {
    // link fails when the name has been taken since the look above, so a file
    // made meanwhile is not replaced either.
    if (::link(tempName.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(tempName.c_str());
      return Failure(
          path, error == EEXIST ? "it already exists, and it is not overwritten" : Reason(error));
    }
    ::unlink(tempName.c_str());
  } else if (::rename(tempName.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    return Failure(path, Reason(error));
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace skarvel
