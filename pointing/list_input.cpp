// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/list_input.h"

#include <utility>  // std::move

namespace skarvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Walks the text once, keeping count of the lines passed.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  int line() const { return line_; }
  std::size_t pos() const { return pos_; }
  std::string_view slice(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }

  void skipBlanks() {
    while (!atEnd() && IsBlank(peek())) ++pos_;
  }

  // Steps over one character; a line end (CR LF taken as one) counts a line.
  void step() {
    const char c = text_[pos_++];
    if (c == '\r' && !atEnd() && peek() == '\n') ++pos_;
    if (IsLineEnd(c)) ++line_;
  }

  // Moves to the next comma, line end or the end of the text.
  void toSeparator() {
    while (!atEnd() && peek() != ',' && !IsLineEnd(peek())) ++pos_;
  }

  // Moves to the next double quote on this line; false when the line or
  // the text ends first.
  bool toQuote() {
    while (!atEnd() && peek() != '"' && !IsLineEnd(peek())) ++pos_;
    return !atEnd() && peek() == '"';
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

ListRead ReadList(std::string_view text, std::size_t count) {
  ListRead out;
  Cursor in(text);
  while (out.fields.size() < count) {
    in.skipBlanks();
    if (in.atEnd()) {
      out.end = ListEnd::EndOfText;
      out.line = in.line();
      return out;
    }
    ListField field;
    field.line = in.line();
    if (in.peek() == '"') {
      in.step();
      const std::size_t start = in.pos();
      if (!in.toQuote()) {
        out.end = ListEnd::UnclosedQuote;
        out.line = field.line;
        return out;
      }
      field.text = std::string(in.slice(start, in.pos()));
      field.quoted = true;
      in.step();  // the closing quote
      in.toSeparator();
    } else {
      const std::size_t start = in.pos();
      in.toSeparator();
      field.text = std::string(TrimEnd(in.slice(start, in.pos())));
    }
    if (!in.atEnd()) in.step();  // the comma or line end that ends the field
    out.fields.push_back(std::move(field));
  }
  out.end = ListEnd::Complete;
  out.line = in.line();
  return out;
}

}  // namespace skarvel
