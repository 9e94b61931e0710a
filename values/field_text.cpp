// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/field_text.h"

#include <array>
#include <charconv>  // std::from_chars, std::to_chars
#include <cmath>     // std::floor, std::nearbyint, std::isfinite
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>  // std::errc

#include "values/decimal_digits.h"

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
  std::int64_t exponent = 0;  // power of ten of the last digit

  // The mantissa digits, the point left out: kept in place while there are
  // few, as in the texts of fields.
  void add(char digit) {
    if (count_ < small_.size()) {
      small_[count_++] = digit;
      return;
    }
    if (large_.empty()) large_.assign(small_.data(), count_);
    large_ += digit;
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  std::string_view digits() const {
    return count_ <= small_.size() ? std::string_view(small_.data(), count_)
                                   : std::string_view(large_);
  }

 private:
  std::array<char, 40> small_;
  std::size_t count_ = 0;
  std::string large_;
};

struct Converted {
  double value;
  bool overflow;  // the magnitude is too large for a double; value is an infinity
};

// The double nearest to a decimal; magnitudes below the smallest double give 0.
Converted ToDouble(const Decimal& d) {
  const std::string_view all = d.digits();
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string_view::npos) return {d.negative ? -0.0 : 0.0, false};
  const std::string_view digits = all.substr(first);

  // The texts fields hold mostly have at most fifteen digits and a small
  // exponent: those convert exactly with one rounding.
  if (digits.size() <= 15) {
    unsigned long long n = 0;
    for (char c : digits) n = n * 10 + static_cast<unsigned>(c - '0');
    if (const std::optional<double> v =
            detail::ExactSmallDecimal(n, static_cast<int>(digits.size()), d.exponent))
      return {d.negative ? -*v : *v, false};
  }

  const double inf = std::numeric_limits<double>::infinity();
  // Power of ten of the leading digit: doubles lie between 10^-324 and 10^308.
  const std::int64_t leading = d.exponent + static_cast<std::int64_t>(digits.size()) - 1;
  double magnitude = 0.0;
  if (leading > 400) {
    magnitude = inf;
  } else if (leading >= -400) {
    std::string text;
    text.reserve(digits.size() + 24);
    text.append(digits);
    text += 'e';
    char exponent[24];
    text.append(exponent, std::to_chars(exponent, exponent + sizeof exponent, d.exponent).ptr);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) magnitude = leading > 0 ? inf : 0.0;
  }
  return {d.negative ? -magnitude : magnitude, magnitude == inf};
}

// The general text of a number rounded to 15 significant digits, as
// std::to_chars writes it in the general format with precision 15, with the
// exponent as fields show it ("1E+20", "1E-07").
std::string GeneralText(bool negative, const detail::Digits15& d) {
  std::size_t last = d.digits.size() - 1;  // the last digit that is not a trailing zero
  while (last > 0 && d.digits[last] == '0') --last;
  const char* digits = d.digits.data();
  const int x = d.exponent;

  // At most a sign, 15 digits, a point, four zeros or an exponent of four.
  char buffer[32];
  char* out = buffer;
  const auto put = [&out](const char* from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) *out++ = from[i];
  };
  if (negative) *out++ = '-';
  if (x < -4 || x >= 15) {
    *out++ = digits[0];
    if (last > 0) {
      *out++ = '.';
      put(digits + 1, last);
    }
    *out++ = 'E';
    *out++ = x < 0 ? '-' : '+';
    const int magnitude = x < 0 ? -x : x;
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, buffer + sizeof buffer, magnitude).ptr;
  } else if (x >= 0) {
    const auto whole = static_cast<std::size_t>(x) + 1;
    put(digits, whole);
    if (last >= whole) {
      *out++ = '.';
      put(digits + whole, last + 1 - whole);
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -x - 1; ++i) *out++ = '0';
    put(digits, last + 1);
  }
  return std::string(buffer, out);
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
      d.add(c);
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++i;
  }
  if (d.empty()) return 0.0;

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
  return ToDouble(d).value;
}

std::string NumText(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";
  if (std::fabs(value) > kLargestText) value = std::copysign(kLargestText, value);
  if (const std::optional<detail::Digits15> d = detail::RoundTo15(std::fabs(value)))
    return GeneralText(value < 0, *d);

  char buffer[32];
  char* end =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 15).ptr;
  const std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
  if (written == "-0") return "0";

  // to_chars writes "1e+20" and "1e-7"; fields show "1E+20" and "1E-07".
  if (const std::size_t e = written.find('e'); e != std::string_view::npos) {
    buffer[e] = 'E';
    char* digits = buffer + e + 2;  // past the exponent's sign
    if (end - digits < 2) {
      *end = *(end - 1);
      *(end - 1) = '0';
      ++end;
    }
  }
  return std::string(buffer, end);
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
      d.add(text[i]);
      if (point) ++decimals;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (d.empty()) return std::nullopt;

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
  const Converted c = ToDouble(d);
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
