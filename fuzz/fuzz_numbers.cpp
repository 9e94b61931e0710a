// SPDX-License-Identifier: GPL-3.0-or-later
// Field text conversions on any text: Val, the direct conversion and
// number-to-text, with the round trip every field relies on. A text that
// NumText writes must read back through both conversions as the number
// rounded to 15 significant digits, and writing that number again must give
// the same text. The integer conversions and Mid ride along on numbers
// taken from the same input.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "values/field_text.h"

namespace {

using namespace skarvel;

// The largest magnitude NumText writes: 1.79769313486231E+308, the largest
// 15-digit decimal that does not exceed the largest double.
constexpr double kLargestText = 1.79769313486231e308;

std::string Show(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

// x rounded to 15 significant digits by the C library, an independent
// decimal conversion: printed with 15 digits and read back.
double Rounded15(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", x);
  const double r = std::strtod(buffer, nullptr);
  if (std::isinf(r)) return std::copysign(kLargestText, x);
  return r;
}

// The C library's reading of a text that DirectNumber accepts: blanks
// dropped and a D exponent letter made an E.
double LibraryReading(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    plain += (c == 'D' || c == 'd') ? 'e' : c;
  }
  errno = 0;
  return std::strtod(plain.c_str(), nullptr);
}

void CheckRoundTrip(double x) {
  if (!std::isfinite(x)) return;
  const std::string text = NumText(x);
  const std::string at = "NumText(" + Show(x) + ") = \"" + text + "\"";
  FUZZ_CHECK(!text.empty() && text.size() <= 22, at);
  FUZZ_CHECK(!fuzz::ContainsNoNumberWord(text), at);
  FUZZ_CHECK(text.find_first_not_of("0123456789.-+E") == std::string::npos, at);

  const std::optional<double> direct = DirectNumber(text);
  FUZZ_CHECK(direct.has_value(), at + ": the direct conversion fails");
  const double val = Val(text);
  FUZZ_CHECK(val == *direct,
             at + ": Val gives " + Show(val) + ", the direct conversion " + Show(*direct));
  const double expected = Rounded15(x);
  FUZZ_CHECK(val == expected, at + ": reads back as " + Show(val) + ", not as " + Show(expected));
  // Written again, the number read back gives the same text.
  FUZZ_CHECK(NumText(val) == text, at + ": rewritten as \"" + NumText(val) + "\"");
}

void CheckIntegers(double x, double y) {
  const double floor = Int(x);
  // A whole number not above x, with the next whole number above it.
  if (std::isfinite(x))
    FUZZ_CHECK(floor <= x && std::trunc(floor) == floor && (floor == x || floor + 1 > x),
               "Int(" + Show(x) + ") = " + Show(floor));

  const std::optional<std::int32_t> whole = WholeNumber(x);
  if (whole) {
    FUZZ_CHECK(std::fabs(*whole - x) <= 0.5, "WholeNumber(" + Show(x) + ")");
    // Exact halves go to the even neighbour.
    if (std::fabs(*whole - x) == 0.5) FUZZ_CHECK(*whole % 2 == 0, "WholeNumber(" + Show(x) + ")");
  } else {
    FUZZ_CHECK(!std::isfinite(x) || std::fabs(x) > 2147483647.0,
               "WholeNumber(" + Show(x) + ") gives nothing");
  }

  const std::optional<std::int32_t> divisor = WholeNumber(y);
  if (whole && divisor) {
    const std::int32_t r = Mod(*whole, *divisor);
    const std::string at = "Mod(" + std::to_string(*whole) + ", " + std::to_string(*divisor) +
                           ") = " + std::to_string(r);
    if (*divisor == 0 || *divisor == -1) {
      FUZZ_CHECK(r == 0, at);
    } else {
      FUZZ_CHECK(r == 0 || (r < 0) == (*whole < 0), at);
      FUZZ_CHECK(std::llabs(r) < std::llabs(static_cast<long long>(*divisor)), at);
      FUZZ_CHECK((static_cast<long long>(*whole) - r) % *divisor == 0, at);
    }
  }
}

void CheckMid(std::string_view text, int start, int count) {
  const std::string cut = Mid(text, start, count);
  const std::string at = "Mid(text of " + std::to_string(text.size()) + ", " +
                         std::to_string(start) + ", " + std::to_string(count) + ")";
  if (count <= 0) {
    FUZZ_CHECK(cut.empty(), at);
    return;
  }
  const std::size_t begin = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (begin >= text.size()) {
    FUZZ_CHECK(cut.empty(), at);
    return;
  }
  FUZZ_CHECK(cut.size() <= static_cast<std::size_t>(count), at);
  FUZZ_CHECK(text.substr(begin, cut.size()) == cut, at);
  FUZZ_CHECK(cut.size() == static_cast<std::size_t>(count) || begin + cut.size() == text.size(),
             at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double val = Val(text);
  FUZZ_CHECK(!std::isnan(val), "Val gives a NaN");
  const std::optional<double> direct = DirectNumber(text);
  if (direct) {
    FUZZ_CHECK(std::isfinite(*direct), "the direct conversion gives " + Show(*direct));
    // A text that is one whole number reads the same through both.
    FUZZ_CHECK(val == *direct,
               "Val gives " + Show(val) + ", the direct conversion " + Show(*direct));
    const double library = LibraryReading(text);
    FUZZ_CHECK(*direct == library,
               "the direct conversion gives " + Show(*direct) + ", strtod " + Show(library));
  }
  CheckRoundTrip(val);

  // The first eight bytes as a double reach every bit pattern, the
  // subnormals and the largest magnitudes included.
  double raw = 0;
  if (size >= sizeof raw) {
    std::memcpy(&raw, data, sizeof raw);
    CheckRoundTrip(raw);
  }
  CheckIntegers(val, raw);
  CheckIntegers(raw, val);

  int start = 0, count = 0;
  if (size >= 2) {
    start = static_cast<std::int8_t>(data[0]);
    count = static_cast<std::int8_t>(data[1]);
  }
  CheckMid(text, start, count);
  return 0;
}
