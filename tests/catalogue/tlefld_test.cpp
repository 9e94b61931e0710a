// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting the nine element fields out of the selected entry's two lines.
#include "windows/shared/tlefld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/main/state.h"
#include "windows/shared/orbcalc.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

using namespace kivtletk3;

// In the order epoctim, incl, raofnode, ecc, arcofper, meananom, meanmot,
// decayrt, epocrev.
constexpr std::array<ControlRef, 9> kElementFields{epoctim,  incl,    raofnode, ecc,    arcofper,
                                                   meananom, meanmot, decayrt,  epocrev};

// TDRS 3 from the CelesTrak "geo" group of 2026-08-08.
constexpr const char* kTdrs3Line1 =
    "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999";
constexpr const char* kTdrs3Line2 =
    "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919";

struct LinesCase {
  const char* name;
  std::string line1, line2;
  std::array<const char*, 9> fields;
  std::string_view mark = {};  // of every field
};

void Extract(WindowSet& ws, const std::string& line1, const std::string& line2) {
  Selection& v = SelectionOf(ws);
  v.tleln1 = line1;
  v.tleln2 = line2;
  tlefld(ws);
}

// The expected texts are the columns of each line read by hand: the number a
// column spells, without leading blanks or trailing zeros.
TEST(Tlefld, CutsEachFieldFromItsColumns) {
  const LinesCase cases[] = {
      // Columns 53-63 " 1.00271590" and 64-68 "12591": neither takes a digit
      // of the other; columns 34-43 "-.00000300" are negative.
      {"five-digit revolution number, negative derivative",
       kTdrs3Line1,
       kTdrs3Line2,
       {"26220.20391728", "12.563", "340.6492", "0.0037296", "353.482", "7.1831", "1.0027159",
        "-3E-06", "12591"}},
      // TDRS 3's line 2 with the eccentricity digits 0001000.
      {"eccentricity digits with leading zeros",
       kTdrs3Line1,
       "2 19548  12.5630 340.6492 0001000 353.4820   7.1831  1.00271590125919",
       {"26220.20391728", "12.563", "340.6492", "0.0001", "353.482", "7.1831", "1.0027159",
        "-3E-06", "12591"}},
      // No element set: the fields keep their texts (here the first ones, as
      // the start in a folder without files left them) and say why.
      {"both lines empty",
       "",
       "",
       {"epoctim", "incl", "raofnode", "ecc", "arcofper", "meananom", "meanmot", "decayrt",
        "epocrev"},
       kNoElementSet},
      // One line is enough to cut from.
      {"line 2 alone",
       "",
       kTdrs3Line2,
       {"0", "12.563", "340.6492", "0.0037296", "353.482", "7.1831", "1.0027159", "0", "12591"}},
      // Line 1 ends in the epoch's fraction, line 2 inside the eccentricity.
      {"short lines",
       "1 19548U 88091B   26220.2",
       "2 19548  12.5630 340.6492 00372",
       {"26220.2", "12.563", "340.6492", "0.00372", "0", "0", "0", "0", "0"}},
      // Blanks inside a cut are skipped: a day written " 80" runs into the year.
      {"day of the year with blanks for zeros",
       "1 19548U 88091B   95 80.50000000 +.00000300  00000+0  00000+0 0  9999",
       kTdrs3Line2,
       {"9580.5", "12.563", "340.6492", "0.0037296", "353.482", "7.1831", "1.0027159", "3E-06",
        "12591"}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    Extract(h.ws, c.line1, c.line2);
    for (std::size_t i = 0; i < kElementFields.size(); ++i) {
      SCOPED_TRACE(std::string(SpecOf(WindowId::Track).controls[kElementFields[i].index].name));
      EXPECT_EQ(h.ws.text(kElementFields[i]), c.fields[i]);
      EXPECT_EQ(h.ws.peek(kElementFields[i]).problem, c.mark);
    }
    if (!c.mark.empty()) continue;
    // The track window's Change handlers copy four of them into the main window.
    EXPECT_EQ(h.ws.text(kivtle::ept), c.fields[0]);
    EXPECT_EQ(h.ws.text(kivtle::raon), c.fields[2]);
    EXPECT_EQ(h.ws.text(kivtle::aop), c.fields[4]);
    EXPECT_EQ(h.ws.text(kivtle::mnan), c.fields[5]);
  }
}

TEST(Tlefld, ANumberTooLargeKeepsTheFieldsTextAndMarksIt) {
  test::Harness h;
  Extract(h.ws, kTdrs3Line1, kTdrs3Line2);
  // Columns 19-32 spell 1E999, which no double holds.
  Extract(h.ws, "1 19548U 88091B   1E999          -.00000900  00000+0  00000+0 0  9999",
          "2 19548  13.0000 340.6492 0037296 353.4820   7.1831  1.00271590125919");
  EXPECT_EQ(h.ws.text(epoctim), "26220.20391728");
  EXPECT_EQ(h.ws.peek(epoctim).problem, "the element line holds a number too large to use");
  EXPECT_EQ(h.ws.text(kivtle::ept), "26220.20391728");
  // The other eight fields are extracted as usual.
  EXPECT_EQ(h.ws.text(incl), "13");
  EXPECT_EQ(h.ws.text(decayrt), "-9E-06");
  EXPECT_EQ(h.ws.peek(incl).problem, "");
  // The kept text is the last entry's: the derivation does not take it for
  // this one's, and what it computes from the epoch says why.
  orbcalc(h.ws);
  EXPECT_EQ(h.ws.peek(epoctim).problem, "the element line holds a number too large to use");
  EXPECT_EQ(h.ws.peek(lonofnode).problem,
            "cannot be computed: epoch: the element line holds a number too large to use (track "
            "window)");
  EXPECT_EQ(h.ws.peek(period).problem, "");
  // The next good extraction clears the mark.
  Extract(h.ws, kTdrs3Line1, kTdrs3Line2);
  EXPECT_EQ(h.ws.peek(epoctim).problem, "");
  orbcalc(h.ws);
  EXPECT_EQ(h.ws.peek(lonofnode).problem, "");
}

}  // namespace
}  // namespace skarvel
