// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from outside (element-set names, remarks, file names) as a terminal
// or a window may show them: a terminal obeys control characters (ESC starts
// a command sequence, BEL rings, CR returns to the start of the line) and the
// Unicode bidirectional controls reorder what follows them on screen (the
// "Trojan Source" attack, CVE-2021-42574), so a crafted file could drive the
// user's terminal or make one text look like another.
//
// The characters meant here are the C0 controls but the tab (U+0000 to
// U+001F), DEL (U+007F), the C1 controls (U+0080 to U+009F), the
// bidirectional marks, embeddings, overrides and isolates (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069, Unicode Standard Annex #9,
// table 4), and the bytes of a text that are not UTF-8 (RFC 3629). The tab
// is left alone: it only moves along its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skarvel {

// Where an escaped text goes, which decides what a line end and a backslash
// become there.
enum class TerminalUse : std::uint8_t {
  // One line of printed output: a backslash, CR and LF too are written
  // \\, \r and \n, so that every escape reads back unambiguously.
  Line,
  // A field of comma-separated values: CR and LF stay as they are (RFC 4180
  // quoting holds them), and so does a backslash.
  CsvField,
  // A message for the user: LF stays (a message may run over lines), and a
  // backslash stays; CR is written \r.
  Message,
};

// The text with each of the characters above written as an escape: a C0
// control or DEL as \xNN ("\x1b", "\x00", "\x7f"), a C1 control or a
// bidirectional control as \uNNNN ("\u0085", "\u202e"), a byte that is not
// part of a UTF-8 character as \xNN ("\xff"). Hexadecimal digits are small
// letters. Every other character is kept as it is.
std::string EscapeForTerminal(std::string_view text, TerminalUse use);

// The text with each of the characters above made visible for a window: a
// C0 control as its control picture (U+2400 to U+241F: NUL shows as U+2400,
// ESC as U+241B), DEL as U+2421, and a C1 control, a bidirectional control or
// a byte that is not UTF-8 as the replacement character U+FFFD, which
// every font has. The tab, CR and LF are kept: a window lays them out as
// white space and line breaks. The result is UTF-8.
std::string WithVisibleMarks(std::string_view text);

// Whether the text holds a control character other than the tab (C0, DEL or
// C1), or a byte that is not UTF-8: the signs of a binary file or of a UTF-16
// file read as bytes.
bool HoldsControlBytes(std::string_view text);

}  // namespace skarvel
