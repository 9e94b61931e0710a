// SPDX-License-Identifier: GPL-3.0-or-later
// List input: the fields of a text file read one after another, the way the
// site defaults file is read.
//
//  - Commas and line ends (CR LF, LF or a lone CR) both separate fields; what
//    counts is the order of the fields, not the lines they stand on, so a
//    line with a field too few takes its missing field from the next line.
//  - Blanks (space, tab) before a field are skipped. An unquoted field runs
//    to the next comma or line end and loses the blanks at its end.
//  - A field that begins with a double quote runs to the next double quote,
//    commas included; the quotes are not part of the text, and anything
//    between the closing quote and the next separator is dropped. The quote
//    must close on the line it opens on: each record stands on a line of its
//    own, so a quote still open at a line end would take the next records
//    into one text and shift every field after it.
//  - A comma or line end always ends one field, so "4," followed by a line
//    end is the field 4 and an empty field; a field needs the text to go on
//    after its leading blanks, so a text that stops right after a comma has
//    no field there.
//  - A UTF-8 byte-order mark at the very start is skipped.
//
// Only the reading is done here: whether a field is a number is the
// caller's business.
//
// ReadListRecords reads the same fields line by line, a record a line, as the
// defaults file is meant to be written: a line with a field too few is still
// one record (the fields it lacks are empty and marked missing), so that no
// value is ever taken from the next record, and what a line holds beyond its
// record is not read. Each of these is noted with its line. A double quote
// cannot stand inside a quoted text in this form, so `"EST""X"` reads as
// EST, and the dropped `"X"` is kept and noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skarvel {

struct ListField {
  std::string text;  // without the quotes of a quoted field
  bool quoted = false;
  int line = 0;  // the 1-based line the field begins on
  // ReadListRecords: the field is not on its record's line at all, and is empty.
  bool missing = false;
  // What stood between the closing quote of a quoted field and the next
  // comma or line end, and was not read (blanks around it left out).
  std::string dropped;
};

// Something of a line that a record could not hold, as the rest of a
// sentence that begins "line N: ".
struct ListNote {
  int line = 0;
  std::string text;
};

enum class ListEnd : std::uint8_t {
  Complete,       // every field asked for was read
  EndOfText,      // the text ends before the next field
  UnclosedQuote,  // a field opens a double quote that is not closed on its line
};

struct ListRead {
  std::vector<ListField> fields;  // in order; as many as asked for when Complete
  ListEnd end = ListEnd::Complete;
  int line = 0;  // where reading stopped: the last line, or the unclosed quote's line
  std::vector<ListNote> notes;  // ReadListRecords only, in the order of the lines
};

// Reads up to count fields from the start of text. Reading stops at the
// first field that cannot be read, so fields holds every field before it.
ListRead ReadList(std::string_view text, std::size_t count);

// Reads up to `records` records of fieldsPerRecord fields each, one a line,
// into fields: record r (from 0) is fields[r * fieldsPerRecord] on. A line
// with fewer fields gives empty fields marked missing for the rest, and a
// note; what a line holds past its record's fields is not read, and noted;
// so is text dropped after a closing quote. Lines of blanks at the end of
// the text hold no record: reading ends (EndOfText) there, and at a quote
// not closed on its line (UnclosedQuote), with every whole record before it.
ListRead ReadListRecords(std::string_view text, std::size_t records, std::size_t fieldsPerRecord);

}  // namespace skarvel
