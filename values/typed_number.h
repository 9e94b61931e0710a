// SPDX-License-Identifier: GPL-3.0-or-later
// A number as a person types it into an input field: the whole text as one
// decimal number (DirectNumber), or the same with a decimal comma, as much of
// Europe writes it ("1,2" for 1.2), where the comma cannot mean anything
// else. A comma that may as well group thousands ("1,200": 1.2 or 1200?) is
// not guessed at; the reading says so, for a message that asks which.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skarvel {

struct TypedNumber {
  std::optional<double> value;  // nullopt: not a number
  // The text is a number with a comma that may be a decimal comma or a
  // thousands separator (value is then nullopt).
  bool ambiguousComma = false;
};

// The text read as a number. With no comma it is DirectNumber's reading
// (blanks around it allowed, an exponent allowed). A comma is read as the
// decimal point when the text is an optional sign, digits, one comma and
// digits, blanks around it allowed, with no point and no exponent, and the
// comma cannot be a thousands separator: "1,2", "12,50", "-0,75", ",5",
// "0,500" and "1234,567" are 1.2, 12.5, -0.75, 0.5, 0.5 and 1234.567. It
// could be one where one to three digits, the first not 0, stand before it
// and exactly three after it: "1,200", "12,345" and "-100,000" are ambiguous.
// Everything else with a comma is not a number: "1,", "1,2,3", "1.000,5",
// "1,5e3", "1 ,2".
TypedNumber ReadTypedNumber(std::string_view text);

// The message for an ambiguous text: "\"1,200\" may be 1.2 or 1200: type
// 1.2 or 1200".
std::string AmbiguousCommaMessage(std::string_view text);

}  // namespace skarvel
