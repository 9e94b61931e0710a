// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/typed_number.h"

#include "values/field_text.h"
#include "values/quoted.h"

namespace skarvel {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of "[sign]digits,digits", or false.
struct CommaParts {
  std::string_view sign, whole, fraction;
};
bool SplitAtComma(std::string_view text, CommaParts& parts) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  parts.sign = text.substr(0, at);
  const std::size_t wholeFrom = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  parts.whole = text.substr(wholeFrom, at - wholeFrom);
  if (at >= text.size() || text[at] != ',') return false;
  const std::size_t fractionFrom = ++at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  parts.fraction = text.substr(fractionFrom, at - fractionFrom);
  return at == text.size() && !parts.fraction.empty();
}

// Whether the comma could separate thousands: one to three digits, the first
// not 0, then a group of three.
bool MayGroupThousands(const CommaParts& p) {
  return !p.whole.empty() && p.whole.size() <= 3 && p.whole.front() != '0' &&
         p.fraction.size() == 3;
}

}  // namespace

TypedNumber ReadTypedNumber(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return {DirectNumber(text), false};
  CommaParts parts;
  if (!SplitAtComma(Trimmed(text), parts)) return {};
  if (MayGroupThousands(parts)) return {std::nullopt, true};
  return {DirectNumber(std::string(parts.sign) + std::string(parts.whole) + "." +
                       std::string(parts.fraction)),
          false};
}

std::string AmbiguousCommaMessage(std::string_view text) {
  CommaParts parts;
  const std::string_view trimmed = Trimmed(text);
  if (!SplitAtComma(trimmed, parts)) return Quoted(text) + " is not a number";
  // Each reading as the fields write numbers: "1.2", not "1.200".
  const std::string sign(parts.sign);
  const std::string decimal =
      NumText(DirectNumber(sign + std::string(parts.whole) + "." + std::string(parts.fraction))
                  .value_or(0));
  const std::string grouped = NumText(
      DirectNumber(sign + std::string(parts.whole) + std::string(parts.fraction)).value_or(0));
  return Quoted(trimmed) + " may be " + decimal + " or " + grouped + ": type " + decimal + " or " +
         grouped;
}

}  // namespace skarvel
