// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scratch_dir.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace skarvel::test {

ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchDir::copy(const std::filesystem::path& from, std::string_view as) const {
  std::filesystem::copy_file(from, path_ / as, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace skarvel::test
