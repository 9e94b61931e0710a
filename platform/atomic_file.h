// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that a crash never leaves half of it: the data goes to a
// temporary file in the same folder, is flushed to the disk (fsync), and the
// temporary file is then renamed into place. An existing file is replaced
// only when the caller says it may be (the user was asked).
#pragma once

#include <string>
#include <string_view>

namespace skarvel {

enum class Overwrite : bool { Refuse, Allow };

// Writes data to path. Returns an empty text on success, otherwise what went
// wrong, naming the file and the reason: "cannot write /x/track.csv: it
// already exists, and it is not overwritten". On failure the file at path is
// as it was, and no temporary file is left behind.
std::string WriteFileAtomically(const std::string& path, std::string_view data,
                                Overwrite overwrite);

}  // namespace skarvel
