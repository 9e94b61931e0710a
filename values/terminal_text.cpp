// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/terminal_text.h"

#include <cstddef>
#include <cstdio>  // std::snprintf

namespace skarvel {

namespace {

// One character of the text: its code point, or none for a byte that
// begins no well-formed UTF-8 sequence (RFC 3629, section 4), which then
// stands alone.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 1;
  bool valid = false;
};

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1, true};
  // The second byte's range depends on the first (no overlong forms, no
  // surrogates, nothing beyond U+10FFFF); later bytes are 80..BF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t code = 0;
  if (InRange(b0, 0xC2, 0xDF)) {
    length = 2;
    code = b0 & 0x1F;
  } else if (InRange(b0, 0xE0, 0xEF)) {
    length = 3;
    code = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (InRange(b0, 0xF0, 0xF4)) {
    length = 4;
    code = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(i);
    if (at + i >= text.size() || !InRange(b, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) return {};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, length, true};
}

bool IsC0OrDel(char32_t c) { return (c < 0x20 && c != '\t') || c == 0x7F; }
bool IsC1(char32_t c) { return c >= 0x80 && c <= 0x9F; }
// Unicode Standard Annex #9, table 4: the explicit directional formatting
// characters, and the implicit marks ALM, LRM and RLM.
bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::string Hex(const char* format, unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The Unicode Standard, chapter 22.7, Control Pictures: U+2400 + the C0 code,
// and U+2421 for DEL.
constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace

std::string EscapeForTerminal(std::string_view text, TerminalUse use) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    const std::string_view bytes = text.substr(i, d.length);
    i += d.length;
    if (!d.valid) {
      out += Hex("\\x%02x", static_cast<unsigned char>(bytes.front()));
      continue;
    }
    const char32_t c = d.code;
    if (c == '\\') {
      out += use == TerminalUse::Line ? "\\\\" : "\\";
    } else if (c == '\n' && use != TerminalUse::Line) {
      out += '\n';
    } else if (c == '\r' && use == TerminalUse::CsvField) {
      out += '\r';
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (IsC0OrDel(c)) {
      out += Hex("\\x%02x", static_cast<unsigned>(c));
    } else if (IsC1(c) || IsBidiControl(c)) {
      out += Hex("\\u%04x", static_cast<unsigned>(c));
    } else {
      out += bytes;
    }
  }
  return out;
}

std::string WithVisibleMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    const std::string_view bytes = text.substr(i, d.length);
    i += d.length;
    const char32_t c = d.code;
    if (!d.valid || IsC1(c) || IsBidiControl(c)) {
      AppendUtf8(out, kReplacementCharacter);
    } else if (c == '\r' || c == '\n') {
      out += bytes;
    } else if (c == 0x7F) {
      AppendUtf8(out, kDeletePicture);
    } else if (IsC0OrDel(c)) {
      AppendUtf8(out, kControlPictures + c);
    } else {
      out += bytes;
    }
  }
  return out;
}

bool HoldsControlBytes(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (!d.valid || IsC0OrDel(d.code) || IsC1(d.code)) return true;
    i += d.length;
  }
  return false;
}

}  // namespace skarvel
