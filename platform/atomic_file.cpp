// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>  // flock
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>  // kill
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

namespace skarvel {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The folder part of a path, for the temporary file: "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Linux follows at most 40 links in one name (path_resolution(7)).
constexpr int kMaxLinks = 40;

// The file the name's symbolic links lead to, link by link as the system
// would follow them; nullopt with why when they cannot be followed. A link
// that leads nowhere gives the name it leads to: that file is made.
std::optional<std::string> Target(const std::string& path, std::string& problem) {
  std::string at = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(at.c_str(), buf.data(), buf.size());
    if (n < 0) {
      problem = "its symbolic link " + at + " cannot be read: " + Reason(errno);
      return std::nullopt;
    }
    const std::string to(buf.data(), static_cast<std::size_t>(n));
    if (to.empty()) {
      problem = "its symbolic link " + at + " is empty";
      return std::nullopt;
    }
    const std::string folder = FolderOf(at);
    at = to.front() == '/' || folder == "." ? to : folder + "/" + to;
  }
  problem = "its symbolic links lead round in a loop, or through more than 40 links";
  return std::nullopt;
}

bool InGroup(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  const int got = ::getgroups(n, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

std::string ModeText(mode_t mode) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
  return buf;
}

// Why the user could not write the file, by its permission bits for the
// class the user is in (owner, group, others) as the system decides it for
// anyone but the superuser, and by access() for ACLs and the like; empty when
// the user may. The superuser may write anything, but a file its mode keeps
// from him is still one to ask about.
std::string NotWritable(const std::string& target, const struct stat& st) {
  const uid_t uid = ::geteuid();
  const bool owner = st.st_uid == uid;
  const bool group = !owner && InGroup(st.st_gid);
  const mode_t bit = owner ? S_IWUSR : group ? S_IWGRP : S_IWOTH;
  const std::string mode = "mode " + ModeText(st.st_mode);
  if (!(st.st_mode & bit)) {
    if (owner || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      return "it is read-only (" + mode + ")";
    return "it belongs to user " + std::to_string(st.st_uid) + ", and you may not write it (" +
           mode + ")";
  }
  if (::access(target.c_str(), W_OK) != 0 && errno == EACCES)
    return "you may not write it (" + mode + ")";
  return {};
}

ReplaceCheck Check(const std::string& path) {
  ReplaceCheck c;
  if (path.empty()) {
    c.verdict = ReplaceCheck::Verdict::Refuse;
    c.reason = "a file needs a name";
    return c;
  }
  if (path.find('\0') != std::string::npos) {
    c.verdict = ReplaceCheck::Verdict::Refuse;
    c.reason = "the name holds a NUL";
    return c;
  }
  std::string problem;
  const std::optional<std::string> target = Target(path, problem);
  if (!target) {
    c.verdict = ReplaceCheck::Verdict::Refuse;
    c.reason = problem;
    return c;
  }
  c.target = *target;
  struct stat st {};
  if (::lstat(c.target.c_str(), &st) != 0) {
    c.verdict = ReplaceCheck::Verdict::New;
    return c;
  }
  if (S_ISDIR(st.st_mode)) {
    c.verdict = ReplaceCheck::Verdict::Refuse;
    c.reason = "it is a folder";
    return c;
  }
  if (!S_ISREG(st.st_mode)) {
    // Renaming over a device or a pipe would put a plain file in its place.
    c.verdict = ReplaceCheck::Verdict::Refuse;
    c.reason = "it is a device, a pipe or a socket, not a plain file";
    return c;
  }
  c.verdict = ReplaceCheck::Verdict::Replace;
  if (std::string why = NotWritable(c.target, st); !why.empty()) {
    c.verdict = ReplaceCheck::Verdict::Ask;
    c.reason = std::move(why);
  } else if (st.st_nlink > 1) {
    c.verdict = ReplaceCheck::Verdict::Ask;
    c.reason = "it has " + std::to_string(st.st_nlink) +
               " hard links: its other names would keep the old text";
  }
  return c;
}

// The temporary files of a target: ".NAME.skarvel-PID-XXXXXX.tmp", the name
// cut so that the whole stays within the 255 bytes a name may have.
constexpr std::string_view kMark = ".skarvel-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kMaxLeafInTemporary = 200;

std::string TemporaryPrefix(const std::string& target) {
  return "." + LeafOf(target).substr(0, kMaxLeafInTemporary) + std::string(kMark);
}

// The pid of a name of a temporary file of ours: PREFIX PID "-" 6 letters
// or digits ".tmp".
std::optional<long> PidOfTemporary(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return std::nullopt;
  std::string_view middle = name.substr(prefix.size());
  middle.remove_suffix(kSuffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || middle.size() - dash - 1 != 6)
    return std::nullopt;
  long pid = 0;
  for (const char ch : middle.substr(0, dash)) {
    if (ch < '0' || ch > '9' || pid > 100000000) return std::nullopt;
    pid = pid * 10 + (ch - '0');
  }
  for (const char ch : middle.substr(dash + 1))
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')))
      return std::nullopt;
  return pid;
}

// Whether a process of that number runs (or runs under another user).
bool Runs(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Removes the temporary files of the target that a save which ended in the
// middle left: ours (our user's), a minute old, and not locked by a save
// still writing them. A file system without locks leaves the process's pid
// to go by.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const std::optional<long> pid = PidOfTemporary(name, prefix);
    if (!pid) continue;
    const std::string path = (folder == "/" ? "" : folder) + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {
    }, now{};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                      st.st_nlink == 1 && std::time(nullptr) - st.st_mtime >= kStaleTemporaryS;
    bool free = false;
    if (ours) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        free = true;
      } else if (errno != EWOULDBLOCK) {
        free = *pid != ::getpid() && !Runs(*pid);
      }
    }
    // Still the file looked at, not one made under its name since.
    if (free && ::lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      stale.push_back(path);
    ::close(fd);  // the lock goes with it, after the unlink below
  }
  ::closedir(dir);
  for (const std::string& path : stale) ::unlink(path.c_str());
}

