// SPDX-License-Identifier: GPL-3.0-or-later
// The marking rule of model/marks.h on the program's windows and the tests'
// own: how a cause is named, how it passes down a chain of results, and
// when the marks go.
#include "model/marks.h"

#include <gtest/gtest.h>

#include <string>

#include "model/field_io.h"
#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/tiny/tiny.h"

namespace skarvel {
namespace {

using namespace kivtletk3;

TEST(MarkingRule, ACauseIsTheFieldsProblemNamedWithTheFieldAndItsWindow) {
  test::Harness h;
  const struct {
    const char* problem;
    const char* cause;
  } cases[] = {
      {"must be above 0", "cannot be computed: mean motion must be above 0 (track window)"},
      {"not a number", "cannot be computed: mean motion is not a number (track window)"},
      {"day 366 does not exist in 1999",
       "cannot be computed: mean motion: day 366 does not exist in 1999 (track window)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    h.ws.markProblem(meanmot, c.problem);
    EXPECT_EQ(CauseFrom(h.ws, meanmot), c.cause);
  }
  h.ws.clearProblem(meanmot);
  EXPECT_EQ(CauseFrom(h.ws, meanmot), "");
}

TEST(MarkingRule, AWindowOrFieldWithoutANameGoesByItsLayoutName) {
  test::ScratchDir dir;
  VirtualClock clock(MakeSerial(2026, 8, 8, 21, 0, 0));
  WindowSet ws(tiny::Registry(), clock);
  ws.start();
  ws.markProblem(tiny::Count, kNotANumber);
  EXPECT_EQ(CauseFrom(ws, tiny::Count), "cannot be computed: Count is not a number (tiny)");
}

TEST(MarkingRule, TheFirstCausePassesDownAChainUnchanged) {
  test::Harness h;
  h.ws.setText(period, "1436");
  h.ws.setText(asemmajax, "42164");
  h.ws.markProblem(meanmot, "must be above 0");
  h.ws.markProblem(ecc, "must be from 0 to below 1");

  EXPECT_TRUE(Blocked(h.ws, period, {meanmot}));
  EXPECT_TRUE(Blocked(h.ws, asemmajax, {period}));
  // The first marked field named gives the cause.
  EXPECT_TRUE(Blocked(h.ws, bsemminax, {asemmajax, ecc}));
  const std::string cause = "cannot be computed: mean motion must be above 0 (track window)";
  for (ControlRef c : {period, asemmajax, bsemminax}) EXPECT_EQ(h.ws.peek(c).problem, cause);
  EXPECT_TRUE(Blocked(h.ws, bsemminax, {ecc, asemmajax}));
  EXPECT_EQ(h.ws.peek(bsemminax).problem,
            "cannot be computed: eccentricity must be from 0 to below 1 (track window)");
  // Across windows, too; the texts stay.
  EXPECT_TRUE(Blocked(h.ws, kivtle::orbht, {asemmajax}));
  EXPECT_EQ(h.ws.peek(kivtle::orbht).problem, cause);
  EXPECT_EQ(h.ws.peek(period).text, "1436");
  EXPECT_EQ(h.ws.peek(asemmajax).text, "42164");

  // The cause gone, each result's mark goes when its computation runs again;
  // a mark of the result's own stays until the result is stored.
  h.ws.clearProblem(meanmot);
  EXPECT_FALSE(Blocked(h.ws, period, {meanmot}));
  EXPECT_EQ(h.ws.peek(period).problem, "");
  h.ws.markProblem(htoe, "outside the whole-number range");
  EXPECT_FALSE(Blocked(h.ws, htoe, {period}));
  EXPECT_EQ(h.ws.peek(htoe).problem, "outside the whole-number range");
}

TEST(MarkingRule, ACauseOutsideTheTextStaysUntilTheTextChanges) {
  test::Harness h;
  h.ws.setText(meanmot, "1.0027");
  MarkCause(h.ws, meanmot, "no element set: choose a file with FILE OPEN");
  // Readers leave it: the text is not what the field should hold.
  EXPECT_EQ(ReadNumber(h.ws, meanmot), std::nullopt);
  EXPECT_EQ(h.ws.peek(meanmot).problem, "no element set: choose a file with FILE OPEN");
  EXPECT_TRUE(Blocked(h.ws, period, {meanmot}));
  EXPECT_EQ(h.ws.peek(period).problem, "no element set: choose a file with FILE OPEN");
  // A new text is what the field holds now.
  h.ws.userEdit(meanmot, "1.0028");
  EXPECT_EQ(h.ws.peek(meanmot).problem, "");
  EXPECT_EQ(ReadNumber(h.ws, meanmot), 1.0028);
  // A mark of the field's own text stays when the text changes.
  h.ws.markProblem(meanmot, kNotANumber);
  h.ws.userEdit(meanmot, "1.0029");
  EXPECT_EQ(h.ws.peek(meanmot).problem, kNotANumber);
}

}  // namespace
}  // namespace skarvel
