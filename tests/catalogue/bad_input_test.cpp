// SPDX-License-Identifier: GPL-3.0-or-later
// Element-set files that users and their downloads throw at the catalogue,
// beyond the ones the reader's own tests take: a file of 100,000 lines, and
// letters where the element columns hold digits. Each must leave the
// catalogue as the line grouping makes it, and every field a number, a
// marked field, or the text it had.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/aim_mark.h"
#include "support/harness.h"
#include "support/no_number_word.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

// TDRS 3 from the CelesTrak "geo" group of 2026-08-08, the element set the
// reader's tests use.
constexpr std::string_view kLine1 =
    "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999";
constexpr std::string_view kLine2 =
    "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919";

// Every control of the three windows, with its text and its problem mark.
struct Seen {
  std::string name, text, problem;
};
std::vector<Seen> Everything(const WindowSet& ws) {
  std::vector<Seen> out;
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
    for (std::size_t i = 0; i < SpecOf(w).controls.size(); ++i) {
      const ControlRef c{w, static_cast<std::uint16_t>(i)};
      out.push_back({ControlName(c), ws.peek(c).text, ws.peek(c).problem});
    }
  return out;
}

// The pointing results: their label, then a number as its pattern lays it out.
void ExpectResultsAreNumbers(const WindowSet& ws) {
  const struct {
    ControlRef field;
    std::string_view label;
  } results[] = {{kivtle::azim, "AZIM = "},        {kivtle::elev, "ELEV = "},
                 {kivtle::decadj, "DECL ADJ =  "}, {kivtle::kivlon, "Longitude="},
                 {kivtle::drift, "DRIFT = "},      {kivtle::orbht, "Orbital Height ="}};
  for (const auto& r : results) {
    const std::string& text = ws.peek(r.field).text;
    ASSERT_TRUE(text.starts_with(r.label)) << ControlName(r.field) << " = " << text;
    // The number runs up to the next blank or the unit.
    std::string number = text.substr(r.label.size());
    number = number.substr(0, number.find_first_not_of("-.0123456789"));
    EXPECT_TRUE(DirectNumber(number).has_value()) << ControlName(r.field) << " = " << text;
  }
  EXPECT_TRUE(DirectNumber(ws.peek(kivtle::Text2).text).has_value()) << ws.peek(kivtle::Text2).text;
}

struct LinesCase {
  const char* name;
  std::string_view end;
};

