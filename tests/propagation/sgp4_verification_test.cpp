// SPDX-License-Identifier: GPL-3.0-or-later
// The propagator against the standard verification set of Vallado et al.
// (2006): every element set of SGP4-VER.TLE at every time of its run, against
// tcppver.out (both in data/, see its README), and the runs that must end in
// an error at the time they must.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/element_set.h"
#include "propagation/sgp4.h"

namespace skarvel {
namespace {

const std::string kData = SKARVEL_PROPAGATION_DATA;

// One run of SGP4-VER.TLE: the element set and, from column 70 on of its
// second line, the start, stop and step in minutes.
struct VerificationRun {
  ElementSet set;
  double start = 0, stop = 0, step = 0;
  int occurrence = 1;  // 2 for the second run of the same satellite
};

std::vector<VerificationRun> ReadRuns() {
  std::ifstream in(kData + "/SGP4-VER.TLE");
  std::vector<VerificationRun> runs;
  std::string line, first;
  while (std::getline(in, line)) {
    if (line.starts_with('#') || line.empty()) continue;
    if (line.starts_with("1 ")) {
      first = line;
      continue;
    }
    VerificationRun run;
    const ElementSetParse parsed = ParseElementSet(first, line.substr(0, 69));
    if (const auto* errors = std::get_if<std::vector<FieldError>>(&parsed)) {
      ADD_FAILURE() << "cannot read " << first << "\n" << line << "\n" << errors->front().message;
      continue;
    }
    run.set = std::get<ElementSet>(parsed);
    std::istringstream tail(line.substr(69));
    tail >> run.start >> run.stop >> run.step;
    for (const VerificationRun& r : runs)
      if (r.set.catalogueNumber == run.set.catalogueNumber) ++run.occurrence;
    runs.push_back(run);
  }
  return runs;
}

struct Row {
  double minutes;
  Vec3 r, v;
};
struct Block {
  int catalogue = 0;
  std::vector<Row> rows;
};

std::vector<Block> ReadExpected() {
  std::ifstream in(kData + "/tcppver.out");
  std::vector<Block> blocks;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    if (line.find("xx") != std::string::npos) {
      blocks.emplace_back();
      fields >> blocks.back().catalogue;
      continue;
    }
    Row row{};
    if (fields >> row.minutes >> row.r.x >> row.r.y >> row.r.z >> row.v.x >> row.v.y >> row.v.z)
      blocks.back().rows.push_back(row);
  }
  return blocks;
}

// The times of a run as the verification program steps them: the epoch,
// then from the start by the step, the last one clipped to the stop.
std::vector<double> Times(const VerificationRun& run) {
  std::vector<double> times{0.0};
  double t = run.start;
  if (std::fabs(t) > 1e-8) t -= run.step;
  while (t < run.stop) {
    t += run.step;
    if (t > run.stop) t = run.stop;
    times.push_back(t);
  }
  return times;
}

// The runs that end in an error, and when. A time of 0 is a refusal at
// initialisation.
struct Failure {
  int catalogue;
  int occurrence;
  Sgp4Fault fault;
  double minutes;
};
// clang-format off
const Failure kFailures[] = {
    {22312, 1, Sgp4Fault::kMeanEccentricity, 494.2028672},
    {28350, 1, Sgp4Fault::kMeanEccentricity, 1560.0},
    {33334, 1, Sgp4Fault::kPerturbedEccentricity, 0.0},
    {33333, 1, Sgp4Fault::kSemiLatusRectum, 25.0},
    {28872, 1, Sgp4Fault::kDecayed, 55.0},
    {29141, 1, Sgp4Fault::kDecayed, 440.0},
    {20413, 2, Sgp4Fault::kDecayed, 1844345.0},
};
// clang-format on

std::optional<Failure> FailureOf(const VerificationRun& run) {
  for (const Failure& f : kFailures)
    if (f.catalogue == run.set.catalogueNumber && f.occurrence == run.occurrence) return f;
  return std::nullopt;
}

constexpr double kPositionToleranceKm = 1e-6;
constexpr double kVelocityToleranceKmPerS = 1e-8;
// The second run of 20413 is 3.5 years from its epoch.
constexpr double kLongRunPositionToleranceKm = 1e-4;

struct Worst {
  double value = 0;
  int catalogue = 0;
  double minutes = 0;
  void Note(double d, int c, double t) {
    if (d > value) *this = Worst{d, c, t};
  }
};

TEST(Sgp4Verification, EveryRunOfTheStandardSetMatchesItsExpectedOutput) {
  const std::vector<VerificationRun> runs = ReadRuns();
  const std::vector<Block> blocks = ReadExpected();
  ASSERT_EQ(runs.size(), 33u);
  ASSERT_EQ(blocks.size(), runs.size());

  Worst position, velocity, longRunPosition, longRunVelocity;
  std::size_t failuresSeen = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const VerificationRun& run = runs[i];
    const Block& block = blocks[i];
    const int id = run.set.catalogueNumber;
    SCOPED_TRACE(testing::Message() << "element set " << id << ", run " << run.occurrence);
    ASSERT_EQ(block.catalogue, id);
    const std::optional<Failure> failure = FailureOf(run);
    const bool longRun = id == 20413 && run.occurrence == 2;

    const Sgp4Init init = Sgp4::Init(run.set);
    if (failure && failure->minutes == 0.0) {
      const auto* refused = std::get_if<Sgp4Error>(&init);
      ASSERT_NE(refused, nullptr) << "initialised, but it must be refused";
      EXPECT_EQ(refused->fault, failure->fault) << refused->message();
      EXPECT_EQ(refused->minutesSinceEpoch, 0.0);
      ++failuresSeen;
      continue;
    }
    const auto* model = std::get_if<Sgp4>(&init);
    ASSERT_NE(model, nullptr) << std::get<Sgp4Error>(init).message();
    Sgp4Cursor cursor(*model);

    std::size_t row = 0;
    bool failed = false;
    for (double t : Times(run)) {
      SCOPED_TRACE(testing::Message() << "at " << t << " min");
      const Sgp4Result result = model->At(t);
      // The cursor, stepping through the run in order, gives the same bits.
      const Sgp4Result stepped = cursor.At(t);
      ASSERT_EQ(result.index(), stepped.index());
      if (failure && t >= failure->minutes - 1e-9) {
        const auto* error = std::get_if<Sgp4Error>(&result);
        ASSERT_NE(error, nullptr) << "propagated, but it must fail here";
        EXPECT_EQ(error->fault, failure->fault) << error->message();
        EXPECT_EQ(error->minutesSinceEpoch, t);
        EXPECT_EQ(std::get<Sgp4Error>(stepped).fault, error->fault);
        ++failuresSeen;
        failed = true;
        break;
      }
      const auto* state = std::get_if<TemeState>(&result);
      ASSERT_NE(state, nullptr) << std::get<Sgp4Error>(result).message();
      const TemeState& again = std::get<TemeState>(stepped);
      EXPECT_TRUE(state->positionKm == again.positionKm &&
                  state->velocityKmPerS == again.velocityKmPerS);

      ASSERT_LT(row, block.rows.size()) << "tcppver.out has no line for this time";
      const Row& expected = block.rows[row++];
      ASSERT_NEAR(expected.minutes, t, 1e-7);
      const double dr = Norm(state->positionKm - expected.r);
      const double dv = Norm(state->velocityKmPerS - expected.v);
      EXPECT_LE(dr, longRun ? kLongRunPositionToleranceKm : kPositionToleranceKm);
      EXPECT_LE(dv, kVelocityToleranceKmPerS);
      (longRun ? longRunPosition : position).Note(dr, id, t);
      (longRun ? longRunVelocity : velocity).Note(dv, id, t);
    }
    EXPECT_EQ(failed, failure.has_value()) << "the run ended without its error";
    EXPECT_EQ(row, block.rows.size()) << "lines of tcppver.out were not compared";
  }
  EXPECT_EQ(failuresSeen, std::size(kFailures));

  std::printf(
      "worst position difference %.3g km (%d at %.8g min), velocity %.3g km/s (%d at %.8g min);\n"
      "second run of 20413: position %.3g km (at %.8g min), velocity %.3g km/s (at %.8g min)\n",
      position.value, position.catalogue, position.minutes, velocity.value, velocity.catalogue,
      velocity.minutes, longRunPosition.value, longRunPosition.minutes, longRunVelocity.value,
      longRunVelocity.minutes);
}

}  // namespace
}  // namespace skarvel
