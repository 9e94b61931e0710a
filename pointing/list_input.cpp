// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/list_input.h"

#include <string>
#include <utility>  // std::move

#include "values/quoted.h"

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

std::string_view Trim(std::string_view s) {
  s = TrimEnd(s);
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// Reads the field that starts at the cursor (after its leading blanks) up
// to the comma or line end that ends it, which is left unread; false for a
// quote not closed on its line.
bool ReadField(Cursor& in, ListField& field) {
  if (!in.atEnd() && in.peek() == '"') {
    in.step();
    const std::size_t start = in.pos();
    if (!in.toQuote()) return false;
    field.text = std::string(in.slice(start, in.pos()));
    field.quoted = true;
    in.step();  // the closing quote
    const std::size_t after = in.pos();
    in.toSeparator();
    field.dropped = std::string(Trim(in.slice(after, in.pos())));
  } else {
    const std::size_t start = in.pos();
    in.toSeparator();
    field.text = std::string(TrimEnd(in.slice(start, in.pos())));
  }
  return true;
}

// Whether only blanks and line ends are left.
bool OnlyBlanksLeft(std::string_view rest) {
  return rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string Ordinal(std::size_t n) {
  switch (n) {
    case 1: return "first";
    case 2: return "second";
    case 3: return "third";
    default: return "field " + std::to_string(n);
  }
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
    if (!ReadField(in, field)) {
      out.end = ListEnd::UnclosedQuote;
      out.line = field.line;
      return out;
    }
    if (!in.atEnd()) in.step();  // the comma or line end that ends the field
    out.fields.push_back(std::move(field));
  }
  out.end = ListEnd::Complete;
  out.line = in.line();
  return out;
}

ListRead ReadListRecords(std::string_view text, std::size_t records, std::size_t fieldsPerRecord) {
  ListRead out;
  Cursor in(text);
  auto note = [&out](int line, std::string text) { out.notes.push_back({line, std::move(text)}); };
  for (std::size_t record = 0; record < records; ++record) {
    if (OnlyBlanksLeft(in.slice(in.pos(), text.size()))) {
      out.end = ListEnd::EndOfText;
      out.line = in.line();
      return out;
    }
    const int line = in.line();
    std::size_t got = 0;
    bool afterComma = false;  // a comma was passed: a field, perhaps empty, follows
    for (;;) {
      in.skipBlanks();
      const bool lineEnds = in.atEnd() || IsLineEnd(in.peek());
      if (lineEnds && !afterComma) break;
      if (got == fieldsPerRecord) {
        // More than the record holds: a comma in a text that is not quoted.
        const std::size_t start = in.pos();
        while (!in.atEnd() && !IsLineEnd(in.peek())) in.step();
        const std::string_view rest = Trim(in.slice(start, in.pos()));
        if (!rest.empty())
          note(line, "it holds more than " + std::to_string(fieldsPerRecord) +
                         " fields, and what follows the " + Ordinal(fieldsPerRecord) + ", " +
                         Quoted(rest) +
                         ", is not read (a text that holds a comma must be in double quotes)");
        break;
      }
      ListField field;
      field.line = line;
      if (!lineEnds && !ReadField(in, field)) {
        out.end = ListEnd::UnclosedQuote;
        out.line = line;
        out.fields.resize(record * fieldsPerRecord);
        return out;
      }
      if (field.dropped.starts_with('"')) {
        note(line, "the double quote after " + Quoted(field.text) +
                       " ends that text and is not read as a double quote in it (a quoted text "
                       "ends at its second double quote); the rest up to the comma is not read");
      } else if (!field.dropped.empty()) {
        note(line, "the text " + Quoted(field.dropped) + " after the closing double quote of " +
                       Quoted(field.text) + " is not read");
      }
      out.fields.push_back(std::move(field));
      ++got;
      afterComma = !in.atEnd() && in.peek() == ',';
      if (afterComma) in.step();
    }
    if (!in.atEnd()) in.step();  // the line end
    if (got < fieldsPerRecord) {
      if (got == 0) {
        note(line, "it is empty; it is read as a record of its own, with every field empty");
      } else if (got == 1 && fieldsPerRecord == 2) {
        note(line, Quoted(out.fields.back().text) +
                       " stands without a comma and a remark after it; it is read as a record "
                       "of its own, without a remark");
      } else {
        note(line, "it holds " + std::to_string(got) + " of the " +
                       std::to_string(fieldsPerRecord) +
                       " fields of a record; it is read as a record of its own, the others "
                       "empty");
      }
      for (; got < fieldsPerRecord; ++got) {
        ListField missing;
        missing.line = line;
        missing.missing = true;
        out.fields.push_back(std::move(missing));
      }
    }
  }
  out.end = ListEnd::Complete;
  out.line = in.line();
  return out;
}

}  // namespace skarvel
