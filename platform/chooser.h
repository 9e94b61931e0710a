// SPDX-License-Identifier: GPL-3.0-or-later
// The file system as the main window's file chooser sees it: the mounted file
// systems (the "drives"), the directories of a path, and its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skarvel::chooser {

// The mounted file systems, as their mount points, "/" first.
std::vector<std::string> Drives();
// The mount point that holds path.
std::string DriveOf(std::string_view path);
// The drive of drives that holds path: the longest that is path itself or a
// leading part of it ending at a "/" (/mnt/data holds /mnt/data/x, not
// /mnt/data2); "/" when none does.
std::string DriveOf(std::string_view path, const std::vector<std::string>& drives);
// The current directory, as an absolute path.
std::string CurrentDirectory();
// The names of the directories and of the regular files in path, sorted; empty
// when path cannot be listed.
std::vector<std::string> Directories(std::string_view path);
std::vector<std::string> Files(std::string_view path);
// The folder of the sample defaults.txt and tvro.tle that come with an
// installed Skarvel: share/skarvel/samples beside the program's own folder,
// else the one of the installation prefix; nullopt when neither holds them.
std::optional<std::string> SamplesDirectory();
// The folders SamplesDirectory looks in, in turn.
std::vector<std::string> SamplesCandidates();
// The first of the folders that holds a tvro.tle that is a plain file.
std::optional<std::string> FirstSamplesDirectory(const std::vector<std::string>& candidates);

// The path of entry name of directory dir: ".." leads up; others are joined
// by the platform's rules.
std::string Join(std::string_view dir, std::string_view name);

}  // namespace skarvel::chooser
