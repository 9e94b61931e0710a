// SPDX-License-Identifier: GPL-3.0-or-later
// The propagator against Debian's python3-sgp4 2.15 on geosynchronous sets
// inclined 0.5 to 3.05 degrees: the deep-space model's low-inclination
// branches (the lunar and solar node terms dropped below 3 degrees, the
// Lyddane form of the periodics below 0.2 rad) with the 24-hour resonance,
// a year on. The table is made by make_sgp4_low_inclination_reference.py,
// next to this file.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "propagation/sgp4.h"

namespace skarvel {
namespace {

struct Expected {
  double minutes;
  Vec3 positionKm, velocityKmPerS;
};

struct ReferenceSet {
  const char* name;
  const char* line1;
  const char* line2;
  std::vector<Expected> states;
};

const ReferenceSet kReference[] = {
#include "propagation/sgp4_low_inclination_reference.inc"
};

// python3-sgp4 runs Vallado's C++ code, as ours follows it: they agree to
// the rounding of the double arithmetic, a millimetre after a year (as the
// other reference sets of sgp4_reference_test.cpp).
TEST(Sgp4Reference, LowInclinationGeosynchronousSetsAgreeWithPythonSgp4) {
  for (const ReferenceSet& r : kReference) {
    SCOPED_TRACE(r.name);
    const ElementSetParse parsed = ParseElementSet(r.line1, r.line2);
    const auto* set = std::get_if<ElementSet>(&parsed);
    ASSERT_NE(set, nullptr);
    const Sgp4Init init = Sgp4::Init(*set);
    const auto* model = std::get_if<Sgp4>(&init);
    ASSERT_NE(model, nullptr) << std::get<Sgp4Error>(init).message();
    EXPECT_EQ(model->resonance(), Sgp4Resonance::kOneDay);
    for (const Expected& e : r.states) {
      SCOPED_TRACE(testing::Message() << "at " << e.minutes << " min");
      const Sgp4Result result = model->At(e.minutes);
      const auto* state = std::get_if<TemeState>(&result);
      ASSERT_NE(state, nullptr) << std::get<Sgp4Error>(result).message();
      EXPECT_LE(Norm(state->positionKm - e.positionKm), 1e-6);
      EXPECT_LE(Norm(state->velocityKmPerS - e.velocityKmPerS), 1e-8);
    }
  }
}

}  // namespace
}  // namespace skarvel
