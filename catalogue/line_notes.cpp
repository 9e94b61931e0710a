// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/line_notes.h"

#include <algorithm>

namespace skarvel {

namespace {

bool Blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string LfCrNote(const std::vector<std::size_t>& empty, std::string_view file) {
  const std::string which = empty.size() == 1
                                ? "line " + std::to_string(empty.front()) + " is an empty line"
                                : std::to_string(empty.size()) + " lines, the first of them line " +
                                      std::to_string(empty.front()) + ", are empty lines";
  return "The element-set file " + std::string(file) + ": " + which +
         " made by LF CR line ends (a line feed, then a carriage return, read as two line ends); "
         "the records are counted with " +
         (empty.size() == 1 ? "it" : "them") + ". Save the file with CR LF, LF or CR line ends.";
}

}  // namespace

std::vector<std::string> LineNotes(const TextLines& file, std::size_t linesPerRecord,
                                   std::string_view quotedName) {
  std::vector<std::string> out;
  if (!file.lfCrEmpty.empty()) out.push_back(LfCrNote(file.lfCrEmpty, quotedName));

  const std::size_t left = linesPerRecord == 0 ? 0 : file.lines.size() % linesPerRecord;
  const std::size_t first = file.lines.size() - left;  // 0-based: where the last record starts
  if (left > 0 && !std::all_of(file.lines.begin() + static_cast<std::ptrdiff_t>(first),
                               file.lines.end(), Blank)) {
    out.push_back("The element-set file " + std::string(quotedName) +
                  ": its last record, from line " + std::to_string(first + 1) + ", has " +
                  std::to_string(left) + " of its " + std::to_string(linesPerRecord) +
                  " lines (a name line and the two lines of an element set) and is not read.");
  }
  return out;
}

}  // namespace skarvel
