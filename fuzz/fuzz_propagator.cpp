// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set reader and the SGP4/SDP4 propagator on any input. Byte 0
// picks the form of the rest:
//   0: two element-set lines (up to the first two line feeds), then times;
//   1: the mean elements as eight raw doubles, then times;
//   2: the mean elements as eight 32-bit fractions of their ranges (the
//      orbits the model is for, from LEO to beyond the Moon), then times.
// Each time is a tag byte and then a raw double (any bits: NaN, infinities,
// huge) or, after a tag of 0xFF, a 32-bit fraction of plus or minus 10 years. Checked: the reader
// gives an element set or errors with messages; initialisation gives a model
// or an error with a message; every time gives a finite state or an error
// whose message shows no "nan" or "inf"; and the cursor, asked the same
// times in the input's order, gives the same bits as Sgp4::At.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "fuzz/fuzz_support.h"
#include "propagation/sgp4.h"

namespace {

using namespace skarvel;

constexpr std::size_t kMaxTimes = 12;
constexpr double kTenYearsMinutes = 10 * 365.25 * 1440;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool Has(std::size_t n) const { return static_cast<std::size_t>(end_ - p_) >= n; }
  std::uint8_t Byte() { return *p_++; }
  double Double() {
    double x;
    std::memcpy(&x, p_, sizeof x);
    p_ += sizeof x;
    return x;
  }
  // A fraction from 0 to below 1.
  double Fraction() {
    std::uint32_t u;
    std::memcpy(&u, p_, sizeof u);
    p_ += sizeof u;
    return u / 4294967296.0;
  }
  std::string_view Line() {
    const std::uint8_t* nl = static_cast<const std::uint8_t*>(std::memchr(p_, '\n', end_ - p_));
    const std::uint8_t* stop = nl ? nl : end_;
    std::string_view line(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(stop - p_));
    p_ = nl ? nl + 1 : end_;
    return line;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

void CheckMessage(const std::string& m, const char* what) {
  FUZZ_CHECK(!m.empty(), std::string("an empty message for ") + what);
  FUZZ_CHECK(!fuzz::ContainsNoNumberWord(m), m);
}

bool SameBits(const Sgp4Result& a, const Sgp4Result& b) {
  if (a.index() != b.index()) return false;
  if (const auto* sa = std::get_if<TemeState>(&a)) {
    const TemeState& sb = std::get<TemeState>(b);
    return std::memcmp(&sa->positionKm, &sb.positionKm, sizeof(Vec3)) == 0 &&
           std::memcmp(&sa->velocityKmPerS, &sb.velocityKmPerS, sizeof(Vec3)) == 0;
  }
  const Sgp4Error& ea = std::get<Sgp4Error>(a);
  const Sgp4Error& eb = std::get<Sgp4Error>(b);
  return ea.fault == eb.fault && std::memcmp(&ea.value, &eb.value, sizeof(double)) == 0;
}

void Propagate(const Sgp4& model, Bytes& in) {
  Sgp4Cursor cursor(model);
  for (std::size_t i = 0; i < kMaxTimes; ++i) {
    if (!in.Has(1)) break;
    const bool fraction = in.Byte() == 0xFF;
    if (!in.Has(fraction ? 4 : 8)) break;
    const double t = fraction ? (2 * in.Fraction() - 1) * kTenYearsMinutes : in.Double();
    const Sgp4Result r = model.At(t);
    if (const auto* s = std::get_if<TemeState>(&r)) {
      for (double x : {s->positionKm.x, s->positionKm.y, s->positionKm.z, s->velocityKmPerS.x,
                       s->velocityKmPerS.y, s->velocityKmPerS.z})
        FUZZ_CHECK(std::isfinite(x), "a state that is not finite at t = " + std::to_string(t));
    } else {
      const Sgp4Error& e = std::get<Sgp4Error>(r);
      FUZZ_CHECK(std::isfinite(e.minutesSinceEpoch) && std::isfinite(e.value),
                 "an error with a number that is not finite");
      CheckMessage(e.message(), "a propagation error");
    }
    FUZZ_CHECK(SameBits(cursor.At(t), r),
               "the cursor differs from Sgp4::At at t = " + std::to_string(t));
  }
}

void Run(const Sgp4Init& init, Bytes& in) {
  if (const auto* e = std::get_if<Sgp4Error>(&init)) {
    FUZZ_CHECK(e->minutesSinceEpoch == 0, "a refusal at initialisation not at the epoch");
    CheckMessage(e->message(), "a refusal");
    return;
  }
  Propagate(std::get<Sgp4>(init), in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  Bytes in(data, size);
  const std::uint8_t form = in.Byte() % 3;
  if (form == 0) {
    const std::string_view line1 = in.Line();
    const std::string_view line2 = in.Line();
    const ElementSetParse parsed = ParseElementSet(line1, line2);
    if (const auto* errors = std::get_if<std::vector<FieldError>>(&parsed)) {
      FUZZ_CHECK(!errors->empty(), "a failed read without an error");
      for (const FieldError& e : *errors) {
        FUZZ_CHECK(e.message.starts_with("line " + std::to_string(e.line) + ", "), e.message);
        FUZZ_CHECK(e.firstColumn >= 1 && e.firstColumn <= e.lastColumn, e.message);
      }
      return 0;
    }
    const ElementSet& set = std::get<ElementSet>(parsed);
    for (const std::string& w : set.warnings) FUZZ_CHECK(w.starts_with("line "), w);
    for (const LineChecksum& c : set.checksums)
      FUZZ_CHECK(c.computed >= 0 && c.computed <= 9 && c.stated >= -1 && c.stated <= 9,
                 "a checksum out of range");
    FUZZ_CHECK(std::isfinite(set.epoch.jd1) && std::isfinite(set.epoch.jd2) && set.epoch.jd2 >= 0 &&
                   set.epoch.jd2 < 1,
               "an epoch that is not a two-part Julian date");
    Run(Sgp4::Init(set), in);
    return 0;
  }

  Sgp4Elements el;
  el.epoch = UtcInstant::FromCalendar(2026, 8, 8);
  if (form == 1) {
    if (!in.Has(8 * 8)) return -1;
    el.epoch = el.epoch.plusDays(std::fmod(in.Double(), 40000.0));
    el.bstarPerEarthRadius = in.Double();
    el.inclinationRad = in.Double();
    el.raanRad = in.Double();
    el.eccentricity = in.Double();
    el.argumentOfPerigeeRad = in.Double();
    el.meanAnomalyRad = in.Double();
    el.meanMotionRadPerMin = in.Double();
  } else {
    if (!in.Has(8 * 4)) return -1;
    constexpr double pi = std::numbers::pi;
    el.epoch = el.epoch.plusDays(in.Fraction() * 36500 - 18250);
    el.bstarPerEarthRadius = (2 * in.Fraction() - 1) * 0.01;
    el.inclinationRad = in.Fraction() * pi;
    el.raanRad = in.Fraction() * 2 * pi;
    el.eccentricity = in.Fraction();
    el.argumentOfPerigeeRad = in.Fraction() * 2 * pi;
    el.meanAnomalyRad = in.Fraction() * 2 * pi;
    // 0.05 to 17 revolutions a day.
    el.meanMotionRadPerMin = (0.05 + in.Fraction() * 16.95) * 2 * pi / 1440;
  }
  Run(Sgp4::Init(el), in);
  return 0;
}
