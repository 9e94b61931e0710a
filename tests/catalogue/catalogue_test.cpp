// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue on the real windows: reading the element-set file at
// start-up and from the file chooser, browsing it with VScroll1, and the
// inputs that cannot be read.
#include "windows/main/catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/registry/registry.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

using namespace std::string_literals;

const std::string kFixtures = std::string(SKARVEL_FIXTURES) + "/catalogue/";

constexpr std::array<ControlRef, 9> kElementFields{
    kivtletk3::epoctim, kivtletk3::incl,     kivtletk3::raofnode,
    kivtletk3::ecc,     kivtletk3::arcofper, kivtletk3::meananom,
    kivtletk3::meanmot, kivtletk3::decayrt,  kivtletk3::epocrev};
constexpr std::array<ControlRef, 13> kElementAndCopyFields{
    kivtletk3::epoctim,  kivtletk3::incl,     kivtletk3::raofnode, kivtletk3::ecc,
    kivtletk3::arcofper, kivtletk3::meananom, kivtletk3::meanmot,  kivtletk3::decayrt,
    kivtletk3::epocrev,  kivtle::ept,         kivtle::aop,         kivtle::mnan,
    kivtle::raon};

// TDRS 3 from the CelesTrak "geo" group of 2026-08-08.
constexpr std::string_view kLine1 =
    "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999";
constexpr std::string_view kLine2 =
    "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919";

// count records named "SAT 1", "SAT 2", ..., each with TDRS 3's lines.
std::string Records(int count, std::string_view end = "\r\n") {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    out += "SAT " + std::to_string(i);
    out += end;
    out += kLine1;
    out += end;
    out += kLine2;
    out += end;
  }
  return out;
}

// Two records, the first with its element lines the wrong way round: the
// browser rejects entry 1, and entry 2 is an element set.
const std::string kSwappedFirst = "SWAPPED\n" + std::string(kLine2) + "\n" + std::string(kLine1) +
                                  "\nSAT 2\n" + std::string(kLine1) + "\n" + std::string(kLine2) +
                                  "\n";

// count element sets without name lines, each TDRS 3's lines.
std::string TwoLine(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += std::string(kLine1) + "\n" + std::string(kLine2) + "\n";
  return out;
}

// The message of a file in which no record is an element set.
std::string Refused(std::string_view name) {
  return "The element-set file \"" + std::string(name) +
         "\" is not read: none of its records is an element set (a name line, then a line "
         "starting with 1 and a line starting with 2); the catalogue stays as it was.";
}

// The messages of the catalogue's read; others (the defaults file's) are
// not this code's.
std::vector<std::string> CatalogueMessages(const test::Harness& h) {
  std::vector<std::string> out;
  for (const std::string& m : h.log.messages)
    if (m.starts_with("Cannot read the element-set file") || m.starts_with("The element-set file"))
      out.push_back(m);
  return out;
}

const CatalogueEntry& Entry(test::Harness& h, int n) { return CatalogueOf(h.ws).satlist[n - 1]; }

// How many entries from 1 on hold something, checking that all after them
// are empty.
int Filled(test::Harness& h) {
  int filled = 0;
  for (int n = 1; n <= kCatalogueSize; ++n) {
    const CatalogueEntry& e = Entry(h, n);
    const bool empty = e.name.empty() && e.line1.empty() && e.line2.empty();
    if (!empty) {
      EXPECT_EQ(filled, n - 1) << "entry " << n << " follows an empty entry";
      filled = n;
    }
  }
  return filled;
}

std::string Shown(const CatalogueEntry& e) { return e.name + "\r\n" + e.line1 + "\r\n" + e.line2; }

void Browse(test::Harness& h, int to) { h.ws.userScroll(kivtle::VScroll1, to); }

void ReadFile(test::Harness& h, std::string_view name) {
  h.ws.setText(kivtle::Text3, name);
  readtle(h.ws);
}

struct FileCase {
  const char* name;
  std::string bytes;
  int stored;                  // records stored, entries 1 to stored
  const char* lastNameStart;   // the name line of entry `stored` begins so
  const char* lastLine1Start;  // and its line 1
  std::vector<std::string> messages = {};
};