TEST(CatalogueBadInput, AHundredThousandLinesFillTheCatalogueAndTheRestIsOnlyCounted) {
  // 33,333 records and a line over: 299 are stored, and of the 99,103 lines
  // after the 897th nothing is kept: they are only counted, for the note that
  // says how many sets the file holds. Among them stand a line of 100,000
  // characters and NUL bytes; were they kept, the long line would be reported
  // as cut.
  for (const LinesCase& c :
       {LinesCase{"CR LF", "\r\n"}, LinesCase{"LF", "\n"}, LinesCase{"bare CR", "\r"}}) {
    SCOPED_TRACE(c.name);
    std::string file;
    int lines = 0;
    for (int record = 1; lines + 3 <= 100'000; ++record, lines += 3) {
      file += "SAT " + std::to_string(record);
      file += c.end;
      if (record == 5000) {
        file += std::string(100'000, '1');
      } else if (record == 6000) {
        file += std::string("1\0\0\0", 4);
      } else {
        file += kLine1;
      }
      file += c.end;
      file += kLine2;
      file += c.end;
    }
    file += "SAT 33334";
    file += c.end;
    ++lines;
    ASSERT_EQ(lines, 100'000);

    test::Harness h;
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    h.dir.write("tvro.tle", file);
    h.ws.start();
    const Catalogue& v = CatalogueOf(h.ws);
    for (int n : {1, 2, 150, 299}) {
      SCOPED_TRACE(n);
      EXPECT_EQ(v.satlist[n - 1].name, "SAT " + std::to_string(n));
      EXPECT_EQ(v.satlist[n - 1].line1, kLine1);
      EXPECT_EQ(v.satlist[n - 1].line2, kLine2);
    }
    EXPECT_EQ(h.ws.text(kivtle::Text24),
              "SAT 1\r\n" + std::string(kLine1) + "\r\n" + std::string(kLine2));
    EXPECT_EQ(h.log.messages,
              std::vector<std::string>{"The element-set file \"tvro.tle\": the file holds 33333 "
                                       "element sets; the first 299 are read."});

    // The bar reaches the last entry, and no entry beyond it exists.
    h.ws.userScroll(kivtle::VScroll1, 299);
    EXPECT_EQ(SelectionOf(h.ws).satidx, 299);
    EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("SAT 299\r\n"));
    h.wait(2);
    ExpectResultsAreNumbers(h.ws);
  }
}

// One element column holding letters where its digits belong, in the
// otherwise good TDRS 3 lines.
struct LettersCase {
  const char* name;
  std::string line1, line2;
  // The element fields that differ from TDRS 3's, with what they show: Val
  // reads the column up to its first letter, and a column that begins with
  // one reads as 0.
  std::vector<std::pair<ControlRef, std::string>> fields;
  // The fields the derivation marks, with the mark; none otherwise.
  std::vector<std::pair<ControlRef, std::string>> marks;
  // The mark of every result computed from a marked field, and one of the
  // main window's results that carries it.
  std::string cause = {};
  ControlRef shows = {};
};

std::string With(std::string_view line, int column, std::string_view text) {
  std::string out(line);
  out.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return out;
}

const std::vector<std::pair<ControlRef, std::string>> kTdrs3Fields = {
    {kivtletk3::epoctim, "26220.20391728"}, {kivtletk3::incl, "12.563"},
    {kivtletk3::raofnode, "340.6492"},      {kivtletk3::ecc, "0.0037296"},
    {kivtletk3::arcofper, "353.482"},       {kivtletk3::meananom, "7.1831"},
    {kivtletk3::meanmot, "1.0027159"},      {kivtletk3::decayrt, "-3E-06"},
    {kivtletk3::epocrev, "12591"}};

TEST(CatalogueBadInput, LettersInTheElementColumnsReadAsTheNumberBeforeThem) {
  const std::string l1(kLine1), l2(kLine2);
  // clang-format off
  const LettersCase cases[] = {
      {"the epoch with the letter O for zeros",
       With(l1, 19, "2622O.2O391728"),
       l2,
       {{kivtletk3::epoctim, "2622"}},
       {{kivtletk3::epoctim, "day 622 does not exist in 2002"}},
       "cannot be computed: epoch: day 622 does not exist in 2002 (track window)",
       kivtle::azim},
      {"an epoch of letters",
       With(l1, 19, "ABCDEFGHIJKLMN"),
       l2,
       {{kivtletk3::epoctim, "0"}},
       {{kivtletk3::epoctim, "day 0 does not exist in 2000"}},
       "cannot be computed: epoch: day 0 does not exist in 2000 (track window)",
       kivtle::Text1},
      {"the inclination with an S for a 5",
       l1,
       With(l2, 9, " 12.S630"),
       {{kivtletk3::incl, "12"}},
       {}},
      {"the eccentricity with O for zeros",
       l1,
       With(l2, 27, "OO37296"),
       {{kivtletk3::ecc, "0"}},
       {}},
      {"the first derivative with O for zeros",
       With(l1, 34, "-.OOOOO3OO"),
       l2,
       {{kivtletk3::decayrt, "0"}},
       {}},
      {"the revolution number with an S for a 5",
       l1,
       With(l2, 64, "12S91"),
       {{kivtletk3::epocrev, "12"}},
       {}},
      {"the mean motion with an I for the 1",
       l1,
       With(l2, 53, " I.00271590"),
       {{kivtletk3::meanmot, "0"}},
       {{kivtletk3::meanmot, "must be above 0"}},
       "cannot be computed: mean motion must be above 0 (track window)",
       kivtle::drift},
      {"line 2 all letters after the satellite number",
       l1,
       "2 19548  " + std::string(60, 'X'),
       {{kivtletk3::incl, "0"},
        {kivtletk3::raofnode, "0"},
        {kivtletk3::ecc, "0"},
        {kivtletk3::arcofper, "0"},
        {kivtletk3::meananom, "0"},
        {kivtletk3::meanmot, "0"},
        {kivtletk3::epocrev, "0"}},
       {{kivtletk3::meanmot, "must be above 0"}},
       "cannot be computed: mean motion must be above 0 (track window)",
       kivtle::orbht},
  };
  // clang-format on
  for (const LettersCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0));
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    h.dir.write("tvro.tle", "GOOD\r\n" + l1 + "\r\n" + l2 + "\r\nLETTERS\r\n" + c.line1 + "\r\n" +
                                c.line2 + "\r\n");
    h.ws.start();
    h.wait(2);
    // The entry is browsed to like any other: its line 1 begins with "1".
    h.ws.userScroll(kivtle::VScroll1, 2);
    ASSERT_EQ(SelectionOf(h.ws).satidx, 2);
    EXPECT_EQ(CatalogueOf(h.ws).satlist[1].line2, c.line2);  // kept as read
    h.wait(2);

    for (auto [field, text] : kTdrs3Fields) {
      for (const auto& [f, t] : c.fields)
        if (f == field) text = t;
      EXPECT_EQ(h.ws.peek(field).text, text) << ControlName(field);
    }
    // The bad field carries its own mark; a field computed from it keeps its
    // text and carries the cause; every other field is unmarked.
    int derived = 0;
    for (const Seen& s : Everything(h.ws)) {
      if (s.name == "KIVTLE.Text24") continue;  // the element set as read
      EXPECT_FALSE(test::HoldsNoNumberWord(s.text)) << s.name << " = " << s.text;
      std::string mark;
      for (const auto& [f, m] : c.marks)
        if (ControlName(f) == s.name) mark = m;
      if (!mark.empty() || test::WithoutAimMark(s.problem).empty()) {
        EXPECT_EQ(test::WithoutAimMark(s.problem), mark) << s.name;
      } else {
        EXPECT_EQ(s.problem, c.cause) << s.name;
        ++derived;
      }
    }
    EXPECT_EQ(derived > 0, !c.cause.empty());
    if (!c.cause.empty()) {
      EXPECT_EQ(h.ws.peek(c.shows).problem, c.cause);
    }
    ExpectResultsAreNumbers(h.ws);
    EXPECT_EQ(h.log.messages, std::vector<std::string>{});

    // Back to the good entry, every mark goes with the next derivation.
    h.ws.userScroll(kivtle::VScroll1, 1);
    h.wait(2);
    for (const Seen& s : Everything(h.ws)) EXPECT_EQ(test::WithoutAimMark(s.problem), "") << s.name;
    EXPECT_EQ(h.ws.peek(kivtletk3::meanmot).text, "1.0027159");
  }
}

}  // namespace
}  // namespace skarvel
