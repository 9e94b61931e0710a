// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file so that a crash never leaves half of it: the bytes go
// to a temporary file in the same folder, are flushed to the disk (fsync) and
// the temporary file is renamed into place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

// Writes bytes as the file at path (a bare name is in the current folder).
// With mayReplace, a file already there is replaced, as one step; without it
// an existing file is left alone and the write fails. Gives nullopt when the
// file is in place, else a message that names the file and says why it could
// not be written ("/home/dish/defaults.txt cannot be written: the folder is
// not writable (no permission)"); on failure nothing is changed and no
// temporary file is left.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               bool mayReplace);

}  // namespace skarvel
