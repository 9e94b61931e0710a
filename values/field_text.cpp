#include "values/field_text.h"

#include <charconv>      // std::from_chars, std::to_chars
#include <cmath>         // std::floor, std::nearbyint, std::isfinite
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>  // std::errc
#include <utility>       // std::move

namespace skarvel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Blanks that Val skips wherever they stand.
bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// Blanks allowed around a number given as a whole text.
bool IsEdgeBlank(char c) { return c == ' ' || c == '\t'; }

// Exponents are kept below this while they are read, so that a run of
// thousands of exponent digits cannot overflow; far beyond any double anyway.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// A decimal number taken apart: value = (negative ? -1 : 1) * digits * 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;         // the mantissa digits, the point left out
  std::int64_t exponent = 0;  // power of ten of the last digit
};

struct Converted {
  double value;
  bool overflow;  // the magnitude is too large for a double; value is an infinity
};

// The double nearest to a decimal; magnitudes below the smallest double give 0.
Converted ToDouble(Decimal d) {
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return {d.negative ? -0.0 : 0.0, false};
  d.digits.erase(0, first);
  const double inf = std::numeric_limits<double>::infinity();
  // Power of ten of the leading digit: doubles lie between 10^-324 and 10^308.
  const std::int64_t leading = d.exponent + static_cast<std::int64_t>(d.digits.size()) - 1;
  double magnitude = 0.0;
  if (leading > 400) {
    magnitude = inf;
  } else if (leading >= -400) {
    const std::string text = d.digits + 'e' + std::to_string(d.exponent);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) magnitude = leading > 0 ? inf : 0.0;
  }
  return {d.negative ? -magnitude : magnitude, magnitude == inf};
}

// The largest 15-digit decimal that does not exceed the largest double: a
// larger magnitude rounded to 15 digits would read back as an infinity.
constexpr double kLargestText = 1.79769313486231e308;

}  // namespace

double Val(std::string_view text) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && IsValBlank(text[i])) ++i;
  };

  Decimal d;
  skipBlanks();
  if (i < text.size() && IsSign(text[i])) d.negative = text[i++] == '-';

  bool point = false;
  std::int64_t decimals = 0;
  for (;;) {
    skipBlanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (IsDigit(c)) {
      d.digits += c;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++i;
  }
  if (d.digits.empty()) return 0.0;

  std::int64_t exponent = 0;
  skipBlanks();
  if (i < text.size() && IsExponentLetter(text[i])) {
    ++i;
    skipBlanks();
    bool negativeExponent = false;
    if (i < text.size() && IsSign(text[i])) negativeExponent = text[i++] == '-';
    for (;;) {
      skipBlanks();
      if (i >= text.size() || !IsDigit(text[i])) break;
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  d.exponent = exponent - decimals;
  return ToDouble(std::move(d)).value;
}

std::string NumText(double value) {
  if (!std::isfinite(value)) return "0";
  if (std::fabs(value) > kLargestText) value = std::copysign(kLargestText, value);

  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  if (text == "-0") return "0";

  // to_chars writes "1e+20" and "1e-07"; fields show "1E+20" and "1E-07".
  const std::size_t e = text.find('e');
  if (e != std::string::npos) {
    text[e] = 'E';
    const std::size_t digits = e + 2;  // past the exponent's sign
    if (text.size() - digits < 2) text.insert(digits, "0");
  }
  return text;
}

std::optional<double> DirectNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsEdgeBlank(text[i])) ++i;

  Decimal d;
  if (i < n && IsSign(text[i])) d.negative = text[i++] == '-';

  bool point = false;
  std::int64_t decimals = 0;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      d.digits += text[i];
      if (point) ++decimals;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (d.digits.empty()) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < n && IsExponentLetter(text[i])) {
    ++i;
    bool negativeExponent = false;
    if (i < n && IsSign(text[i])) negativeExponent = text[i++] == '-';
    const std::size_t firstDigit = i;
    for (; i < n && IsDigit(text[i]); ++i)
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
    if (i == firstDigit) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }

  while (i < n && IsEdgeBlank(text[i])) ++i;
  if (i != n) return std::nullopt;

  d.exponent = exponent - decimals;
  const Converted c = ToDouble(std::move(d));
  if (c.overflow) return std::nullopt;
  return c.value;
}

double Int(double x) { return std::floor(x); }

std::optional<std::int32_t> WholeNumber(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  // The program never changes the rounding mode, so this is to nearest, ties to even.
  const double r = std::nearbyint(x);
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::int32_t Mod(std::int32_t dividend, std::int32_t divisor) {
  // Dividing by 0 has no result, and the lowest value divided by -1 overflows;
  // any number divided by -1 leaves no remainder.
  if (divisor == 0 || divisor == -1) return 0;
  return dividend % divisor;
}

std::string Mid(std::string_view text, int start, int count) {
  if (count <= 0) return {};
  const std::size_t begin = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (begin >= text.size()) return {};
  return std::string(text.substr(begin, static_cast<std::size_t>(count)));
}

}  // namespace skarvel