// The note for a last record of `lines` lines from line `from`.
std::string Incomplete(int from, int lines) {
  return "The element-set file \"tvro.tle\": its last record, from line " + std::to_string(from) +
         ", has " + std::to_string(lines) +
         " of its 3 lines (a name line and the two lines of an element set) and is not read.";
}

std::string IncompleteIn(std::string_view file, int from, int lines) {
  std::string note = Incomplete(from, lines);
  return note.replace(note.find("tvro.tle"), 8, file);
}

std::string FixtureBytes(const std::string& file) {
  std::ifstream in(kFixtures + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Catalogue, StartUpReadsTheFileAndSelectsEntry1) {
  std::string cr = FixtureBytes("geo10.tle");
  std::erase(cr, '\n');  // the same ten records with bare carriage returns
  std::string lfNoEnd = FixtureBytes("leo3.tle");
  lfNoEnd.pop_back();  // no line end after the last line
  const FileCase cases[] = {
      {"ten records, CR LF", FixtureBytes("geo10.tle"), 10, "INMARSAT 3-F1", "1 23839U"},
      {"ten records, bare CR", cr, 10, "INMARSAT 3-F1", "1 23839U"},
      {"three records, LF, no end after the last line", lfNoEnd, 3, "CSS (TIANHE)", "1 48274U"},
      {"seven lines: the last name line is dropped",
       FixtureBytes("seven.tle"),
       2,
       "POISK",
       "1 36086U",
       {Incomplete(7, 1)}},
      {"an empty line after the last record is a dropped name line",
       FixtureBytes("trailing_empty.tle"), 2, "POISK", "1 36086U"},
      {"a record whose line 1 is the last line is dropped",
       Records(3) + "SAT 4\r\n" + std::string(kLine1),
       3,
       "SAT 3",
       "1 19548U",
       {Incomplete(10, 2)}},
      {"897 lines fill the catalogue", Records(299), 299, "SAT 299", "1 19548U"},
      {"more records: the first 299 are kept, and the user is told",
       Records(310, "\n"),
       299,
       "SAT 299",
       "1 19548U",
       {"The element-set file \"tvro.tle\": the file holds 310 element sets; the first 299 are "
        "read."}},
      {"two-line records: 299 kept of 310",
       TwoLine(310),
       299,
       "19548",
       "1 19548U",
       {"The element-set file \"tvro.tle\": the file holds 310 element sets; the first 299 are "
        "read."}},
      {"element sets without name lines are read in pairs, named by their number",
       FixtureBytes("bare.tle"), 6, "22076", "1 22076U 92052  A 92243.21389878"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    h.dir.write("tvro.tle", c.bytes);
    h.ws.start();
    EXPECT_EQ(Filled(h), c.stored);
    EXPECT_TRUE(Entry(h, c.stored).name.starts_with(c.lastNameStart)) << Entry(h, c.stored).name;
    EXPECT_TRUE(Entry(h, c.stored).line1.starts_with(c.lastLine1Start)) << Entry(h, c.stored).line1;
    const Selection& v = SelectionOf(h.ws);
    EXPECT_EQ(v.satnam, Entry(h, 1).name);
    EXPECT_EQ(v.tleln1, Entry(h, 1).line1);
    EXPECT_EQ(v.tleln2, Entry(h, 1).line2);
    EXPECT_EQ(h.ws.text(kivtle::Text24), Shown(Entry(h, 1)));
    EXPECT_EQ(v.satidx, 1);
    EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
    EXPECT_TRUE(h.ws.loaded(WindowId::Track));
    EXPECT_EQ(CatalogueMessages(h), c.messages);
  }
}

TEST(Catalogue, Entry1IsExtractedAtStartUp) {
  test::Harness h;
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.ws.start();
  EXPECT_EQ(h.ws.text(kivtle::Text24),
            "TDRS 3                  \r\n"
            "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999\r\n"
            "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919");
  // The columns of TDRS 3's lines as numbers; four are copied into the main window.
  const std::array<const char*, 13> expected{
      "26220.20391728", "12.563", "340.6492",       "0.0037296", "353.482", "7.1831",  "1.0027159",
      "-3E-06",         "12591",  "26220.20391728", "353.482",   "7.1831",  "340.6492"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(h.ws.text(kElementAndCopyFields[i]), expected[i]) << "field " << i;
}

TEST(Catalogue, ElementSetsWithoutNameLinesAreReadInPairs) {
  test::Harness h;
  h.dir.copy(kFixtures + "bare.tle", "tvro.tle");
  h.ws.start();
  // The file's first two lines are a line 1 and a line 2 whose checksums
  // agree: each pair is one entry, named by its catalogue number.
  EXPECT_EQ(Filled(h), 6);
  EXPECT_EQ(h.ws.text(kivtle::Text24),
            "22076\r\n"
            "1 22076U 92052  A 92238.06805350  .00000009 +00000-0 +00000-4 0  9999\r\n"
            "2 22076 066.0797 224.2935 0003086 359.0164 001.0847 12.82723417001813");
  // The columns of those two lines, read by hand.
  const std::array<const char*, 9> expected{"92238.0680535", "66.0797",  "224.2935",
                                            "0.0003086",     "359.0164", "1.0847",
                                            "12.82723417",   "9E-08",    "181"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(h.ws.text(kElementAndCopyFields[i]), expected[i]) << "field " << i;
  // Every entry is one the browser takes.
  for (int n = 2; n <= 6; ++n) {
    SCOPED_TRACE(n);
    Browse(h, n);
    EXPECT_EQ(SelectionOf(h.ws).satidx, n);
    EXPECT_EQ(Entry(h, n).name, "22076");
  }
  EXPECT_EQ(CatalogueMessages(h), std::vector<std::string>{});
}

// A file of three-line records whose name line happens to look like a line 1
// is no two-line file unless the next line is a checked line 2.
TEST(Catalogue, ANameLineThatLooksLikeALine1KeepsTheThreeLineForm) {
  test::Harness h;
  h.dir.write("tvro.tle",
              std::string(kLine1) + "\n" + std::string(kLine1) + "\n" + std::string(kLine2) + "\n");
  h.ws.start();
  EXPECT_EQ(Filled(h), 1);
  EXPECT_EQ(Entry(h, 1).name, kLine1);
  EXPECT_EQ(Entry(h, 1).line2, kLine2);
}

TEST(Catalogue, AnEmptyFileEmptiesTheCatalogueAndMarksWhatCameFromIt) {
  test::Harness h;
  h.dir.copy(kFixtures + "empty.tle", "tvro.tle");
  h.ws.start();
  EXPECT_EQ(Filled(h), 0);
  EXPECT_EQ(h.ws.text(kivtle::Text24), "\r\n\r\n");
  EXPECT_EQ(h.ws.peek(kivtle::Text24).problem, kNoElementSet);
  // Nothing was cut into the element fields: they keep their first texts,
  // and so do their copies in the main window.
  for (ControlRef f : kElementAndCopyFields)
    EXPECT_EQ(h.ws.text(f), SpecOf(f.window).controls[f.index].text);
  for (ControlRef f : kElementFields) EXPECT_EQ(h.ws.peek(f).problem, kNoElementSet);
  EXPECT_EQ(CatalogueMessages(h),
            std::vector<std::string>{"The element-set file \"tvro.tle\" holds no complete element "
                                     "set; the catalogue is now empty."});

  // The same after a file with records: nothing of it stays browsable, and
  // the fields it filled keep their texts, marked.
  h.dir.copy(kFixtures + "geo10.tle", "geo.tle");
  ReadFile(h, "geo.tle");
  EXPECT_EQ(Filled(h), 10);
  EXPECT_EQ(h.ws.peek(kivtle::Text24).problem, "");
  for (ControlRef f : kElementFields) EXPECT_EQ(h.ws.peek(f).problem, "");
  ReadFile(h, "tvro.tle");
  EXPECT_EQ(Filled(h), 0);
  EXPECT_EQ(h.ws.text(kivtletk3::epoctim), "26220.20391728");
  for (ControlRef f : kElementFields) EXPECT_EQ(h.ws.peek(f).problem, kNoElementSet);
  Browse(h, 5);
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  EXPECT_EQ(h.ws.text(kivtle::Text24), "\r\n\r\n");
  EXPECT_EQ(h.ws.peek(kivtle::Text24).problem, kNoElementSet);
}

TEST(Catalogue, AShorterFileEmptiesTheEntriesItDoesNotFill) {
  test::Harness h;
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.dir.copy(kFixtures + "leo3.tle", "leo3.tle");
  h.ws.start();
  Browse(h, 7);
  ASSERT_EQ(SelectionOf(h.ws).satidx, 7);
  ReadFile(h, "leo3.tle");
  EXPECT_EQ(Filled(h), 3);
  EXPECT_TRUE(Entry(h, 3).name.starts_with("CSS (TIANHE)"));
  // Entry 4 held a satellite of the ten-record file; it is gone, so the
  // browser does not take it.
  Browse(h, 4);
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("ISS (ZARYA)"));
  EXPECT_EQ(h.ws.text(kivtletk3::epoctim), "26204.8304911");
}

TEST(Catalogue, AReadPutsTheBrowserAtEntry1) {
  test::Harness h;
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.dir.copy(kFixtures + "leo3.tle", "leo3.tle");
  h.dir.write("swapped.tle", kSwappedFirst);
  h.ws.start();
  Browse(h, 7);
  ReadFile(h, "leo3.tle");
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 1);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("ISS (ZARYA)"));
  // One step down tries entry 2 of the new file.
  Browse(h, 2);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("POISK"));

  // Entry 1 of the swapped file is one the browser rejects; the read still
  // selects it, and the bar stays with it rather than going back to 2.
  ReadFile(h, "swapped.tle");
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 1);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("SWAPPED\r\n2 19548"));
  EXPECT_EQ(SelectionOf(h.ws).tleln1, kLine2);
}

