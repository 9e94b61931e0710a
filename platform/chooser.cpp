// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chooser.h"

#include <mntent.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace skarvel::chooser {

std::vector<std::string> Drives() {
  std::vector<std::string> drives{"/"};
  // The mounted file systems backed by a device; getmntent also undoes the
  // escapes of blanks in mount points.
  if (std::FILE* mounts = setmntent("/proc/mounts", "r")) {
    while (const mntent* m = getmntent(mounts)) {
      if (m->mnt_fsname[0] != '/') continue;
      const std::string point = m->mnt_dir;
      if (std::find(drives.begin(), drives.end(), point) == drives.end()) drives.push_back(point);
    }
    endmntent(mounts);
  }
  std::sort(drives.begin() + 1, drives.end());
  return drives;
}

std::string DriveOf(std::string_view path) { return DriveOf(path, Drives()); }

std::string DriveOf(std::string_view path, const std::vector<std::string>& drives) {
  std::string best = "/";
  const std::string p(path);
  for (const std::string& d : drives) {
    if (d.size() > best.size() && p.compare(0, d.size(), d) == 0 &&
        (p.size() == d.size() || p[d.size()] == '/'))
      best = d;
  }
  return best;
}

std::string CurrentDirectory() {
  std::error_code ec;
  const fs::path p = fs::current_path(ec);
  return ec ? std::string("/") : p.string();
}

namespace {

std::vector<std::string> List(std::string_view path, bool directories) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const bool isDir = it->is_directory(typeError);
    const bool isFile = it->is_regular_file(typeError);
    if (directories ? isDir : isFile) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> Directories(std::string_view path) { return List(path, true); }
std::vector<std::string> Files(std::string_view path) { return List(path, false); }

std::vector<std::string> SamplesCandidates() {
  std::vector<std::string> candidates;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    candidates.push_back(
        (exe.parent_path().parent_path() / "share" / "skarvel" / "samples").string());
#ifdef SKARVEL_INSTALLED_SAMPLES
  candidates.emplace_back(SKARVEL_INSTALLED_SAMPLES);
#endif
  return candidates;
}

std::optional<std::string> FirstSamplesDirectory(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    const fs::path dir(candidate);
    std::error_code statError;
    if (fs::is_regular_file(dir / "tvro.tle", statError)) return dir.lexically_normal().string();
  }
  return std::nullopt;
}

std::optional<std::string> SamplesDirectory() { return FirstSamplesDirectory(SamplesCandidates()); }

std::string Join(std::string_view dir, std::string_view name) {
  if (name == "..") {
    fs::path path(dir);
    // "/home/dish/" names the folder "/home/dish" names.
    if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
    const fs::path parent = path.parent_path();
    return parent.empty() ? std::string(dir) : parent.string();
  }
  return (fs::path(dir) / fs::path(name)).string();
}

}  // namespace skarvel::chooser
