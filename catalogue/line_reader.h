// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a text file as lines, one buffer at a time: any line end ends a
// line, and reading stops after a given number of lines, so that a huge file
// is never read further than the caller needs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plain_file.h"

namespace skarvel {

struct TextLines {
  std::vector<std::string> lines;      // each without its line end
  std::vector<std::size_t> cut;        // 1-based numbers of the lines cut to the kept length
  std::vector<std::size_t> lfCrEmpty;  // 1-based numbers of the empty lines LF CR ends made
  std::optional<std::string> failure;  // why the file could not be read ("no such file")
};

// Reads at most maxLines lines from file. A line is every character up to a
// carriage return, a line feed, or a carriage return followed by a line feed;
// the last line may lack its end, and an end at the very end of the file
// starts no further line ("a\nb\n" is two lines, "a\n\n" is "a" and an empty
// line). A line feed followed by a carriage return (LF CR, the two bytes of
// a CR LF the wrong way round) is two line ends with an empty line between
// them; such empty lines are noted in lfCrEmpty. Every other byte, NUL
// included, is text. A line keeps at most
// keepChars characters; the rest of it is passed over. A read error gives
// the failure and no lines.
TextLines ReadLines(std::FILE* file, std::size_t maxLines, std::size_t keepChars);

// The same for the plain file of that name (platform/plain_file.h), a bare
// name being looked up in the current directory; a directory, a device or a
// pipe is refused, and so is a file whose reading would wait.
TextLines ReadLinesOf(const std::string& name, std::size_t maxLines, std::size_t keepChars);

// The same for bytes already in memory (an answer fetched from a server).
TextLines SplitLines(std::string_view bytes, std::size_t maxLines, std::size_t keepChars);

// How many lines the bytes hold, by the line ends of ReadLines.
std::size_t CountLines(std::string_view bytes);

// How many lines the plain file of that name holds, by the line ends of
// ReadLines, counted without keeping any; nullopt when it cannot be read.
std::optional<std::size_t> CountLinesOf(const std::string& name);

// Why a plain file could not be read, as a short phrase for a message.
std::string FailureReason(const FileFailure& failure);

// A short phrase for an errno value of opening or reading a file, for a
// message that says why the file could not be read: "no such file".
std::string ReadFailureReason(int error);

}  // namespace skarvel