// The read moves the browser's bar back to entry 1 itself; the browser's
// handler stays out of it, so the results are not recomputed half-way (from
// the new entry's elements and the track window's orbit of the old one):
// they follow at the next tick, from both anew.
TEST(Catalogue, AReadDoesNotRunTheBrowser) {
  test::Harness h;
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.dir.copy(kFixtures + "leo3.tle", "leo3.tle");
  h.ws.start();
  h.wait(1.5);
  Browse(h, 7);
  const ControlRef results[] = {kivtle::Text4, kivtle::leqx,   kivtle::Text1, kivtle::kivinc,
                                kivtle::orbht, kivtle::kivlon, kivtle::drift, kivtle::Text2,
                                kivtle::azim,  kivtle::elev,   kivtle::decadj};
  std::vector<std::string> before;
  for (ControlRef c : results) before.push_back(h.ws.text(c));
  ReadFile(h, "leo3.tle");
  ASSERT_TRUE(h.ws.text(kivtle::Text24).starts_with("ISS (ZARYA)"));
  for (std::size_t i = 0; i < std::size(results); ++i) {
    SCOPED_TRACE(ControlName(results[i]));
    EXPECT_EQ(h.ws.text(results[i]), before[i]);
  }
  h.wait(1);
  EXPECT_EQ(h.ws.text(kivtle::kivinc), "INCLINATION=" + h.ws.text(kivtletk3::incl));
  EXPECT_NE(h.ws.text(kivtle::kivinc), before[3]);
}

