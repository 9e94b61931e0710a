// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh empty directory made the current directory for one test, and
// removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace skarvel::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file into the directory, byte for byte.
  void write(std::string_view name, std::string_view bytes) const;
  // Copies a file of the shipped samples or test fixtures into it.
  void copy(const std::filesystem::path& from, std::string_view as) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace skarvel::test
