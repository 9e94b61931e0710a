// SPDX-License-Identifier: GPL-3.0-or-later
// The site defaults file read whole, as the plain file it must be.
#pragma once

#include <optional>
#include <string>

namespace skarvel {

// Five short records fit in far less; a larger file is not a defaults file.
inline constexpr std::size_t kDefaultsMaxBytes = 1 << 20;

// The whole text of the defaults file of that name (a bare name is looked up
// in the current directory), or nullopt with problem saying why it cannot be
// had, as the rest of a sentence that begins with the file's name: "is not
// in the current directory (/home/dish)".
std::optional<std::string> ReadDefaultsFile(const std::string& name, std::string& problem);

}  // namespace skarvel