TEST(Catalogue, ARejectedStepPutsTheBarBackAndReselectsTheLastEntry) {
  test::Harness h;
  h.dir.copy(kFixtures + "reject.tle", "tvro.tle");
  h.ws.start();
  // Typed over, the element fields show the nested run's extraction again.
  h.ws.userEdit(kivtletk3::incl, "99");
  h.ws.userEdit(kivtletk3::epoctim, "1");
  ASSERT_EQ(h.ws.text(kivtle::ept), "1");

  Browse(h, 2);  // line 1 begins with "2"
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 1);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("TDRS 3"));
  EXPECT_EQ(h.ws.text(kivtletk3::incl), "12.563");
  EXPECT_EQ(h.ws.text(kivtletk3::epoctim), "26220.20391728");
  EXPECT_EQ(h.ws.text(kivtle::ept), "26220.20391728");

  // A large step passes the entry that single steps cannot.
  Browse(h, 3);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 3);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("SKYNET 4C"));
  EXPECT_EQ(h.ws.text(kivtletk3::epocrev), "54");

  Browse(h, 4);  // an empty line 1
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 3);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("SKYNET 4C"));
  Browse(h, 5);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("TDRS 6"));
  Browse(h, 299);  // never filled
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 5);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 5);
  EXPECT_EQ(CatalogueMessages(h), std::vector<std::string>{});
}

