// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's series and tables, on the window that only the tests know:
// print and dump give their sizes, csv their points and rows as RFC 4180
// quotes them, and dblclick picks a row as the user's double-click does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "driver/driver.h"
#include "support/harness.h"
#include "values/csv.h"
#include "windows/tiny/tiny.h"

namespace skarvel {
namespace {

// The program's three windows and the tests' one, started, with the tests'
// window shown; a script runs on them as the driver runs it.
class SeriesTableDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    ws_.start();
    ws_.show(tiny::kId);
  }

  std::string run(const std::string& script, int expectedStatus = 0) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(driver::RunScript(ws_, clock_, in, out, err_), expectedStatus) << err_.str();
    return out.str();
  }

  test::ScratchDir dir_;
  VirtualClock clock_{MakeSerial(2026, 8, 8, 21, 0, 0)};
  test::MessageLog log_;
  WindowSet ws_{tiny::Registry(), clock_, &log_};
  std::ostringstream err_;
};

TEST_F(SeriesTableDriver, PrintGivesTheNumberOfPointsAndOfRows) {
  EXPECT_EQ(run("print tiny.Plot\nprint tiny.List\n"), "tiny.Plot=9 points\ntiny.List=4 rows\n");
  ws_.setTable(tiny::List, {});
  ws_.setSeries(tiny::Plot, {});
  EXPECT_EQ(run("print tiny.Plot\nprint tiny.List\n"), "tiny.Plot=0 points\ntiny.List=0 rows\n");
}

TEST_F(SeriesTableDriver, DumpPrintsThemAsPrintDoes) {
  EXPECT_EQ(run("dump tiny\n"),
            "tiny.Count=0\ntiny.Bump=Bump\ntiny.Tick=1000\ntiny.Plot=9 points\ntiny.List=4 rows\n"
            "tiny.@loaded=1\ntiny.@visible=1\n");
}

TEST_F(SeriesTableDriver, CsvOfASeriesIsOneLinePerPointUnderItsHeader) {
  EXPECT_EQ(run("csv tiny.Plot\n"),
            "series,x,y,label\n"
            "track,0,0,0h\n"
            "track,4,2,6h\n"
            "track,8,0,12h\n"
            "track,4,-2,18h\n"
            "horizon,-10,-5,\n"
            "horizon,10,-5,\n"
            "now,4,2,\"said \"\"now\"\", at 6h\"\n"
            "\"extremes, both\",0,0,\n"
            "\"extremes, both\",8,0,\n");
}

TEST_F(SeriesTableDriver, CsvOfATableIsItsTitlesThenOneLinePerRow) {
  EXPECT_EQ(run("csv tiny.List\n"),
            "Name,West longitude\n"
            "AMC-6,72\n"
            "GALAXY 3C,95\n"
            "\"ANIK F1R, \"\"spare\"\"\",107.3\n"
            "SES-1,101\n");
}

TEST_F(SeriesTableDriver, NumbersPrintAsTheShortestTextThatReadsBackTheSame) {
  ws_.setSeries(tiny::Plot,
                {{.name = "p", .points = {{0.1, -1e-20, ""}, {1.0 / 3, 123456789.5, ""}}}});
  EXPECT_EQ(run("csv tiny.Plot\n"),
            "series,x,y,label\np,0.1,-1e-20,\np,0.3333333333333333,123456789.5,\n");
}

TEST_F(SeriesTableDriver, PointsThatCannotBeComputedAreLeftOutAndTheSeriesIsMarked) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ws_.setSeries(tiny::Plot, {{.name = "p", .points = {{1, 2, "a"}, {nan, 2, "b"}, {3, inf, "c"}}}});
  EXPECT_EQ(run("print tiny.Plot\ncsv tiny.Plot\n"),
            "tiny.Plot=1 points\ntiny.Plot!=points that cannot be computed are left out\n"
            "series,x,y,label\np,1,2,a\n");
  ws_.setSeries(tiny::Plot, {{.name = "p", .points = {{1, 2, "a"}}}});
  EXPECT_EQ(run("print tiny.Plot\n"), "tiny.Plot=1 points\n");  // the mark is cleared
}

TEST_F(SeriesTableDriver, DblclickOnARowRunsTheTablesHandlerWithThatRow) {
  EXPECT_EQ(run("dblclick tiny.List 3\nprint tiny.Count\n"),
            "tiny.Count=picked ANIK F1R, \"spare\"\n");
  EXPECT_EQ(ws_.activeRow(tiny::List), 2);
  EXPECT_EQ(ws_.focus(), tiny::List);
  EXPECT_EQ(run("dblclick tiny.List 1\nprint tiny.Count\n"), "tiny.Count=picked AMC-6\n");
}

TEST_F(SeriesTableDriver, DblclickOnARowTheTableLacksIsReportedAndDoesNothing) {
  const std::size_t before = log_.messages.size();
  EXPECT_EQ(run("dblclick tiny.List 5\nprint tiny.Count\n"), "tiny.Count=0\n");
  ASSERT_EQ(log_.messages.size(), before + 1);
  EXPECT_EQ(log_.messages.back(), "tiny.List has no row 5; it has 4.");
  EXPECT_EQ(ws_.activeRow(tiny::List), -1);
}

TEST(SeriesTableScript, MalformedLinesSayWhatIsWrong) {
  struct BadLine {
    const char* line;
    const char* error;
  };
  // clang-format off
  const BadLine cases[] = {
      {"csv tiny.Count", "csv: tiny.Count is neither a series nor a table"},
      {"csv tiny.List now", "csv takes no more words, got \"now\""},
      {"csv", "csv: expected a control as WINDOW.CONTROL"},
      {"dblclick tiny.List",
       "dblclick: tiny.List takes the number of a row, 1 for the first, got \"\""},
      {"dblclick tiny.List 0",
       "dblclick: tiny.List takes the number of a row, 1 for the first, got \"0\""},
      {"dblclick tiny.List two",
       "dblclick: tiny.List takes the number of a row, 1 for the first, got \"two\""},
      {"dblclick tiny.List 2 3", "dblclick takes no more words, got \"3\""},
      {"click tiny.List", "click: tiny.List cannot be clicked"},
      {"close", "close takes a window: KIVTLE, kivtime, kivtletk3 or tiny"},
  };
  // clang-format on
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = driver::ParseLine(c.line, tiny::Registry());
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

TEST(CsvField, QuotesAFieldWithACommaAQuoteOrALineEnd) {
  struct Case {
    const char* text;
    const char* field;
  };
  // clang-format off
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"semi;colon 'single'", "semi;colon 'single'"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CsvField(c.text), c.field);
  }
}

}  // namespace
}  // namespace skarvel
