// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated values as RFC 4180 writes a field: the one writer of the
// driver's csv command and of the track files the program saves.
#pragma once

#include <string>
#include <string_view>

namespace skarvel {

// text as one field: in double quotes, each double quote doubled, when it
// holds a comma, a double quote, a carriage return or a line feed; as it is
// otherwise.
std::string CsvField(std::string_view text);

}  // namespace skarvel