TEST(Catalogue, ANestedRunThatRejectsTooEndsTheNesting) {
  test::Harness h;
  h.dir.write("tvro.tle", kSwappedFirst);
  h.ws.start();
  // satidx is 1, an entry the browser rejects: the nested run assigns the
  // Value the bar already has, and nothing runs again.
  Browse(h, 3);
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 1);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("SWAPPED\r\n2 19548"));
}

TEST(Catalogue, LongLinesAndBinaryBytesAreReadAsText) {
  {
    SCOPED_TRACE("a 10 MB name line");
    test::Harness h;
    h.dir.write("tvro.tle", std::string(10'000'000, 'N') + "\n" + Records(2, "\n"));
    h.ws.start();
    // The long line is one line, and the records start after it: the file
    // is refused with that cause, which names the line by its first 40
    // characters.
    EXPECT_EQ(Filled(h), 0);
    EXPECT_EQ(h.ws.text(kivtle::Text24), "Text24");
    EXPECT_EQ(CatalogueMessages(h),
              (std::vector<std::string>{
                  "The element-set file \"tvro.tle\" is not read: its records start at line 2: "
                  "line 1 (\"" +
                  std::string(40, 'N') +
                  "...\") stands before them and is no name line of a record; remove it and "
                  "open the file again; the catalogue stays as it was."}));
  }
  {
    SCOPED_TRACE("a long name line with an element set after it");
    test::Harness h;
    h.dir.write("tvro.tle", std::string(100'000, 'N') + "\n" + std::string(kLine1) + "\n" +
                                std::string(kLine2) + "\n");
    h.ws.start();
    EXPECT_EQ(Filled(h), 1);
    EXPECT_EQ(Entry(h, 1).name, std::string(65536, 'N'));
    EXPECT_EQ(CatalogueMessages(h),
              (std::vector<std::string>{"The element-set file \"tvro.tle\": line 1 is longer than "
                                        "65536 characters; only its first 65536 are kept."}));
  }
  {
    SCOPED_TRACE("NUL bytes in a record");
    test::Harness h;
    h.dir.write("tvro.tle", "SAT\0ONE\xff\r\n"s + std::string(kLine1) + "\r\n" +
                                std::string(kLine2.substr(0, 30)) + "\0\0"s + "\r\n");
    h.ws.start();
    EXPECT_EQ(Entry(h, 1).name, "SAT\0ONE\xff"s);
    EXPECT_EQ(h.ws.text(kivtle::Text24).size(), 8 + 2 + kLine1.size() + 2 + 32);
    EXPECT_EQ(h.ws.text(kivtletk3::epoctim), "26220.20391728");
    EXPECT_EQ(h.ws.text(kivtletk3::ecc), "0.0037");  // the cut ends at the NULs
  }
  {
    SCOPED_TRACE("every byte value, three times");
    std::string blob;
    for (int round = 0; round < 3; ++round)
      for (int b = 0; b < 256; ++b) blob += static_cast<char>(b);
    test::Harness h;
    h.dir.write("tvro.tle", blob);
    h.ws.start();
    // Line ends at each LF (10) and CR (13): seven lines, two records, and
    // neither is an element set.
    EXPECT_EQ(Filled(h), 0);
    EXPECT_EQ(CatalogueMessages(h),
              (std::vector<std::string>{Incomplete(7, 1), Refused("tvro.tle")}));
  }
}

// What a read that fails must leave alone.
struct Snapshot {
  Catalogue catalogue;
  Selection selection;
  int bar;
  std::string text24;
  std::vector<std::string> fields;
};

Snapshot Take(test::Harness& h) {
  Snapshot s{CatalogueOf(h.ws),
             SelectionOf(h.ws),
             h.ws.value(kivtle::VScroll1),
             h.ws.text(kivtle::Text24),
             {}};
  for (ControlRef f : kElementAndCopyFields) s.fields.push_back(h.ws.text(f));
  return s;
}

void ExpectSame(const Snapshot& before, const Snapshot& after) {
  for (int n = 1; n <= kCatalogueSize; ++n) {
    const auto& a = before.catalogue.satlist[n - 1];
    const auto& b = after.catalogue.satlist[n - 1];
    EXPECT_TRUE(a.name == b.name && a.line1 == b.line1 && a.line2 == b.line2) << "entry " << n;
  }
  EXPECT_EQ(before.selection.satidx, after.selection.satidx);
  EXPECT_EQ(before.selection.satnam, after.selection.satnam);
  EXPECT_EQ(before.selection.tleln1, after.selection.tleln1);
  EXPECT_EQ(before.selection.tleln2, after.selection.tleln2);
  EXPECT_EQ(before.bar, after.bar);
  EXPECT_EQ(before.text24, after.text24);
  EXPECT_EQ(before.fields, after.fields);
}

struct BadCase {
  const char* name;
  std::string path;
  const char* message;
};

TEST(Catalogue, AFileThatCannotBeReadIsReportedAndChangesNothing) {
  // clang-format off
  const BadCase cases[] = {
      {"missing", "nosuch.tle", "Cannot read the element-set file \"nosuch.tle\": no such file."},
      {"a directory", "folder",
       "Cannot read the element-set file \"folder\": it is a directory, not a file."},
      {"a path through a file", "tvro.tle/x.tle",
       "Cannot read the element-set file \"tvro.tle/x.tle\": a part of its path is not a "
       "directory."},
      {"no name", "", "Cannot read the element-set file \"\": no file name is given."},
      {"a device that never ends", "/dev/zero",
       "Cannot read the element-set file \"/dev/zero\": it is a device or a pipe, not a plain "
       "file."},
      {"a pipe", "pipe",
       "Cannot read the element-set file \"pipe\": it is a device or a pipe, not a plain file."},
  };
  // clang-format on
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
    std::filesystem::create_directory(h.dir.path() / "folder");
    ASSERT_EQ(mkfifo((h.dir.path() / "pipe").c_str(), 0600), 0);
    h.ws.start();
    Browse(h, 2);
    const Snapshot before = Take(h);
    ReadFile(h, c.path);
    EXPECT_EQ(CatalogueMessages(h), std::vector<std::string>{c.message});
    ExpectSame(before, Take(h));
  }
}

