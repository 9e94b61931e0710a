// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from outside made safe for a terminal and visible in a window.
#include "values/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace skarvel {
namespace {

using namespace std::string_view_literals;

struct Case {
  const char* name;
  std::string_view text;
  std::string_view line;     // TerminalUse::Line
  std::string_view csv;      // TerminalUse::CsvField
  std::string_view message;  // TerminalUse::Message
  std::string_view visible;  // WithVisibleMarks
  bool controlBytes;         // HoldsControlBytes
};

// clang-format off
const Case kCases[] = {
    {"plain text and UTF-8 letters stay", "GALAXY 3C \xC3\xA9\xE2\x82\xAC",
     "GALAXY 3C \xC3\xA9\xE2\x82\xAC", "GALAXY 3C \xC3\xA9\xE2\x82\xAC",
     "GALAXY 3C \xC3\xA9\xE2\x82\xAC", "GALAXY 3C \xC3\xA9\xE2\x82\xAC", false},
    {"a NUL byte", "A\0B"sv, "A\\x00B", "A\\x00B", "A\\x00B", "A\xE2\x90\x80" "B", true},
    {"an ESC sequence that clears the screen", "\x1b[2J\x1b]0;pwned\x07",
     "\\x1b[2J\\x1b]0;pwned\\x07", "\\x1b[2J\\x1b]0;pwned\\x07", "\\x1b[2J\\x1b]0;pwned\\x07",
     "\xE2\x90\x9B[2J\xE2\x90\x9B]0;pwned\xE2\x90\x87", true},
    {"BEL and DEL", "\a\x7f", "\\x07\\x7f", "\\x07\\x7f", "\\x07\\x7f",
     "\xE2\x90\x87\xE2\x90\xA1", true},
    {"a backslash, CR and LF as each use wants them", "a\\b\r\nc",
     "a\\\\b\\r\\nc", "a\\b\r\nc", "a\\b\\r\nc", "a\\b\r\nc", true},
    {"the tab is kept", "a\tb", "a\tb", "a\tb", "a\tb", "a\tb", false},
    {"the C1 controls from U+0080 to U+009F, CSI (U+009B) among them",
     "\xC2\x80x\xC2\x85y\xC2\x9B\xC2\x9F",
     "\\u0080x\\u0085y\\u009b\\u009f", "\\u0080x\\u0085y\\u009b\\u009f",
     "\\u0080x\\u0085y\\u009b\\u009f",
     "\xEF\xBF\xBDx\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD", true},
    {"U+001F, the last C0 control, and the blank after it", "\x1f ", "\\x1f ", "\\x1f ",
     "\\x1f ", "\xE2\x90\x9F ", true},
    {"U+00A0 just past the C1 controls stays", "\xC2\xA0", "\xC2\xA0", "\xC2\xA0", "\xC2\xA0",
     "\xC2\xA0", false},
    {"the right-to-left override U+202E", "abc\xE2\x80\xAE" "fed",
     "abc\\u202efed", "abc\\u202efed", "abc\\u202efed", "abc\xEF\xBF\xBD" "fed", false},
    {"every bidirectional control, and its neighbours kept",
     "\xD8\x9C\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xA6"
     "\xE2\x81\xA9\xE2\x81\xAA",
     "\\u061c\xE2\x80\x8D\\u200e\\u200f\\u202a\xE2\x80\xAF\xE2\x81\xA5\\u2066\\u2069\xE2\x81\xAA",
     "\\u061c\xE2\x80\x8D\\u200e\\u200f\\u202a\xE2\x80\xAF\xE2\x81\xA5\\u2066\\u2069\xE2\x81\xAA",
     "\\u061c\xE2\x80\x8D\\u200e\\u200f\\u202a\xE2\x80\xAF\xE2\x81\xA5\\u2066\\u2069\xE2\x81\xAA",
     "\xEF\xBF\xBD\xE2\x80\x8D\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xE2\x80\xAF\xE2\x81\xA5"
     "\xEF\xBF\xBD\xEF\xBF\xBD\xE2\x81\xAA", false},
    {"bytes that are not UTF-8, one escape each", "\xff\xfe" "A\x80\xC3",
     "\\xff\\xfeA\\x80\\xc3", "\\xff\\xfeA\\x80\\xc3", "\\xff\\xfeA\\x80\\xc3",
     "\xEF\xBF\xBD\xEF\xBF\xBD" "A\xEF\xBF\xBD\xEF\xBF\xBD", true},
    {"an overlong ESC (C0 9B) is two bad bytes, not an ESC", "\xC0\x9B",
     "\\xc0\\x9b", "\\xc0\\x9b", "\\xc0\\x9b", "\xEF\xBF\xBD\xEF\xBF\xBD", true},
    {"an overlong three-byte form and a surrogate are refused", "\xE0\x80\xAE\xED\xA0\x80",
     "\\xe0\\x80\\xae\\xed\\xa0\\x80", "\\xe0\\x80\\xae\\xed\\xa0\\x80",
     "\\xe0\\x80\\xae\\xed\\xa0\\x80",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", true},
    {"four-byte characters up to U+10FFFF, not past it", "\xF0\x9F\x9B\xB0\xF4\x8F\xBF\xBF\xF4\x90\x80\x80",
     "\xF0\x9F\x9B\xB0\xF4\x8F\xBF\xBF\\xf4\\x90\\x80\\x80",
     "\xF0\x9F\x9B\xB0\xF4\x8F\xBF\xBF\\xf4\\x90\\x80\\x80",
     "\xF0\x9F\x9B\xB0\xF4\x8F\xBF\xBF\\xf4\\x90\\x80\\x80",
     "\xF0\x9F\x9B\xB0\xF4\x8F\xBF\xBF\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", true},
    {"a character cut short at the end", "ok\xE2\x80", "ok\\xe2\\x80", "ok\\xe2\\x80",
     "ok\\xe2\\x80", "ok\xEF\xBF\xBD\xEF\xBF\xBD", true},
    {"UTF-16 read as bytes", "4\0" "0\0"sv, "4\\x000\\x00", "4\\x000\\x00", "4\\x000\\x00",
     "4\xE2\x90\x80" "0\xE2\x90\x80", true},
    {"an empty text", "", "", "", "", "", false},
};
// clang-format on

TEST(TerminalText, EscapesWhatATerminalObeysAndShowsItInAWindow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeForTerminal(c.text, TerminalUse::Line), c.line);
    EXPECT_EQ(EscapeForTerminal(c.text, TerminalUse::CsvField), c.csv);
    EXPECT_EQ(EscapeForTerminal(c.text, TerminalUse::Message), c.message);
    EXPECT_EQ(WithVisibleMarks(c.text), c.visible);
    EXPECT_EQ(HoldsControlBytes(c.text), c.controlBytes);
  }
}

// Every byte value alone: what the line form gives back holds no control
// byte but the tab, and is the byte itself or its escape.
TEST(TerminalText, NoSingleByteReachesTheTerminalRaw) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string one(1, static_cast<char>(b));
    const std::string line = EscapeForTerminal(one, TerminalUse::Line);
    for (const char ch : line) {
      const auto u = static_cast<unsigned char>(ch);
      EXPECT_TRUE((u >= 0x20 && u < 0x7f) || u == '\t') << line;
    }
    const bool printable = (b >= 0x20 && b < 0x7f) || b == '\t';
    if (printable && b != '\\') {
      EXPECT_EQ(line, one);
    } else if (b != '\\' && b != '\r' && b != '\n') {
      EXPECT_EQ(line.substr(0, 2), "\\x");
    }
  }
}

}  // namespace
}  // namespace skarvel