// The path as the user gave it, and where its links lead.
std::string Shown(const std::string& path, const ReplaceCheck& check) {
  return check.target.empty() || check.target == path
             ? path
             : path + " (its link leads to " + check.target + ")";
}

}  // namespace

ReplaceCheck CheckReplace(const std::string& path) { return Check(path); }

std::string ReplaceQuestion(const std::string& path, const ReplaceCheck& check,
                            std::string_view what) {
  return "Saving " + std::string(what) + " in " + Shown(path, check) + ": " + check.reason +
         ". Replace it all the same?";
}

std::string WriteFileAtomically(const std::string& path, std::string_view data,
                                Overwrite overwrite) {
  if (path.empty()) return "cannot write a file without a name";
  const ReplaceCheck check = Check(path);
  const std::string shown = Shown(path, check);
  auto failure = [&shown](const std::string& why) { return "cannot write " + shown + ": " + why; };
  switch (check.verdict) {
    case ReplaceCheck::Verdict::Refuse: return failure(check.reason);
    case ReplaceCheck::Verdict::Ask:
      if (overwrite == Overwrite::Refuse)
        return failure("it already exists, and it is not overwritten");
      if (overwrite == Overwrite::Allow)
        return failure(check.reason + ", and it is not replaced without asking");
      break;
    case ReplaceCheck::Verdict::Replace:
      if (overwrite == Overwrite::Refuse)
        return failure("it already exists, and it is not overwritten");
      break;
    case ReplaceCheck::Verdict::New: break;
  }
  const std::string& target = check.target;
  const std::string folder = FolderOf(target);
  RemoveStaleTemporaries(target);

  const std::string prefix = TemporaryPrefix(target);
  const std::string leaf = prefix + std::to_string(::getpid()) + "-XXXXXX" + std::string(kSuffix);
  const std::string name = target.find('/') == std::string::npos ? leaf
                           : folder == "/"                       ? "/" + leaf
                                                                 : folder + "/" + leaf;
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkstemps(temp.data(), static_cast<int>(kSuffix.size()));
  if (fd < 0) return failure("no temporary file can be made in " + folder + ": " + Reason(errno));
  const std::string tempName(temp.data());
  auto abandon = [&](const std::string& why) {
    ::unlink(tempName.c_str());
    ::close(fd);
    return failure(why);
  };
  // Locked while it is written, so that another save leaves it alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  struct stat existing {};
  if (check.verdict != ReplaceCheck::Verdict::New && ::stat(target.c_str(), &existing) == 0) {
    // The owner and group where this process may give them (the superuser,
    // or a user who is in the file's group), then the mode, which a change
    // of owner may have cut.
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
      static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), existing.st_gid));
    if (::fchmod(fd, existing.st_mode & 07777) != 0) return abandon(Reason(errno));
  } else {
    // mkstemp makes the file readable by its owner alone; a new file takes
    // the usual permissions, as the umask leaves them.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return abandon(Reason(errno));
  }
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(Reason(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon(Reason(errno));
  if (overwrite == Overwrite::Refuse) {
    // link fails when the name has been taken since the look above, so a file
    // made meanwhile is not replaced either.
    if (::link(tempName.c_str(), target.c_str()) != 0) {
      const int error = errno;
      return abandon(error == EEXIST ? "it already exists, and it is not overwritten"
                                     : Reason(error));
    }
    ::unlink(tempName.c_str());
  } else if (::rename(tempName.c_str(), target.c_str()) != 0) {
    return abandon(Reason(errno));
  }
  // The lock is held until the temporary file has its final name. The data
  // reached the disk with fsync; a close that fails now loses nothing.
  ::close(fd);
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace skarvel
