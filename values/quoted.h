// SPDX-License-Identifier: GPL-3.0-or-later
// A piece of the user's input as a message shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skarvel {

// The text in double quotes, with control characters written as \r, \n, \t
// or \xNN, cut after max characters with "..." so that a message stays short
// whatever a file or a script holds.
std::string Quoted(std::string_view text, std::size_t max = 40);

}  // namespace skarvel