TEST(Catalogue, AReadErrorAfterOpeningChangesNothing) {
  // Reading this process's memory from address 0 opens but fails at the
  // first read, with an input/output error.
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem here";
  test::Harness h;
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.ws.start();
  Browse(h, 3);
  const Snapshot before = Take(h);
  ReadFile(h, "/proc/self/mem");
  EXPECT_EQ(CatalogueMessages(h),
            std::vector<std::string>{
                "Cannot read the element-set file \"/proc/self/mem\": input/output error."});
  ExpectSame(before, Take(h));
}

TEST(Catalogue, AFileWithoutReadPermissionChangesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  test::Harness h;
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.dir.copy(kFixtures + "leo3.tle", "locked.tle");
  std::filesystem::permissions(h.dir.path() / "locked.tle", std::filesystem::perms::none);
  h.ws.start();
  const Snapshot before = Take(h);
  ReadFile(h, "locked.tle");
  EXPECT_EQ(CatalogueMessages(h),
            std::vector<std::string>{
                "Cannot read the element-set file \"locked.tle\": no permission to read it."});
  ExpectSame(before, Take(h));
}

// A picture, a saved web page and a file of misaligned lines hold no element
// set: each is refused with its name, and nothing changes.
TEST(Catalogue, AFileWithNoElementSetIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> notes;  // before the refusal
  };
  // clang-format off
  const Case cases[] = {
      {"a picture", "picture.png", {IncompleteIn("picture.png", 4, 1)}},
      {"a saved web page, with a line that begins \"1 19548U\"", "page.html",
       {IncompleteIn("page.html", 13, 2)}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
    h.dir.copy(kFixtures + c.file, c.file);
    h.ws.start();
    Browse(h, 3);
    h.wait(1);
    const Snapshot before = Take(h);
    const std::string age = h.ws.text(kivtle::tleage);
    ReadFile(h, c.file);
    std::vector<std::string> expected = c.notes;
    expected.push_back(Refused(c.file));
    EXPECT_EQ(CatalogueMessages(h), expected);
    ExpectSame(before, Take(h));
    EXPECT_EQ(h.ws.text(kivtle::tleage), age);
    EXPECT_EQ(Filled(h), 10);
  }
}

