// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set file reader on its own: the messages the catalogue has
// always given, the refusals that leave it as it was whatever the file's
// size, the form chosen from the columns, the OMM files' faults, and a file
// that changes while it is read.
#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using namespace std::string_literals;

const std::string kFixtures = std::string(SKARVEL_FIXTURES) + "/catalogue/";
const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";

// TDRS 3 from the CelesTrak "geo" group of 2026-08-08.
constexpr std::string_view kLine1 =
    "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999";
constexpr std::string_view kLine2 =
    "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919";

std::string Records(int count, std::string_view end = "\r\n") {
  std::string out;
  for (int i = 1; i <= count; ++i)
    out += "SAT " + std::to_string(i) + std::string(end) + std::string(kLine1) + std::string(end) +
           std::string(kLine2) + std::string(end);
  return out;
}

std::string TwoLine(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += std::string(kLine1) + "\n" + std::string(kLine2) + "\n";
  return out;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Refused(std::string_view name) {
  return "The element-set file \"" + std::string(name) +
         "\" is not read: none of its records is an element set (a name line, then a line "
         "starting with 1 and a line starting with 2); the catalogue stays as it was.";
}

std::string Incomplete(std::string_view name, int from, int lines) {
  return "The element-set file \"" + std::string(name) + "\": its last record, from line " +
         std::to_string(from) + ", has " + std::to_string(lines) +
         " of its 3 lines (a name line and the two lines of an element set) and is not read.";
}

std::string Count(int held) {
  return "The element-set file \"tvro.tle\": the file holds " + std::to_string(held) +
         " element sets; the first 299 are read.";
}

struct Case {
  const char* name;
  std::string bytes;
  bool accepted;
  std::size_t entries;
  std::vector<std::string> messages;
};

// The cases the catalogue has always taken, with the messages it has always
// given: word for word the same.
TEST(CatalogueFile, TheMessagesOfTheLineForms) {
  const Case cases[] = {
      {"ten records", Bytes(kFixtures + "geo10.tle"), true, 10, {}},
      {"seven lines", Bytes(kFixtures + "seven.tle"), true, 2, {Incomplete("tvro.tle", 7, 1)}},
      {"897 lines", Records(299), true, 299, {}},
      {"310 records", Records(310, "\n"), true, 299, {Count(310)}},
      {"310 two-line records", TwoLine(310), true, 299, {Count(310)}},
      {"element sets without name lines", Bytes(kFixtures + "bare.tle"), true, 6, {}},
      {"an empty file",
       "",
       true,
       0,
       {"The element-set file \"tvro.tle\" holds no complete element set; the catalogue is now "
        "empty."}},
      {"a picture",
       Bytes(kFixtures + "picture.png"),
       false,
       0,
       {Incomplete("tvro.tle", 4, 1), Refused("tvro.tle")}},
      {"a saved web page",
       Bytes(kFixtures + "page.html"),
       false,
       0,
       {Incomplete("tvro.tle", 13, 2), Refused("tvro.tle")}},
      {"a long name line before an element set",
       std::string(100'000, 'N') + "\n" + std::string(kLine1) + "\n" + std::string(kLine2) + "\n",
       true,
       1,
       {"The element-set file \"tvro.tle\": line 1 is longer than 65536 characters; only its "
        "first 65536 are kept."}},
      {"LF CR line ends",
       [] {
         std::string s = Records(3);
         std::string out;
         for (std::size_t i = 0; i < s.size(); ++i)
           out += s.compare(i, 2, "\r\n") == 0 ? (++i, std::string("\n\r")) : std::string(1, s[i]);
         return out;
       }(),
       false,
       0,
       {"The element-set file \"tvro.tle\": 9 lines, the first of them line 2, are empty lines "
        "made by LF CR line ends (a line feed, then a carriage return, read as two line ends); "
        "the records are counted with them. Save the file with CR LF, LF or CR line ends.",
        Refused("tvro.tle")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    dir.write("tvro.tle", c.bytes);
    const CatalogueFileRead r = ReadCatalogueFile("tvro.tle");
    EXPECT_EQ(r.accepted(), c.accepted);
    EXPECT_EQ(r.entries.size(), c.entries);
    EXPECT_EQ(r.messages, c.messages);
  }
}

TEST(CatalogueFile, AFileThatCannotBeReadIsSaidSo) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"nosuch.tle", "Cannot read the element-set file \"nosuch.tle\": no such file."},
      {"folder", "Cannot read the element-set file \"folder\": it is a directory, not a file."},
      {"pipe",
       "Cannot read the element-set file \"pipe\": it is a device or a pipe, not a plain file."},
      {"", "Cannot read the element-set file \"\": no file name is given."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CatalogueFileRead r = ReadCatalogueFile(c.name);
    EXPECT_EQ(r.refusal, CatalogueRefusal::CannotRead);
    EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(r.entries.empty());
  }
}

std::string Utf16(std::string_view text, bool bigEndian, bool bom) {
  std::string out = bom ? (bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s) : "";
  for (char c : text) out += bigEndian ? "\0"s + c : std::string(1, c) + '\0';
  return out;
}

// Bytes of no line end, so one line.
std::string Pseudorandom(std::size_t n) {
  std::string out;
  unsigned x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    const auto byte = static_cast<char>((x >> 16) & 0xff);
    out += byte == '\n' || byte == '\r' ? 'x' : byte;  // one line
  }
  return out;
}

// Each refusal leaves the catalogue as it was: no entries come with it,
// whatever the file's size, and the reason fits the cause.
TEST(CatalogueFile, RefusalsNameTheirCause) {
  const std::string q = "The element-set file \"tvro.tle\" is not read: ";
  const std::string stays = "; the catalogue stays as it was.";
  std::string cutLines;
  for (int i = 1; i <= 3; ++i)
    cutLines += "SAT " + std::to_string(i) + "\n" + std::string(kLine1.substr(0, 50)) + "\n" +
                std::string(kLine2.substr(0, 50)) + "\n";
  const struct {
    const char* name;
    std::string bytes;
    CatalogueRefusal refusal;
    std::vector<std::string> messages;
  } cases[] = {
      {"300 random bytes", Pseudorandom(300), CatalogueRefusal::NoCompleteRecord, {}},
      {"a line of a megabyte",
       std::string(1'000'000, 'x'),
       CatalogueRefusal::NoCompleteRecord,
       {Incomplete("tvro.tle", 1, 1),
        q +
            "it holds no complete element set (a name line, then a line starting with 1 and a "
            "line starting with 2)" +
            stays}},
      {"10,000 NUL bytes",
       std::string(10'000, '\0'),
       CatalogueRefusal::NoCompleteRecord,
       {Incomplete("tvro.tle", 1, 1),
        q +
            "it holds no complete element set (a name line, then a line starting with 1 and a "
            "line starting with 2)" +
            stays}},
      {"a name line and line 1",
       "SAT\n" + std::string(kLine1) + "\n",
       CatalogueRefusal::NoCompleteRecord,
       {Incomplete("tvro.tle", 1, 2),
        q +
            "it holds no complete element set (a name line, then a line starting with 1 and a "
            "line starting with 2)" +
            stays}},
      {"UTF-16 little-endian with its mark",
       Utf16(Records(3), false, true),
       CatalogueRefusal::Utf16,
       {q +
        "it is written in UTF-16 (two bytes a character), and element sets are plain text: "
        "save it as ASCII or UTF-8 and open it again" +
        stays}},
      {"UTF-16 little-endian without a mark",
       Utf16(Records(3), false, false),
       CatalogueRefusal::Utf16,
       {}},
      {"UTF-16 big-endian without a mark",
       Utf16(Records(1), true, false),
       CatalogueRefusal::Utf16,
       {}},
      {"one extra line at the top",
       "GEO group, 2026-08-08\n" + Records(3, "\n"),
       CatalogueRefusal::FirstLinesNotNames,
       {q +
        "its records start at line 2: line 1 (\"GEO group, 2026-08-08\") stands before them "
        "and is no name line of a record; remove it and open the file again" +
        stays}},
      {"one extra line above two-line sets",
       "# fetched today\n" + TwoLine(4),
       CatalogueRefusal::FirstLinesNotNames,
       {q +
        "its element sets start at line 2: line 1 (\"# fetched today\") stands before them "
        "and is no element line; remove it and open the file again" +
        stays}},
      {"two extra lines",
       "x\ny\n" + Records(3, "\n"),
       CatalogueRefusal::FirstLinesNotNames,
       {q +
        "its records start at line 3: lines 1 to 2 (the first \"x\") stand before them and "
        "are no name line of a record; remove them and open the file again" +
        stays}},
      {"element lines cut short",
       cutLines,
       CatalogueRefusal::LinesCutShort,
       {q +
        "its element lines are cut short: line 2 ends at column 50, and an element line has "
        "69 columns" +
        stays}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    dir.write("tvro.tle", c.bytes);
    const CatalogueFileRead r = ReadCatalogueFile("tvro.tle");
    EXPECT_EQ(r.refusal, c.refusal);
    EXPECT_FALSE(r.accepted());
    EXPECT_TRUE(r.entries.empty());
    ASSERT_FALSE(r.messages.empty());
    EXPECT_TRUE(r.messages.back().starts_with(q)) << r.messages.back();
    if (!c.messages.empty()) {
      EXPECT_EQ(r.messages, c.messages);
    }
  }
}

// The form comes from the columns, not from the first line's checksum.
TEST(CatalogueFile, OneChecksumTypoKeepsTheFormAndEveryRecord) {
  std::string typo(kLine1);
  typo[68] = '3';  // its checksum is 9
  std::string bytes = typo + "\n" + std::string(kLine2) + "\n" + TwoLine(4);
  test::ScratchDir dir;
  dir.write("tvro.tle", bytes);
  const CatalogueFileRead r = ReadCatalogueFile("tvro.tle");
  ASSERT_TRUE(r.accepted());
  EXPECT_EQ(r.form, CatalogueForm::TwoLine);
  ASSERT_EQ(r.entries.size(), 5u);
  for (const CatalogueFileEntry& e : r.entries) {
    EXPECT_EQ(e.name, "19548");
    EXPECT_TRUE(e.set);
    EXPECT_EQ(e.line2, kLine2);
  }
  EXPECT_EQ(r.entries[0].problems,
            std::vector<std::string>{"line 1: the checksum is 9, the line says 3"});
  EXPECT_EQ(r.entries[1].problems, std::vector<std::string>{});
  EXPECT_EQ(r.messages, std::vector<std::string>{});

  // A three-line file with a typo in a line 2 stays three-line as well.
  std::string second(kLine2);
  second[68] = '0';
  dir.write("three.tle", "A\n" + std::string(kLine1) + "\n" + second + "\n" + Records(2, "\n"));
  const CatalogueFileRead t = ReadCatalogueFile("three.tle");
  EXPECT_EQ(t.form, CatalogueForm::ThreeLine);
  EXPECT_EQ(t.entries.size(), 3u);
  EXPECT_EQ(t.entries[0].name, "A");
}

TEST(CatalogueFile, TwoLineEntriesOfTheLetterFormTakeTheirWholeNumber) {
  std::string l1(kLine1), l2(kLine2);
  l1.replace(2, 5, "A0056");
  l2.replace(2, 5, "A0056");
  test::ScratchDir dir;
  dir.write("tvro.tle", l1 + "\n" + l2 + "\n");
  const CatalogueFileRead r = ReadCatalogueFile("tvro.tle");
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.form, CatalogueForm::TwoLine);
  EXPECT_EQ(r.entries[0].name, "100056");
  EXPECT_EQ(r.entries[0].set->catalogueNumber, 100056);
}

TEST(CatalogueFile, OmmFilesAreFoundFromTheirContent) {
  const std::string csv = Bytes(kOmm + "geo.csv");
  const std::string titles = csv.substr(0, csv.find("\r\n") + 2);
  const std::string first =
      csv.substr(titles.size(), csv.find("\r\n", titles.size()) + 2 - titles.size());
  const struct {
    const char* name;
    std::string bytes;
    CatalogueForm form;
    std::size_t entries;
    bool whole = true;  // the records hold every field of TDRS 3's lines
  } cases[] = {
      {"CSV with a byte-order mark", "\xEF\xBB\xBF" + titles + first, CatalogueForm::OmmCsv, 1},
      {"CSV with LF line ends",
       titles.substr(0, titles.size() - 2) + "\n" + first.substr(0, first.size() - 2) + "\n",
       CatalogueForm::OmmCsv, 1},
      {"CSV, its columns in another order and a name in quotes",
       "NORAD_CAT_ID,EPOCH,\"OBJECT_NAME\",MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
       "ARG_OF_PERICENTER,MEAN_ANOMALY,BSTAR,EXTRA\r\n"
       "19548,2026-08-08T04:53:38.452992,\"TDRS 3, \"\"A\"\"\r\nB\",1.0027159,.0037296,12.563,"
       "340.6492,353.482,7.1831,0,whatever\r\n",
       CatalogueForm::OmmCsv, 1, false},
      {"JSON, pretty-printed", Bytes(kOmm + "geo_spacetrack.json"), CatalogueForm::OmmJson, 40},
      {"one JSON object",
       R"({"NORAD_CAT_ID":19548,"EPOCH":"2026-08-08T04:53:38.452992","MEAN_MOTION":1.0027159,)"
       R"("ECCENTRICITY":0.0037296,"INCLINATION":12.563,"RA_OF_ASC_NODE":340.6492,)"
       R"("ARG_OF_PERICENTER":353.482,"MEAN_ANOMALY":7.1831,"NESTED":{"MEAN_MOTION":"x"}})",
       CatalogueForm::OmmJson, 1, false},
      {"XML, one omm alone",
       [] {
         const std::string x = Bytes(kOmm + "geo.xml");
         const std::size_t a = x.find("<omm"), b = x.find("</omm>") + 6;
         return "<?xml version=\"1.0\"?>\n" + x.substr(a, b - a);
       }(),
       CatalogueForm::OmmXml, 1},
      {"KVN", Bytes(kOmm + "geo.kvn"), CatalogueForm::OmmKvn, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    dir.write("elements.txt", c.bytes);
    const CatalogueFileRead r = ReadCatalogueFile("elements.txt");
    ASSERT_TRUE(r.accepted()) << r.messages.back();
    EXPECT_EQ(r.form, c.form);
    ASSERT_EQ(r.entries.size(), c.entries);
    ASSERT_TRUE(r.entries[0].set) << r.entries[0].problems.front();
    EXPECT_EQ(r.entries[0].set->catalogueNumber, 19548);
    EXPECT_EQ(r.entries[0].set->meanMotionRevPerDay, 1.0027159);
    if (c.whole) {
      EXPECT_EQ(r.entries[0].line1, kLine1);
      EXPECT_EQ(r.entries[0].line2, kLine2);
    }
  }
  test::ScratchDir dir;
  dir.write("q.csv", cases[2].bytes);
  EXPECT_EQ(ReadCatalogueFile("q.csv").entries[0].name, "TDRS 3, \"A\"\r\nB");
}

TEST(CatalogueFile, OmmFaults) {
  const std::string q = "The element-set file \"tvro.tle\"";
  const std::string csv = Bytes(kOmm + "geo.csv");
  const std::string json = Bytes(kOmm + "geo.json");
  const std::string xml = Bytes(kOmm + "geo.xml");
  const std::size_t secondRow = csv.find("\r\n", csv.find("\r\n") + 2) + 2;
  const struct {
    const char* name;
    std::string bytes;
    CatalogueRefusal refusal;
    std::size_t entries;
    std::vector<std::string> messages;
  } cases[] = {
      {"a CSV cut in its second record",
       csv.substr(0, secondRow + 40),
       CatalogueRefusal::None,
       1,
       {q + ": its last record, from line 3, is cut short and is not read."}},
      {"JSON cut short",
       json.substr(0, json.size() / 2),
       CatalogueRefusal::OmmUnreadable,
       0,
       {q + " is not read: it is OMM JSON, but its JSON text ends early, at byte " +
        std::to_string(json.size() / 2) +
        ", before its records are closed; the catalogue stays as it was."}},
      {"JSON with a broken value",
       "[{\"NORAD_CAT_ID\": 19548, \"EPOCH\": x}]",
       CatalogueRefusal::OmmUnreadable,
       0,
       {q + " is not read: it is OMM JSON, but its JSON text cannot be read at byte 35; the "
            "catalogue stays as it was."}},
      {"XML cut short",
       xml.substr(0, xml.size() / 2),
       CatalogueRefusal::OmmUnreadable,
       0,
       {q + " is not read: it is OMM XML, but its XML ends early, at byte " +
        std::to_string(xml.size() / 2) +
        ", before its elements are closed; the catalogue stays as it was."}},
      {"an answer of errors in JSON",
       R"({"error": "You must be logged in"})",
       CatalogueRefusal::OmmNoElementSet,
       0,
       {q + " is not read: it is OMM JSON, but none of its 1 record is an element set (record "
            "1: the NORAD_CAT_ID is missing); the catalogue stays as it was."}},
      {"an empty JSON array",
       "[]",
       CatalogueRefusal::OmmNoElementSet,
       0,
       {q + " is not read: it is OMM JSON, but it holds no record; the catalogue stays as it "
            "was."}},
      {"CSV titles alone",
       csv.substr(0, csv.find("\r\n") + 2),
       CatalogueRefusal::OmmNoElementSet,
       0,
       {q + " is not read: it is OMM CSV, but it holds no record under its row of column titles; "
            "the catalogue stays as it was."}},
      {"CSV whose records lack their elements",
       "NORAD_CAT_ID,MEAN_MOTION,EPOCH\r\n1,1,x\r\n2,1,y\r\n",
       CatalogueRefusal::OmmNoElementSet,
       0,
       {q + " is not read: it is OMM CSV, but none of its 2 records is an element set (record 1, "
            "line 2: the EPOCH \"x\" is not a UTC time of the form 2026-08-08T04:53:38.452992); "
            "the catalogue stays as it was."}},
      {"XML of another kind",
       "<?xml version=\"1.0\"?><omm><foo/></omm>",
       CatalogueRefusal::OmmNoElementSet,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    dir.write("tvro.tle", c.bytes);
    const CatalogueFileRead r = ReadCatalogueFile("tvro.tle");
    EXPECT_EQ(r.refusal, c.refusal) << (r.messages.empty() ? "" : r.messages.back());
    EXPECT_EQ(r.entries.size(), c.entries);
    if (!c.messages.empty()) {
      EXPECT_EQ(r.messages, c.messages);
    }
  }
}

TEST(CatalogueFile, ARecordWithABadValueIsKeptWithItsFault) {
  test::ScratchDir dir;
  std::string csv = Bytes(kOmm + "special.csv");
  csv.replace(csv.find("1.00271590"), 10, "1.0027x590");  // the first record's mean motion
  dir.write("tvro.csv", csv);
  const CatalogueFileRead r = ReadCatalogueFile("tvro.csv");
  ASSERT_TRUE(r.accepted());
  ASSERT_EQ(r.entries.size(), 4u);
  EXPECT_FALSE(r.entries[0].set);
  EXPECT_EQ(r.entries[0].name, "ALPHA FIVE TEST");
  EXPECT_EQ(r.entries[0].line1, "");
  EXPECT_EQ(r.entries[0].problems,
            std::vector<std::string>{"the MEAN_MOTION \"1.0027x590\" is not a number"});
  EXPECT_TRUE(r.entries[1].set);
}

TEST(CatalogueFile, AnOmmFileOfMoreRecordsThanTheCatalogueTakesIsCounted) {
  for (const char* file : {"geo.csv", "geo.json"}) {
    SCOPED_TRACE(file);
    test::ScratchDir dir;
    dir.copy(kOmm + file, "tvro.tle");
    const CatalogueFileRead r = ReadCatalogueFile("tvro.tle");
    EXPECT_EQ(r.entries.size(), 299u);
    EXPECT_EQ(r.held, 400u);
    EXPECT_EQ(r.messages, std::vector<std::string>{Count(400)});
  }
}

TEST(CatalogueFile, TheSameBytesInMemoryReadAsTheFile) {
  for (const char* file : {"geo.tle", "geo.csv", "geo.json", "geo.xml", "geo.kvn"}) {
    SCOPED_TRACE(file);
    const CatalogueFileRead a = ReadCatalogueFile(kOmm + file);
    const CatalogueFileRead b = ReadCatalogueText(Bytes(kOmm + file), kOmm + file);
    ASSERT_EQ(a.entries.size(), b.entries.size());
    EXPECT_EQ(a.form, b.form);
    EXPECT_EQ(a.messages, b.messages);
    EXPECT_EQ(a.held, b.held);
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
      EXPECT_EQ(a.entries[i].line1, b.entries[i].line1);
      EXPECT_TRUE(*a.entries[i].set == *b.entries[i].set);
    }
  }
}

// A file rewritten between the read and the look at it after: read once
// more, the second read's entries come back; rewritten each time, it is
// refused.
TEST(CatalogueFile, AFileThatChangesWhileItIsReadIsReadAgainOnce) {
  test::ScratchDir dir;
  dir.write("tvro.tle", Records(3));
  int reads = 0;
  CatalogueReadOptions once;
  once.afterEachRead = [&] {
    if (++reads == 1) dir.write("tvro.tle", Records(5));
  };
  const CatalogueFileRead r = ReadCatalogueFile("tvro.tle", once);
  EXPECT_EQ(reads, 2);
  ASSERT_TRUE(r.accepted());
  EXPECT_EQ(r.entries.size(), 5u);

  int rewrites = 0;
  CatalogueReadOptions always;
  always.afterEachRead = [&] {
    ++rewrites;
    dir.write("tvro.tle", Records(3 + rewrites));
  };
  const CatalogueFileRead refused = ReadCatalogueFile("tvro.tle", always);
  EXPECT_EQ(rewrites, 2);
  EXPECT_EQ(refused.refusal, CatalogueRefusal::ChangedWhileRead);
  EXPECT_TRUE(refused.entries.empty());
  EXPECT_EQ(refused.messages,
            std::vector<std::string>{
                "The element-set file \"tvro.tle\" is not read: it changed while it was read, "
                "and again while it was read once more (its size or time of change after the "
                "read differs from before it); open it again once it is written; the catalogue "
                "stays as it was."});

  // Replaced by another file of the same size: its identity differs.
  int swaps = 0;
  CatalogueReadOptions swap;
  swap.afterEachRead = [&] {
    if (++swaps > 1) return;
    dir.write("other.tle", Records(5));
    std::filesystem::rename(dir.path() / "other.tle", dir.path() / "tvro.tle");
  };
  dir.write("tvro.tle", Records(5));
  EXPECT_TRUE(ReadCatalogueFile("tvro.tle", swap).accepted());
  EXPECT_EQ(swaps, 2);

  // Rewritten in place, its time of change put back: the size tells. Of the
  // same size, at another time: the time tells.
  for (const bool sameSize : {false, true}) {
    SCOPED_TRACE(sameSize ? "the same size, another time" : "another size, the same time");
    dir.write("tvro.tle", Records(3));
    const auto path = dir.path() / "tvro.tle";
    const auto before = std::filesystem::last_write_time(path);
    int reads2 = 0;
    CatalogueReadOptions inPlace;
    inPlace.afterEachRead = [&] {
      if (++reads2 > 1) return;
      std::string changed = Records(3);
      if (sameSize) {
        changed.replace(changed.find("SAT 1"), 5, "SAT X");
      } else {
        changed += Records(1);
      }
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      f.write(changed.data(), static_cast<std::streamsize>(changed.size()));
      f.close();
      std::filesystem::last_write_time(path, sameSize ? before + std::chrono::seconds(1) : before);
    };
    const CatalogueFileRead again = ReadCatalogueFile("tvro.tle", inPlace);
    EXPECT_EQ(reads2, 2);
    ASSERT_TRUE(again.accepted());
    EXPECT_EQ(again.entries.size(), sameSize ? 3u : 4u);
    EXPECT_EQ(again.entries[0].name, sameSize ? "SAT X" : "SAT 1");
  }

  // Left alone, it is read once.
  int quiet = 0;
  CatalogueReadOptions alone;
  alone.afterEachRead = [&] { ++quiet; };
  EXPECT_TRUE(ReadCatalogueFile("tvro.tle", alone).accepted());
  EXPECT_EQ(quiet, 1);
}

}  // namespace
}  // namespace skarvel

namespace skarvel {
namespace {

// A download cut anywhere is never taken for the whole: JSON and XML cut
// short are refused, as text that ends early; a CSV or KVN cut inside a
// record loses that record, with the note.
TEST(CatalogueFile, ATextCutAnywhereIsNeverTakenWhole) {
  for (const char* file : {"geo.json", "geo.xml", "geo.csv", "geo.kvn", "geo_spacetrack.json"}) {
    SCOPED_TRACE(file);
    const std::string whole = Bytes(kOmm + file);
    const CatalogueFileRead all = ReadCatalogueText(whole, file);
    ASSERT_TRUE(all.accepted());
    for (std::size_t cut = 1; cut < whole.size(); cut += whole.size() / 97 + 1) {
      SCOPED_TRACE(cut);
      const CatalogueFileRead r = ReadCatalogueText(whole.substr(0, cut), file);
      const std::string_view f(file);
      if (f.ends_with(".json") || f.ends_with(".xml")) {
        ASSERT_FALSE(r.accepted());
        // Once its first tag or bracket shows the form.
        if (cut >= 200) {
          ASSERT_EQ(r.refusal, CatalogueRefusal::OmmUnreadable) << r.messages.back();
          EXPECT_NE(r.messages.back().find("ends early"), std::string::npos) << r.messages.back();
        }
      } else if (r.accepted()) {
        EXPECT_LT(r.held, all.held);
        for (std::size_t i = 0; i < r.entries.size(); ++i) {
          ASSERT_TRUE(r.entries[i].set) << i;
          ASSERT_TRUE(*r.entries[i].set == *all.entries[i].set) << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace skarvel
