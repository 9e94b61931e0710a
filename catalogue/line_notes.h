// SPDX-License-Identifier: GPL-3.0-or-later
// What a read of the element-set file tells the user about its lines beyond
// the records it stores: empty lines that LF CR line ends make, and a last
// record that lacks some of its lines. Neither changes what is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/line_reader.h"

namespace skarvel {

// The notes for the lines of the file shown as quotedName, read in records
// of linesPerRecord lines, in this order:
//  - when LF CR line ends made empty lines: the first of them, how many, and
//    that the records are counted with them;
//  - when the lines do not fill the last record, and its lines are not all
//    blank: the line it starts on and how many of its lines there are.
// Trailing blank lines alone make no note: they are no record.
std::vector<std::string> LineNotes(const TextLines& file, std::size_t linesPerRecord,
                                   std::string_view quotedName);

}  // namespace skarvel