TEST(Catalogue, TheSelectedEntrysFaultsMarkText24AndItIsStillRead) {
  std::string second = std::string(kLine2);
  second.back() = '7';  // the checksum is 9
  test::Harness h;
  h.dir.write("tvro.tle", "GOOD\n" + std::string(kLine1) + "\n" + std::string(kLine2) +
                              "\nFAULTY\n" + std::string(kLine1) + "\n" + second + "\n");
  h.ws.start();
  EXPECT_EQ(h.ws.peek(kivtle::Text24).problem, "");
  Browse(h, 2);
  EXPECT_EQ(SelectionOf(h.ws).satidx, 2);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("FAULTY"));
  EXPECT_EQ(h.ws.peek(kivtle::Text24).problem, "line 2: the checksum is 9, the line says 7");
  EXPECT_EQ(h.ws.text(kivtletk3::incl), "12.563");  // read all the same
  Browse(h, 1);
  EXPECT_EQ(h.ws.peek(kivtle::Text24).problem, "");
  EXPECT_EQ(CatalogueMessages(h), std::vector<std::string>{});
}

// TDRS 3's epoch is 2026-08-08 04:53:38 UTC; with no defaults file the UTC
// offset is -4 hours.
TEST(Catalogue, TheAgeIsShownAndMarkedPastFourteenDays) {
  struct Case {
    const char* name;
    DateSerial local;
    const char* text;
    const char* mark;
  };
  const char* kStale =
      "element set 137 days old: a station-kept satellite may have been moved since; fetch a "
      "newer one";
  // clang-format off
  const Case cases[] = {
      {"the evening after", MakeSerial(2026, 8, 8, 21, 0, 0), "element set 0.8 days old", ""},
      {"38 seconds short of fourteen days", MakeSerial(2026, 8, 22, 0, 53, 0), "element set 13 days old", ""},
      {"137 days on", MakeSerial(2026, 12, 23, 21, 0, 0), "element set 137 days old", kStale},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h(c.local);
    h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
    h.ws.start();
    EXPECT_EQ(h.ws.text(kivtle::tleage), c.text);
    EXPECT_EQ(h.ws.peek(kivtle::tleage).problem, c.mark);
  }
  // The mark comes with the clock: an hour past the fourteenth day.
  test::Harness h(MakeSerial(2026, 8, 22, 0, 53, 0));
  h.dir.copy(kFixtures + "geo10.tle", "tvro.tle");
  h.ws.start();
  h.wait(3600);
  EXPECT_EQ(h.ws.peek(kivtle::tleage).problem,
            "element set 14 days old: a station-kept satellite may have been moved since; fetch "
            "a newer one");
}

TEST(Catalogue, OldTwoLineSetsAreReadAndMarkedStale) {
  test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0));
  h.dir.copy(kFixtures + "leo_2line.tle", "tvro.tle");
  h.ws.start();
  EXPECT_EQ(Filled(h), 3);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("22076\r\n1 22076U 92052A   02192"));
  EXPECT_EQ(h.ws.text(kivtle::tleage), "element set 8794 days old");
  EXPECT_EQ(h.ws.peek(kivtle::tleage).problem,
            "element set 8794 days old: a station-kept satellite may have been moved since; "
            "fetch a newer one");
}

TEST(Catalogue, AMissingFileAtStartUpLeavesTheCatalogueEmpty) {
  test::Harness h;
  h.ws.start();
  EXPECT_EQ(
      CatalogueMessages(h),
      std::vector<std::string>{"Cannot read the element-set file \"tvro.tle\": no such file."});
  EXPECT_EQ(Filled(h), 0);
  EXPECT_EQ(h.ws.text(kivtle::Text24), "Text24");
  EXPECT_EQ(h.ws.value(kivtle::VScroll1), 1);
  // The chooser then reads a good file.
  h.dir.copy(kFixtures + "leo3.tle", "leo3.tle");
  ReadFile(h, "leo3.tle");
  EXPECT_EQ(Filled(h), 3);
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("ISS (ZARYA)"));
}

}  // namespace
}  // namespace skarvel
