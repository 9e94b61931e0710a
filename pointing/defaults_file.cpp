// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/defaults_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <variant>

#include "platform/plain_file.h"

namespace skarvel {

std::optional<std::string> ReadDefaultsFile(const std::string& name, std::string& problem) {
  auto read = ReadPlainFile(name, kDefaultsMaxBytes);
  if (auto* text = std::get_if<std::string>(&read)) return std::move(*text);
  const FileFailure& failure = std::get<FileFailure>(read);
  switch (failure.what) {
    case FileFailure::What::CannotOpen:
      if (failure.error == ENOENT) {
        std::error_code ec;
        const std::filesystem::path here = std::filesystem::current_path(ec);
        problem = "is not in the current directory (" +
                  (ec ? std::string("unknown") : here.string()) + ")";
      } else {
        problem = "cannot be opened for reading";
      }
      break;
    case FileFailure::What::Directory: problem = "is a directory, not a file"; break;
    // A device or a pipe may never end: only a plain file is read.
    case FileFailure::What::NotPlain: problem = "is a device or a pipe, not a plain file"; break;
    case FileFailure::What::WouldBlock:
      problem = "would keep Skarvel waiting for more to be written, as no plain file does";
      break;
    case FileFailure::What::TooLarge:
      problem = "is larger than 1 MiB, far more than its five records take";
      break;
    case FileFailure::What::NoName:
    case FileFailure::What::NulInName:
    case FileFailure::What::CannotRead: problem = "cannot be read to its end"; break;
  }
  return std::nullopt;
}

}  // namespace skarvel
