// SPDX-License-Identifier: GPL-3.0-or-later
// Format with every pattern the system uses, on any value: a date pattern on
// any serial, a numeric pattern on any number, and a pattern made of the
// input itself. A serial's one-field texts must name an instant within half
// a second of it, the composite patterns must agree with the one-field ones,
// and a numeric pattern must show the value to its places, laid out as the
// pattern says.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"

namespace {

using namespace skarvel;

// The first and the last day of the years 1 to 9999.
constexpr double kFirstSerial = -693593.0;
constexpr double kLastSerial = 2958465.0;

std::string Show(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

bool Digits(std::string_view s) {
  return s.find_first_not_of("0123456789") == std::string_view::npos;
}

void CheckDate(double serial) {
  const std::string at = "serial " + Show(serial);
  if (!SerialInRange(serial)) {
    for (const char* p : {"yyyy", "MM/DD/YY HH:NN:SS", "hh-m-ss"})
      FUZZ_CHECK(Format(serial, p).empty(),
                 at + ", pattern " + p + ": \"" + Format(serial, p) + "\"");
    return;
  }
  const std::string yyyy = Format(serial, "yyyy"), yy = Format(serial, "yy"),
                    y = Format(serial, "y");
  const std::string mm = Format(serial, "mm"), dd = Format(serial, "dd");
  const std::string hh = Format(serial, "hh"), nn = Format(serial, "nn"), ss = Format(serial, "ss");
  const std::string fields =
      yyyy + " " + mm + " " + dd + " " + hh + " " + nn + " " + ss + " day " + y;
  FUZZ_CHECK(yyyy.size() == 4 && Digits(yyyy), at + ": " + fields);
  for (const std::string* two : {&yy, &mm, &dd, &hh, &nn, &ss})
    FUZZ_CHECK(two->size() == 2 && Digits(*two), at + ": " + fields);
  FUZZ_CHECK(!y.empty() && y.size() <= 3 && Digits(y) && y[0] != '0', at + ": " + fields);
  FUZZ_CHECK(yy == yyyy.substr(2), at + ": " + fields + ", yy " + yy);

  const int year = static_cast<int>(Val(yyyy)), month = static_cast<int>(Val(mm));
  const int day = static_cast<int>(Val(dd)), hour = static_cast<int>(Val(hh));
  const int minute = static_cast<int>(Val(nn)), second = static_cast<int>(Val(ss));
  const int dayOfYear = static_cast<int>(Val(y));
  FUZZ_CHECK(year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 &&
                 minute <= 59 && second <= 59 && dayOfYear >= 1 && dayOfYear <= 366,
             at + ": " + fields);
  // The six fields name one instant, the serial to the nearest second; the
  // date is a real one (31 February would run on into March); the day of the
  // year counts from 1 January.
  const double named = MakeSerial(year, month, day, hour, minute, second);
  FUZZ_CHECK(std::fabs(named - serial) <= (0.5 + 1e-3) / 86400, at + ": " + fields);
  FUZZ_CHECK(Format(named, "mm") == mm && Format(named, "dd") == dd, at + ": " + fields);
  FUZZ_CHECK(MakeSerial(year, 1, dayOfYear) == MakeSerial(year, month, day), at + ": " + fields);

  struct Composite {
    const char* pattern;
    std::string shows;
  };
  // clang-format off
  const Composite composites[] = {
      {"MM DD YY/HH NN SS", mm + " " + dd + " " + yy + "/" + hh + " " + nn + " " + ss},
      {"MM/DD/YY HH:NN:SS", mm + "/" + dd + "/" + yy + " " + hh + ":" + nn + ":" + ss},
      {"MM/DD/YY", mm + "/" + dd + "/" + yy},
      {"HH:NN:SS ", hh + ":" + nn + ":" + ss + " "},
      {"hh-nn-ss", hh + "-" + nn + "-" + ss},
      {"hh-mm-ss", hh + "-" + nn + "-" + ss},
      {"hh-m-ss", hh + "-" + std::to_string(minute) + "-" + ss},
      {"mm-dd-yyyy", mm + "-" + dd + "-" + yyyy},
  };
  // clang-format on
  for (const Composite& c : composites) {
    const std::string got = Format(serial, c.pattern);
    FUZZ_CHECK(got == c.shows,
               at + ", pattern \"" + c.pattern + "\": \"" + got + "\", not \"" + c.shows + "\"");
  }
}

// Digits before the point without a leading zero, then the point, then the
// decimals that pattern leaves.
bool Shaped(std::string_view s, std::size_t minPlaces, std::size_t maxPlaces, bool zeroLast) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  const std::size_t point = s.find('.');
  if (point == std::string_view::npos || s.find('.', point + 1) != std::string_view::npos)
    return false;
  const std::string_view whole = s.substr(0, point), places = s.substr(point + 1);
  if (!Digits(whole) || !Digits(places)) return false;
  if (!whole.empty() && whole[0] == '0') return false;
  if (places.size() < minPlaces || places.size() > maxPlaces) return false;
  return zeroLast || places.empty() || places.back() != '0';
}

void CheckNumber(double x) {
  const std::string at = "value " + Show(x);
  if (!std::isfinite(x)) {
    FUZZ_CHECK(Format(x, "#.##0").empty() && Format(x, "#.#").empty(), at);
    return;
  }
  struct Numeric {
    const char* pattern;
    std::size_t minPlaces, maxPlaces;
    bool zeroLast;
    double halfPlace;
  };
  for (const Numeric& n :
       {Numeric{"#.##0", 3, 3, true, 0.0005}, Numeric{"#.#", 0, 1, false, 0.05}}) {
    const std::string got = Format(x, n.pattern);
    const std::string where = at + ", pattern \"" + n.pattern + "\": \"" + got + "\"";
    FUZZ_CHECK(Shaped(got, n.minPlaces, n.maxPlaces, n.zeroLast), where);
    // A minus sign only when the shown number is not zero.
    const double shown = Val(got);
    FUZZ_CHECK(got[0] != '-' || shown != 0, where);
    FUZZ_CHECK(got[0] == '-' || shown == 0 || x > 0, where);
    // Rounded to the places, from the value taken to 15 digits. Above
    // 1.79769313486231E+308 those 15 digits are 1.79769313486232E+308,
    // which is more than any double holds, so the text reads back as an
    // infinity there.
    if (std::isinf(shown) && std::fabs(x) > 1.79769313486231e308) continue;
    FUZZ_CHECK(std::fabs(shown - x) <= n.halfPlace * (1 + 1e-9) + std::fabs(x) * 1e-14, where);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bytes 0 to 7: a double of any bit pattern. Bytes 8 to 15: a place in the
  // years 1 to 9999, where the serials the system meets lie. The rest: a
  // pattern of its own, and a text that Val reads as one more value.
  double raw = 0;
  std::uint64_t place = 0;
  if (size >= 8) std::memcpy(&raw, data, 8);
  if (size >= 16) std::memcpy(&place, data + 8, 8);
  const std::string_view rest =
      size > 16 ? std::string_view(reinterpret_cast<const char*>(data) + 16, size - 16) : "";
  const double serial = kFirstSerial + (kLastSerial + 1 - kFirstSerial) *
                                           (static_cast<double>(place) / 18446744073709551616.0);
  const double read = Val(rest);

  for (double value : {raw, serial, read, std::floor(serial), std::round(serial * 86400) / 86400}) {
    CheckDate(value);
    CheckNumber(value);
    // Any pattern at all: no crash, and no runaway text. A date letter
    // shows at most three digits; a numeric pattern adds at most the 309
    // digits before the point of the largest double.
    const std::string any = Format(value, rest);
    FUZZ_CHECK(any.size() <= 3 * rest.size() + 330, "pattern of " + std::to_string(rest.size()) +
                                                        " characters gives " +
                                                        std::to_string(any.size()));
  }
  return 0;
}
