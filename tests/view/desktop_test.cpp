// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop windows, driven through their widgets as a user drives them:
// on the offscreen platform, in a scratch directory with the sample files,
// on a virtual clock that moves only when a test says so.
#include <unistd.h>  // link

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/clock_source.h"
#include "model/placement.h"
#include "model/plot_series.h"
#include "model/window_set.h"
#include "plot/labels.h"
#include "plot/text.h"
#include "stretchy.h"
#include "values/date_serial.h"
#include "view/client_area.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/run_image.h"
#include "view/series_widget.h"
#include "view/session.h"
#include "view/style.h"
#include "view/table_widget.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/registry/registry.h"
#include "windows/tiny/tiny.h"

using skarvel::ControlRef;
using skarvel::VirtualClock;
using skarvel::WindowId;
using skarvel::WindowSet;
using skarvel::WindowState;
using skarvel::view::FormWindow;
using skarvel::view::Session;

namespace {

skarvel::DateSerial Start() { return skarvel::MakeSerial(2026, 8, 8, 21, 0, 0); }

// The lines of a shipped sample file, without their line ends.
std::vector<std::string> SampleLines(const char* name) {
  std::ifstream in(std::string(SKARVEL_SAMPLES) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

QString Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

// A multi-line box's text as the model holds it: line ends CR LF.
QString Shown(const std::string& modelText) {
  return QString::fromStdString(modelText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A file's bytes, empty when it cannot be read.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The open message box of that object name ("message", "question"), if any.
QMessageBox* OpenBox(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w);
        b && b->isVisible() && b->objectName() == QLatin1String(name))
      return b;
  return nullptr;
}

void CloseMessageBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(w)) w->close();
}

// Runs every tick due up to ms on a clock and a model that go together.
template <class Tick>
void StepTo(VirtualClock& clock, const WindowSet& model, std::int64_t ms, Tick tick) {
  while (auto due = model.nextDueMs()) {
    if (*due > ms) break;
    clock.advanceTo(*due);
    tick();
  }
  clock.advanceTo(ms);
  tick();
}

// A scratch current directory for one test, the previous one restored
// afterwards.
class ScratchDir {
 public:
  explicit ScratchDir(bool samples) : previous_(QDir::currentPath()) {
    if (samples) {
      for (const char* name : {"defaults.txt", "tvro.tle"}) copy(name);
    } else {
      copy("defaults.txt");
    }
    QDir::setCurrent(path());
  }
  ~ScratchDir() { QDir::setCurrent(previous_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The directory as the file system names it, links resolved.
  QString path() const { return QFileInfo(dir_.path()).canonicalFilePath(); }

 private:
  void copy(const char* name) const {
    QFile::copy(QStringLiteral(SKARVEL_SAMPLES "/") + name, QDir(dir_.path()).filePath(name));
  }

  QString previous_;
  QTemporaryDir dir_;
};

// The desktop session, not yet started.
struct Desktop {
  explicit Desktop(bool samples = true) : scratch(samples) {}

  const WindowSet& model() const { return session.model(); }

  template <class W>
  W* find(WindowId w, const char* name) const {
    return session.window(w).findChild<W*>(QString::fromLatin1(name));
  }

  // Chooses a menu item (or an item-less title) of a window.
  void choose(WindowId w, const char* item) const {
    QAction* action = find<QAction>(w, item);
    QVERIFY2(action, item);
    action->trigger();
  }

  void wait(int ms) {
    StepTo(clock, model(), model().nowMs() + ms, [this] { session.tick(); });
  }

  ScratchDir scratch;
  VirtualClock clock{Start()};
  Session session{clock};
};

// The model alone, for results to compare the windows with: started at the
// same time, lates typed at 1 s if given, read at 2 s.
std::string ElevationWithout(std::optional<std::string> latitude) {
  VirtualClock clock(Start());
  WindowSet ws(skarvel::Registry(), clock);
  ws.start();
  StepTo(clock, ws, 1000, [&] { ws.advanceTo(clock.monotonicMs()); });
  if (latitude) ws.userEdit(skarvel::kivtle::lates, *latitude);
  StepTo(clock, ws, 2000, [&] { ws.advanceTo(clock.monotonicMs()); });
  return ws.text(skarvel::kivtle::elev);
}

struct Step {
  WindowId window;
  const char* item;
};

// The menu commands: the steps that lead to the window the command is in,
// the command, and the window it leads to.
struct MenuCase {
  const char* name;
  std::vector<Step> before;
  Step command;
  WindowId target;
};

const std::vector<MenuCase>& MenuCases() {
  // clang-format off
  static const std::vector<MenuCase> cases = {
      {"main GOTO TIME FORM", {}, {WindowId::Main, "GOTIME"}, WindowId::Time},
      {"main goto track form", {}, {WindowId::Main, "gotrack"}, WindowId::Track},
      {"time GOTO TLE FORM", {{WindowId::Main, "GOTIME"}}, {WindowId::Time, "GOTLE"}, WindowId::Main},
      {"track RETURN to TLE FORM", {{WindowId::Main, "gotrack"}}, {WindowId::Track, "RETURN"}, WindowId::Main},
      {"track GOTO TIME FORM", {{WindowId::Main, "gotrack"}}, {WindowId::Track, "GOTIME"}, WindowId::Time},
  };
  // clang-format on
  return cases;
}

const std::vector<Step>& RouteTo(WindowId w) {
  static const std::vector<Step> none;
  static const std::vector<Step> time = {{WindowId::Main, "GOTIME"}};
  static const std::vector<Step> track = {{WindowId::Main, "gotrack"}};
  return w == WindowId::Time ? time : w == WindowId::Track ? track : none;
}

// A double-click as the window system delivers it: press, release, double
// click, release. (QTest::mouseDClick leaves out the first release, and item
// views then see no double-click.)
void DoubleClick(QWidget* target, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

int VisibleWindows(const Desktop& d) {
  int n = 0;
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
    n += d.session.window(w).isVisible();
  return n;
}

// The region a widget has painted since it was last emptied.
class PaintedRegion final : public QObject {
 public:
  explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
  QRegion region;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// Waits until the widget has done every paint it had to: three quiet spells
// of 50 ms in a row, the region emptied for what comes next.
void WaitUntilNothingPaints(PaintedRegion& painted) {
  for (int quiet = 0; quiet < 3;) {
    painted.region = QRegion();
    QTest::qWait(50);
    quiet = painted.region.isEmpty() ? quiet + 1 : 0;
  }
}

// The texts of a table's column, top to bottom as shown.
QStringList ColumnTexts(const QTableWidget& table, int column) {
  QStringList texts;
  for (int r = 0; r < table.rowCount(); ++r) texts << table.item(r, column)->text();
  return texts;
}

// A click on a column's title, as the user sorts by it.
void ClickTitle(QTableWidget& table, int column) {
  QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(table.horizontalHeader()->sectionViewportPosition(column) + 5, 5));
}

// Plot lines with the points of one line moved, or its first label changed.
using Lines = std::vector<skarvel::SeriesLine>;
Lines Moved(Lines lines, std::size_t line, double dx, double dy) {
  for (skarvel::SeriesPoint& p : lines[line].points) p.x += dx, p.y += dy;
  return lines;
}
Lines Relabelled(Lines lines, std::size_t line, const char* label) {
  lines[line].points.front().label = label;
  return lines;
}

// Changes to the tiny window's plot lines (the track, the horizon, the
// "now" dot, the extremes' marks): each step sets the lines one or more
// times, and a paint follows it.
struct PlotChange {
  const char* name;
  std::vector<std::vector<std::vector<skarvel::SeriesLine>>> steps;
  bool partial;  // the last step paints a part of the plot only
};

// A plot drawn to a frame (model/plot_series.h): its frame, ticks, a track
// that runs out of the frame, a mark, a placed label, a tip, and the
// present dot with its label last.
Lines Framed() {
  namespace ps = skarvel::plot_series;
  const skarvel::plot::Frame frame{200, 30, 210, 40};
  const skarvel::plot::AxisTicks x{
      2, {{202, "202"}, {204, "204"}, {206, "206"}, {208, "208"}, {210, "210"}}};
  const skarvel::plot::AxisTicks y{
      2, {{30, "30"}, {32, "32"}, {34, "34"}, {36, "36"}, {38, "38"}, {40, "40"}}};
  return {
      ps::FrameLine(frame, "azimuth (deg true)", "elevation (deg)"),
      ps::XTicksLine(x, frame),
      ps::YTicksLine(y, frame),
      {.name = "track",
       .style = skarvel::LineStyle::Line,
       .points = {{201, 31, ""}, {209, 39, ""}, {250, 35, ""}}},
      {.name = "hours",
       .style = skarvel::LineStyle::Marks,
       .points = {{205, 35, "12h"}, {202.2, 38.5, "a name"}}},
      {.name = "labels", .style = skarvel::LineStyle::Labels, .points = {{205, 35, "E1 12h"}}},
      {.name = "tips", .style = skarvel::LineStyle::Tips, .points = {{205, 35, "12h tip"}}},
      {.name = "now", .style = skarvel::LineStyle::Dots, .points = {{203, 33, ""}}},
      {.name = "now label", .style = skarvel::LineStyle::Labels, .points = {{203, 33, "NW1 now"}}}};
}
Lines FramedNowAt(double x, double y, const char* placed) {
  Lines lines = Framed();
  lines[7].points = {{x, y, ""}};
  lines[8].points = {{x, y, placed}};
  return lines;
}

const std::vector<PlotChange>& PlotChanges() {
  // clang-format off
  const Lines start = skarvel::tiny::PlotLines();
  const Lines retracked = Relabelled(start, 0, "midnight");
  Lines framedTicks = Framed();
  framedTicks[1].points.pop_back();
  static const std::vector<PlotChange> changes = {
      {"the dot moves", {{Moved(start, 2, 0.5, -0.3)}}, true},
      {"the dot moves on, a second later", {{Moved(start, 2, 0.5, -0.3)}, {Moved(start, 2, 1, -0.6)}}, true},
      {"the dot moves twice in one call", {{Moved(start, 2, 0.5, -0.3), Moved(start, 2, -1, -0.4)}}, true},
      {"the dot's label changes", {{Relabelled(start, 2, "now")}}, true},
      {"the last line's marks move", {{Moved(start, 3, 0.3, 0.6)}}, true},
      {"the dot moves after the track changed", {{retracked}, {Moved(retracked, 2, 0.5, -0.3)}}, true},
      {"the horizon, and with it the extent, moves", {{Moved(start, 1, 0, 1)}}, false},
      {"the first line changes", {{retracked}}, false},
      {"a framed plot's present dot and label move", {{Framed()}, {FramedNowAt(207, 37, "SE2 now")}}, true},
      {"a framed plot's ticks change", {{Framed()}, {framedTicks}}, false},
  };
  // clang-format on
  return changes;
}

}  // namespace

Q_DECLARE_METATYPE(WindowId)
Q_DECLARE_METATYPE(ControlRef)

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void startUpShowsOnlyTheMainWindowWithTheOthersLoaded() {
    Desktop d;
    d.session.start();
    QVERIFY(d.session.window(WindowId::Main).isVisible());
    QVERIFY(!d.session.window(WindowId::Time).isVisible());
    QVERIFY(!d.session.window(WindowId::Track).isVisible());
    QVERIFY(d.model().loaded(WindowId::Time));
    QVERIFY(d.model().loaded(WindowId::Track));
    QCOMPARE(d.session.window(WindowId::Main).windowTitle(), QStringLiteral("SKARVEL"));

    // The widgets show what start-up wrote: the site from defaults.txt, the
    // first entry of tvro.tle and its epoch in the hidden track window.
    const std::vector<std::string> tle = SampleLines("tvro.tle");
    QCOMPARE(d.find<QLineEdit>(WindowId::Main, "lates")->text(), QStringLiteral("40"));
    QCOMPARE(d.find<QLineEdit>(WindowId::Main, "Text3")->text(), QStringLiteral("tvro.tle"));
    const QStringList entry =
        d.find<QPlainTextEdit>(WindowId::Main, "Text24")->toPlainText().split('\n');
    QCOMPARE(entry.size(), 3);
    QCOMPARE(entry[0].trimmed(), Trimmed(tle[0]));
    QCOMPARE(entry[1], QString::fromStdString(tle[1]));
    QCOMPARE(d.find<QLineEdit>(WindowId::Track, "epoctim")->text(),
             QString::fromStdString(tle[1].substr(18, 14)));
    // The chooser, the About text and the hidden inputs wait hidden, and
    // cost no widget until they are first shown.
    for (const char* name :
         {"Drive1", "Dir1", "File1", "ESCC", "kivabout", "Command2", "Command1", "ept", "raon"})
      QVERIFY2(!d.find<QWidget>(WindowId::Main, name), name);
  }

  void menuCommandHidesItsWindowAndShowsTheTarget_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < static_cast<int>(MenuCases().size()); ++row)
      QTest::newRow(MenuCases()[row].name) << row;
  }

  void menuCommandHidesItsWindowAndShowsTheTarget() {
    QFETCH(int, row);
    const MenuCase& c = MenuCases()[row];
    Desktop d;
    d.session.start();
    for (const Step& s : c.before) d.choose(s.window, s.item);
    QVERIFY(d.session.window(c.command.window).isVisible());
    // The start-up read's orbit is derived before any tick: the track
    // window's derived fields hold it before the window is first shown.
    const bool firstShowOfTrack = c.target == WindowId::Track;
    if (firstShowOfTrack)
      QVERIFY(d.find<QLineEdit>(WindowId::Track, "period")->text() != QStringLiteral("period"));

    d.choose(c.command.window, c.command.item);

    QVERIFY(!d.session.window(c.command.window).isVisible());
    QVERIFY(d.session.window(c.target).isVisible());
    QCOMPARE(VisibleWindows(d), 1);
    QCOMPARE(d.model().active(), std::optional<WindowId>(c.target));
    if (firstShowOfTrack) {
      // Showing the track window runs orbcalc at once, before any tick.
      for (const char* name : {"period", "asemmajax", "lonofnode"}) {
        QVERIFY2(d.find<QLineEdit>(WindowId::Track, name)->text() != QString::fromLatin1(name),
                 name);
      }
    }
  }

  void typedLatitudeChangesTheResultsAtTheNextTick() {
    Desktop d;
    d.session.start();
    d.wait(1000);
    auto* elev = d.find<QPlainTextEdit>(WindowId::Main, "elev");
    const QString before = elev->toPlainText();

    auto* lates = d.find<QLineEdit>(WindowId::Main, "lates");
    lates->selectAll();
    QTest::keyClicks(lates, QStringLiteral("-33.87"));
    QCOMPARE(d.model().peek(skarvel::kivtle::lates).text, std::string("-33.87"));
    QCOMPARE(elev->toPlainText(), before);  // nothing recomputes before the tick

    d.wait(1000);
    QCOMPARE(elev->toPlainText(), Shown(ElevationWithout("-33.87")));
    QVERIFY(elev->toPlainText() != Shown(ElevationWithout(std::nullopt)));
    QCOMPARE(elev->toPlainText(), Shown(d.model().peek(skarvel::kivtle::elev).text));
  }

  void scrollingTheCatalogueShowsTheNextEntry() {
    Desktop d;
    d.session.start();
    const std::vector<std::string> tle = SampleLines("tvro.tle");
    auto* bar = d.find<QScrollBar>(WindowId::Main, "VScroll1");
    auto* text24 = d.find<QPlainTextEdit>(WindowId::Main, "Text24");
    auto entry = [&](int n) {  // the n-th record of the file, as Text24 shows it
      const std::size_t at = 3 * static_cast<std::size_t>(n - 1);
      return QStringList{Trimmed(tle[at]), QString::fromStdString(tle[at + 1]),
                         QString::fromStdString(tle[at + 2])};
    };
    auto shown = [&] {
      QStringList lines = text24->toPlainText().split('\n');
      if (!lines.isEmpty()) lines[0] = lines[0].trimmed();
      return lines;
    };

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(d.model().peek(skarvel::kivtle::VScroll1).value, 2);
    QCOMPARE(shown(), entry(2));
    QCOMPARE(d.find<QLineEdit>(WindowId::Track, "epoctim")->text(),
             QString::fromStdString(tle[4].substr(18, 14)));

    // Dragging the thumb changes nothing until it is released.
    bar->setSliderDown(true);
    bar->setValue(4);
    bar->setValue(5);
    QCOMPARE(d.model().peek(skarvel::kivtle::VScroll1).value, 2);
    QCOMPARE(shown(), entry(2));
    bar->setSliderDown(false);
    QCOMPARE(d.model().peek(skarvel::kivtle::VScroll1).value, 5);
    QCOMPARE(shown(), entry(5));
  }

  void closingAnyWindowEndsTheProgram_data() {
    QTest::addColumn<WindowId>("closed");
    QTest::newRow("main") << WindowId::Main;
    QTest::newRow("time") << WindowId::Time;
    QTest::newRow("track") << WindowId::Track;
  }

  void closingAnyWindowEndsTheProgram() {
    QFETCH(WindowId, closed);
    Desktop d;
    d.session.start();
    for (const Step& s : RouteTo(closed)) d.choose(s.window, s.item);
    QVERIFY(d.session.window(closed).isVisible());
    QSignalSpy ended(&d.session, &Session::ended);

    d.session.window(closed).close();

    QCOMPARE(ended.count(), 1);
    QVERIFY(d.model().ended());
    for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
      QCOMPARE(d.model().state(w), WindowState::Closed);
    QCOMPARE(VisibleWindows(d), 0);
    // Closing again, from any window, is over: nothing more happens.
    for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
      d.session.window(w).close();
    QCOMPARE(ended.count(), 1);
  }

  // The ALL SATELLITES window closes alone, and its menu item opens it again
  // with its table.
  void theListClosesAloneAndOpensAgain() {
    Desktop d;
    d.session.start();
    QSignalSpy ended(&d.session, &Session::ended);
    for (int round = 0; round < 3; ++round) {
      d.choose(WindowId::Main, "goallsats");
      QVERIFY(d.session.window(WindowId::AllSats).isVisible());
      QVERIFY(d.session.window(WindowId::Main).isVisible());
      auto* table = d.find<QTableWidget>(WindowId::AllSats, "List");
      QVERIFY(table);
      QCOMPARE(table->rowCount(), 38);
      // Opened again, it starts afresh: the search of the first round is gone.
      auto* search = d.find<QLineEdit>(WindowId::AllSats, "search");
      QVERIFY(search);
      QCOMPARE(search->text(), QString());
      QTest::keyClicks(search, "GALAXY");
      QCOMPARE(d.model().peek(skarvel::allsats::List).rows.size(), std::size_t{7});
      d.session.window(WindowId::AllSats).close();
      QVERIFY(!d.session.window(WindowId::AllSats).isVisible());
      QCOMPARE(d.model().state(WindowId::AllSats), WindowState::Closed);
      QVERIFY(d.session.window(WindowId::Main).isVisible());
      QCOMPARE(ended.count(), 0);
    }
  }

  void theChooserReadsAnotherFile() {
    Desktop d;
    QDir(d.scratch.path()).mkdir(QStringLiteral("sets"));
    {
      // The first record of CelesTrak's "geo" group of 2026-08-08.
      QFile other(d.scratch.path() + QStringLiteral("/sets/other.tle"));
      QVERIFY(other.open(QIODevice::WriteOnly));
      other.write(
          "TDRS 3                  \r\n"
          "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999\r\n"
          "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919\r\n");
    }
    d.session.start();
    d.choose(WindowId::Main, "OPEN");
    auto* dirs = d.find<QListWidget>(WindowId::Main, "Dir1");
    auto* files = d.find<QListWidget>(WindowId::Main, "File1");
    for (const char* name : {"Drive1", "Dir1", "File1", "ESCC"})
      QVERIFY2(d.find<QWidget>(WindowId::Main, name)->isVisible(), name);

    auto doubleClick = [](QListWidget* list, const QString& text) {
      const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
      QVERIFY2(found.size() == 1, qPrintable(text));
      DoubleClick(list->viewport(), list->visualItemRect(found[0]).center());
    };
    doubleClick(dirs, QStringLiteral("sets"));
    QCOMPARE(d.model().peek(skarvel::kivtle::Dir1).text,
             (d.scratch.path() + "/sets").toStdString());
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("other.tle"));

    doubleClick(files, QStringLiteral("other.tle"));
    const QString chosen = d.scratch.path() + QStringLiteral("/sets/other.tle");
    QCOMPARE(d.model().peek(skarvel::kivtle::Text3).text, chosen.toStdString());
    QCOMPARE(d.find<QLineEdit>(WindowId::Main, "Text3")->text(), chosen);
    QVERIFY(d.find<QPlainTextEdit>(WindowId::Main, "Text24")->toPlainText().startsWith("TDRS 3"));
    QVERIFY(!dirs->isVisible());
    QVERIFY(!files->isVisible());

    // Opened again, the chooser stands where it was left; "esc" only hides it.
    d.choose(WindowId::Main, "OPEN");
    QCOMPARE(files->count(), 1);
    QTest::mouseClick(d.find<QPushButton>(WindowId::Main, "ESCC"), Qt::LeftButton);
    QVERIFY(!dirs->isVisible());
    QCOMPARE(d.model().peek(skarvel::kivtle::Text3).text, chosen.toStdString());
  }

  void theAboutTextHidesOnAKeyAndOnTheFocusLeaving() {
    Desktop d;
    d.session.start();
    d.choose(WindowId::Main, "ABOUT");
    auto* about = d.find<QPlainTextEdit>(WindowId::Main, "kivabout");
    auto* ok = d.find<QPushButton>(WindowId::Main, "Command2");
    QVERIFY(about && ok);
    QVERIFY(about->isVisible());
    QVERIFY(ok->isVisible());
    const QString text = about->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("SKARVEL\n")));
    QVERIFY(text.contains(QStringLiteral(" Version 1.02")));

    // A key hides the text and is not typed into it; the OK button stays.
    QTest::keyClick(about, Qt::Key_A);
    QVERIFY(!about->isVisible());
    QVERIFY(ok->isVisible());
    QCOMPARE(about->toPlainText(), text);

    // A click into another field takes the focus from the text, which hides it.
    d.choose(WindowId::Main, "ABOUT");
    QVERIFY(about->isVisible());
    QTest::mouseClick(d.find<QLineEdit>(WindowId::Main, "lates"), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QVERIFY(ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isVisible());
  }

  // A control hidden at start-up gets its widget when first shown, and it
  // shows what the model holds then, not what the layout table says: the
  // About text the load handler wrote, the size it gave the box, the focus;
  // it lies among the others and in the focus order as if made with them.
  void aHiddenControlIsMadeWhenFirstShownAsTheModelHoldsIt() {
    Desktop d;
    d.session.start();
    QVERIFY(!d.find<QWidget>(WindowId::Main, "kivabout"));
    d.choose(WindowId::Main, "ABOUT");
    auto* about = d.find<QPlainTextEdit>(WindowId::Main, "kivabout");
    QVERIFY(about);
    QVERIFY(about->isVisible());
    const skarvel::ControlState& held = d.model().peek(skarvel::kivtle::kivabout);
    QCOMPARE(about->toPlainText(), Shown(held.text));
    QVERIFY(about->toPlainText() != QStringLiteral("Text2"));  // the layout table's text
    QCOMPARE(about->size(), QSize(held.width / 15, held.height / 15));
    QCOMPARE(d.session.window(WindowId::Main).focusWidget(), about);
    QCOMPARE(d.model().focus(), std::optional<ControlRef>(skarvel::kivtle::kivabout));

    d.choose(WindowId::Main, "OPEN");
    auto* client = d.find<QWidget>(WindowId::Main, "Text3")->parentWidget();
    const auto stackedAt = [&](const char* name) {
      return client->children().indexOf(d.find<QWidget>(WindowId::Main, name));
    };
    // The model raised the lists over the clock field they overlap; the esc
    // button lies over the label and under the field that come before and
    // after it in the table.
    QVERIFY(stackedAt("Dir1") > stackedAt("kivlocurtim"));
    QVERIFY(stackedAt("ESCC") > stackedAt("Label1"));
    QVERIFY(stackedAt("ESCC") < stackedAt("kivinc"));
    auto* dirs = d.find<QListWidget>(WindowId::Main, "Dir1");
    QCOMPARE(dirs->toolTip(), QString::fromStdString(d.model().peek(skarvel::kivtle::Dir1).text));
    QVERIFY(dirs->count() > 0);
    // Tab order: Text3, then Drive1, then the clock field.
    QCOMPARE(d.find<QWidget>(WindowId::Main, "Text3")->nextInFocusChain(),
             d.find<QWidget>(WindowId::Main, "Drive1"));
  }

  void aFieldThatCannotBeComputedIsTintedWithItsReason() {
    Desktop d;
    d.session.start();
    d.choose(WindowId::Main, "gotrack");
    const ControlRef fraction = skarvel::kivtletk3::Text3;
    auto* field = d.find<QLineEdit>(WindowId::Track, "Text3");
    const QColor plain = field->palette().color(QPalette::Base);

    // 1e308 revolutions at epoch leave no whole number of revolutions to
    // take the fraction of.
    auto* epocrev = d.find<QLineEdit>(WindowId::Track, "epocrev");
    epocrev->selectAll();
    QTest::keyClicks(epocrev, QStringLiteral("1e308"));
    d.wait(1000);
    const std::string problem = d.model().peek(fraction).problem;
    QVERIFY2(!problem.empty(), "the present-revolution fraction should be marked");
    // The reason first, then what the field shows.
    const QString tip =
        QStringLiteral("how far the satellite is through its present revolution, radians");
    QCOMPARE(field->toolTip(), QString::fromStdString(problem) + QStringLiteral("\n") + tip);
    QVERIFY(field->palette().color(QPalette::Base) != plain);

    epocrev->selectAll();
    QTest::keyClicks(epocrev, QStringLiteral("9441"));
    d.wait(1000);
    QVERIFY(d.model().peek(fraction).problem.empty());
    QCOMPARE(field->toolTip(), tip);
    QCOMPARE(field->palette().color(QPalette::Base), plain);
  }

  void aLayoutFaceResolvesToItsFirstStandInTheSystemHas_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("known");  // "asked=as listed"
    QTest::addColumn<QString>("family");
    QTest::newRow("the face itself")
        << "MS Sans Serif" << QStringList{"MS Sans Serif=MS Sans Serif"} << "MS Sans Serif";
    QTest::newRow("first stand-in there")
        << "MS Sans Serif"
        << QStringList{"Nimbus Sans=Nimbus Sans", "Liberation Sans=Liberation Sans"}
        << "Liberation Sans";
    QTest::newRow("spelled as the list spells it")
        << "MS Sans Serif" << QStringList{"Arial=ARIAL"} << "ARIAL";
    QTest::newRow("a nameless entry is no face")
        << "MS Sans Serif" << QStringList{"Arial=", "Helvetica=Helvetica"} << "Helvetica";
    QTest::newRow("none there") << "MS Sans Serif" << QStringList{} << "MS Sans Serif";
    QTest::newRow("another face has no stand-ins")
        << "Courier New" << QStringList{"Nimbus Sans=Nimbus Sans"} << "Courier New";
  }

  void aLayoutFaceResolvesToItsFirstStandInTheSystemHas() {
    QFETCH(QString, face);
    QFETCH(QStringList, known);
    QFETCH(QString, family);
    std::map<std::string, std::vector<std::string>> listed;
    for (const QString& k : known)
      listed[k.section('=', 0, 0).toStdString()].push_back(k.section('=', 1).toStdString());
    const std::string asked = face.toStdString();
    const std::string resolved = skarvel::view::ResolveFamily(asked, [&](std::string_view f) {
      const auto found = listed.find(std::string(f));
      return found == listed.end() ? std::vector<std::string>{} : found->second;
    });
    QCOMPARE(QString::fromStdString(resolved), family);
  }

  // The main window's fields name the face that Qt draws, found at once, and
  // it draws exactly what the layout's face with its stand-ins as Qt's
  // substitutes drew: the same family, file and metrics.
  void theMainWindowsFontsNameTheFaceThatIsDrawn() {
    Desktop d;
    d.session.start();
    QFont old(QStringLiteral("MS Sans Serif"));
    const QStringList standIns = {"Microsoft Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans",
                                  "Helvetica"};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
    const auto restore =
        qScopeGuard([] { QFont::removeSubstitutions(QStringLiteral("MS Sans Serif")); });
    const QString drawn =
        QFontInfo(old).family().section(QStringLiteral(" ["), 0, 0);  // less its foundry
    if (!standIns.contains(drawn))
      QSKIP(qPrintable("this system has none of MS Sans Serif's stand-ins: " + drawn));
    const struct {
      const char* name;
      double points;  // the layout's size; 0 the application's
    } fields[] = {{"Text1", 9.75}, {"kivinc", 13.5}, {"Text9", 15}, {"azim", 12}, {"lates", 0}};
    for (const auto& field : fields) {
      const QFont font = d.find<QWidget>(WindowId::Main, field.name)->font();
      QVERIFY2(font.family() == drawn, field.name);
      QVERIFY2(font.pointSizeF() ==
                   (field.points > 0 ? field.points : QApplication::font().pointSizeF()),
               field.name);
      old.setPointSizeF(font.pointSizeF());
      const QFontMetricsF now(font), before(old);
      QCOMPARE(now.ascent(), before.ascent());
      QCOMPARE(now.descent(), before.descent());
      QCOMPARE(now.lineSpacing(), before.lineSpacing());
      QCOMPARE(now.horizontalAdvance(QStringLiteral("Scroll Elements 0.2804")),
               before.horizontalAdvance(QStringLiteral("Scroll Elements 0.2804")));
    }
  }

  // Where no control covers it, the main window's client area shows its
  // picture, pixel for pixel, and its back colour beyond the picture.
  void theMainWindowShowsItsPictureWhereNoControlCoversIt() {
    Desktop d;
    d.session.start();
    auto* area = dynamic_cast<skarvel::view::ClientArea*>(
        d.find<QWidget>(WindowId::Main, "Text3")->parentWidget());
    QVERIFY(area);
    QTRY_VERIFY(area->pictureReady());
    const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = skarvel::view::MainPicture(QSize(640, 438), shown.devicePixelRatio());
    int compared = 0;
    for (int y = 0; y < area->height(); y += 3) {
      for (int x = 0; x < area->width(); x += 3) {
        if (area->childAt(x, y)) continue;
        const QRgb expected =
            x < 640 && y < 438 ? picture.pixel(x, y) : QColor(192, 255, 255).rgb();
        if (shown.pixel(x, y) != expected)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                               .arg(x)
                               .arg(y)
                               .arg(shown.pixel(x, y), 0, 16)
                               .arg(expected, 0, 16)));
        ++compared;
      }
    }
    QVERIFY2(compared > 1000, "most of the picture lies under the controls, but not all of it");
  }

  // The first frame does not wait for a picture: it shows the picture's
  // ground, the picture is drawn after it and shown in the next frame, and
  // kept for the frames after.
  void theFirstFrameShowsTheGroundAndThePictureFollows() {
    int drawn = 0;
    const auto draw = [&drawn](QSize size, qreal ratio) {
      ++drawn;
      QImage image(size * ratio, QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::red);
      return image;
    };
    const auto ground = [](QPainter& p, QSize size) {
      p.fillRect(QRect(QPoint(0, 0), size), Qt::blue);
    };
    {
      skarvel::view::ClientArea area(QSize(40, 30), Qt::cyan, QSize(20, 20), draw, ground);
      const QImage first = area.grab().toImage();  // what the first frame paints
      QCOMPARE(drawn, 0);
      QCOMPARE(first.pixelColor(5, 5), QColor(Qt::blue));
      QCOMPARE(first.pixelColor(30, 25), QColor(Qt::cyan));
      QVERIFY(!area.pictureReady());
    }
    drawn = 0;
    skarvel::view::ClientArea area(QSize(40, 30), Qt::cyan, QSize(20, 20), draw, ground);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // What the window shows, not a fresh rendering: after its first frame
    // with the ground, the frame the picture's coming asked for.
    const auto shown = [&area] {
      return area.screen()->grabWindow(area.winId()).toImage().pixelColor(5, 5);
    };
    QTRY_COMPARE(shown(), QColor(Qt::red));
    QVERIFY(area.pictureReady());
    area.update();
    QTest::qWait(20);
    QCOMPARE(shown(), QColor(Qt::red));
    QCOMPARE(drawn, 1);
  }

  // A picture kept as runs gives back its pixels, whatever part is painted
  // where, at any pixel ratio.
  void aPictureKeptAsRunsPaintsItsPixels_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QRect>("area");            // logical
    QImage flat(600, 3, QImage::Format_RGB32);  // runs longer than a run holds
    flat.fill(QColor(0, 128, 0));
    flat.setPixel(599, 2, qRgb(1, 2, 3));
    QImage noise(37, 23, QImage::Format_ARGB32);  // every pixel its own run; alpha dropped
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x)
        noise.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
    QImage twice = noise.copy();
    twice.setDevicePixelRatio(2);
    QTest::newRow("all of a flat row") << flat << QRect(0, 0, 600, 3);
    QTest::newRow("the end of a long run") << flat << QRect(590, 1, 10, 2);
    QTest::newRow("a single row") << flat << QRect(0, 2, 600, 1);
    QTest::newRow("noise, a part inside") << noise << QRect(5, 3, 11, 7);
    QTest::newRow("noise, a part over the edge") << noise << QRect(30, 20, 20, 20);
    QTest::newRow("ratio 2") << twice << QRect(2, 1, 9, 8);
  }

  void aPictureKeptAsRunsPaintsItsPixels() {
    QFETCH(QImage, image);
    QFETCH(QRect, area);
    const skarvel::view::RunImage runs(image);
    QCOMPARE(runs.size(), image.size());
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(image.devicePixelRatio());
    canvas.fill(Qt::magenta);
    {
      QPainter p(&canvas);
      runs.paint(p, area);
    }
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb expected =
            pixels.contains(x, y) ? (image.pixel(x, y) | 0xff000000u) : QColor(Qt::magenta).rgb();
        if (canvas.pixel(x, y) != expected)
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                               .arg(x)
                               .arg(y)
                               .arg(canvas.pixel(x, y), 0, 16)
                               .arg(expected, 0, 16)));
      }
  }

  void aFlatPictureTakesFewRuns() {
    QImage flat(600, 3, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QCOMPARE(skarvel::view::RunImage(flat).runCount(), std::size_t{9});  // 255 + 255 + 90 a row
    const QImage main = skarvel::view::MainPicture(QSize(640, 438), 1);
    QVERIFY(skarvel::view::RunImage(main).runCount() * 4 < std::size_t(main.sizeInBytes()) / 4);
  }

  // Each field tells what it shows from the start, before any mark.
  void everyFieldWithATipShowsIt() {
    Desktop d;
    d.session.start();
    int tips = 0;
    for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track}) {
      const skarvel::WindowSpec& layout = skarvel::SpecOf(w);
      for (const skarvel::ControlSpec& c : layout.controls) {
        if (c.tip.empty()) continue;
        auto* widget = d.find<QWidget>(w, std::string(c.name).c_str());
        QVERIFY2(widget, std::string(c.name).c_str());
        QCOMPARE(widget->toolTip(),
                 QString::fromUtf8(c.tip.data(), static_cast<qsizetype>(c.tip.size())));
        ++tips;
      }
    }
    QVERIFY(tips > 0);
    QCOMPARE(d.find<QWidget>(WindowId::Main, "decadj")->toolTip(),
             QStringLiteral("polar-mount declination offset, degrees"));
  }

  // The arrow keys move a scroll bar the way its own arrow buttons do: the
  // right (or bottom) one adds a step, the left (or top) one takes one off.
  void arrowKeysMoveAScrollBarAsItsArrowButtons_data() {
    QTest::addColumn<ControlRef>("ref");
    QTest::newRow("main latitude") << skarvel::kivtle::latessc;
    QTest::newRow("main longitude") << skarvel::kivtle::lonessc;
    QTest::newRow("main catalogue") << skarvel::kivtle::VScroll1;
    QTest::newRow("time UTC offset") << skarvel::kivtime::HScroll1;
    QTest::newRow("time month") << skarvel::kivtime::VScroll2;
  }

  void arrowKeysMoveAScrollBarAsItsArrowButtons() {
    QFETCH(ControlRef, ref);
    Desktop d;
    d.session.start();
    for (const Step& s : RouteTo(ref.window)) d.choose(s.window, s.item);
    const std::string name(skarvel::SpecOf(ref.window).controls[ref.index].name);
    auto* scroll = d.find<QScrollBar>(ref.window, name.c_str());
    QVERIFY(scroll);
    const bool horizontal = scroll->orientation() == Qt::Horizontal;
    const int step = scroll->singleStep();
    auto value = [&] { return d.model().peek(ref).value; };
    auto clickArrow = [&](QStyle::SubControl arrow) {
      QStyleOptionSlider option;
      option.initFrom(scroll);
      option.orientation = scroll->orientation();
      option.minimum = scroll->minimum();
      option.maximum = scroll->maximum();
      option.sliderPosition = scroll->sliderPosition();
      option.sliderValue = scroll->value();
      option.singleStep = scroll->singleStep();
      option.pageStep = scroll->pageStep();
      option.subControls = QStyle::SC_All;
      const QRect r = scroll->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, scroll);
      QTest::mouseClick(scroll, Qt::LeftButton, {}, r.center());
    };

    // Away from both ends, so that a step either way shows.
    d.session.run([&](WindowSet& ws) { ws.userScroll(ref, scroll->minimum() + 2 * step); });
    const int start = value();
    clickArrow(QStyle::SC_ScrollBarAddLine);
    const int byMouse = value() - start;
    QCOMPARE(byMouse, step);  // the right or bottom arrow adds
    clickArrow(QStyle::SC_ScrollBarSubLine);
    QCOMPARE(value(), start);

    scroll->setFocus();
    QTest::keyClick(scroll, horizontal ? Qt::Key_Right : Qt::Key_Down);
    QCOMPARE(value() - start, byMouse);
    QCOMPARE(scroll->value(), value());
    QTest::keyClick(scroll, horizontal ? Qt::Key_Left : Qt::Key_Up);
    QCOMPARE(value(), start);
  }

  // ESC in the file chooser acts as its "esc" button; without the chooser a
  // key in a field is only that.
  void escapeClosesTheFileChooser_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("file list") << QStringLiteral("File1");
    QTest::newRow("directory list") << QStringLiteral("Dir1");
    QTest::newRow("drive list") << QStringLiteral("Drive1");
    QTest::newRow("esc button") << QStringLiteral("ESCC");
  }

  void escapeClosesTheFileChooser() {
    QFETCH(QString, focus);
    Desktop d;
    d.session.start();
    d.choose(WindowId::Main, "OPEN");
    auto* target = d.find<QWidget>(WindowId::Main, focus.toLatin1().constData());
    QVERIFY(target->isVisible());
    const std::string file = d.model().peek(skarvel::kivtle::Text3).text;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    for (const char* name : {"Drive1", "Dir1", "File1", "ESCC"})
      QVERIFY2(!d.find<QWidget>(WindowId::Main, name)->isVisible(), name);
    QVERIFY(!d.model().peek(skarvel::kivtle::File1).visible);
    QCOMPARE(d.model().peek(skarvel::kivtle::Text3).text, file);  // nothing read

    // With the chooser hidden ESC in a field changes nothing.
    auto* lates = d.find<QLineEdit>(WindowId::Main, "lates");
    lates->setFocus();
    QTest::keyClick(lates, Qt::Key_Escape);
    QCOMPARE(d.model().peek(skarvel::kivtle::lates).text, std::string("40"));
    QVERIFY(!d.find<QWidget>(WindowId::Main, "ESCC")->isVisible());
  }

  // A message box opens centred over the window its message belongs to, or
  // over the window in front when that one is hidden.
  void aMessageBoxOpensCentredOverItsWindow_data() {
    QTest::addColumn<WindowId>("shown");  // shown besides the main window, and in front
    QTest::addColumn<WindowId>("from");   // the window whose bar is moved too far
    QTest::addColumn<WindowId>("over");
    QTest::newRow("the time window's own") << WindowId::Time << WindowId::Time << WindowId::Time;
    QTest::newRow("the main window's, the time window in front")
        << WindowId::Time << WindowId::Main << WindowId::Main;
    QTest::newRow("the time window's, hidden: the window in front")
        << WindowId::Main << WindowId::Time << WindowId::Main;
  }

  void aMessageBoxOpensCentredOverItsWindow() {
    QFETCH(WindowId, shown);
    QFETCH(WindowId, from);
    QFETCH(WindowId, over);
    Desktop d;
    d.session.start();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w)) w->close();
    d.session.run([shown](WindowSet& ws) { ws.show(shown); });
    // A Value beyond the bar's range, which the model reports.
    const ControlRef bar =
        from == WindowId::Time ? skarvel::kivtime::HScroll1 : skarvel::kivtle::latessc;
    d.session.run([bar](WindowSet& ws) { ws.userScroll(bar, 9999); });
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    QVERIFY(box);
    QVERIFY2(box->text().contains(QString::fromStdString(d.model().controlName(bar))),
             qPrintable(box->text()));
    const FormWindow& owner = d.session.window(over);
    QVERIFY(owner.isVisible());
    const QPoint centre = owner.frameGeometry().center();
    const QPoint boxCentre = box->frameGeometry().center();
    QVERIFY2((boxCentre - centre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box at %1,%2, window at %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(centre.x())
                            .arg(centre.y())));
    box->close();
  }

  // SAVE SITE's success is information, not a warning; a problem warns.
  void aSavedSiteIsSaidWithTheInformationIcon() {
    Desktop d;
    d.session.start();
    const auto closeBoxes = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w)) w->close();
    };
    const auto shownBox = []() -> QMessageBox* {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
      return nullptr;
    };
    closeBoxes();
    d.choose(WindowId::Main, "SAVESITE");
    QMessageBox* box = shownBox();
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("The site is saved in ")),
             qPrintable(box->text()));
    QCOMPARE(box->icon(), QMessageBox::Information);
    box->close();
    closeBoxes();
    // A site that cannot be saved warns.
    d.session.run([](WindowSet& ws) { ws.userEdit(skarvel::kivtle::lates, "north"); });
    d.choose(WindowId::Main, "SAVESITE");
    box = shownBox();
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("The site is not saved")),
             qPrintable(box->text()));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    box->close();
  }

  void aStartUpMessageReachesTheUser() {
    Desktop d(/*samples=*/false);  // defaults.txt without its element-set file
    d.session.start();
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    QVERIFY(box);
    QVERIFY2(box->text().contains(QStringLiteral("tvro.tle")), qPrintable(box->text()));
    QCOMPARE(box->windowModality(), Qt::NonModal);  // the timers go on behind it
    QVERIFY(d.session.window(WindowId::Main).isVisible());
    // Over the main window, whose start-up gave it.
    const QPoint centre = d.session.window(WindowId::Main).frameGeometry().center();
    QVERIFY((box->frameGeometry().center() - centre).manhattanLength() <= 4);
  }

  // SAVE SITE over a defaults.txt that is read-only asks first, saying why,
  // and replaces it only on Yes, keeping its mode.
  void saveSiteAsksBeforeReplacingAReadOnlyFile() {
    Desktop d;
    const QString file = d.scratch.path() + QStringLiteral("/defaults.txt");
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = ReadAll(file);
    d.session.start();
    CloseMessageBoxes();
    d.session.run([](WindowSet& ws) { ws.userScroll(skarvel::kivtle::latessc, 453); });
    for (const char* answer : {"No", "Yes"}) {
      d.choose(WindowId::Main, "SAVESITE");
      QMessageBox* box = OpenBox("question");
      QVERIFY2(box, answer);
      QCOMPARE(box->text(), QStringLiteral("Saving the site in ") + file +
                                QStringLiteral(": it is read-only (mode 0444). Replace it all "
                                               "the same?"));
      QCOMPARE(box->windowModality(), Qt::WindowModal);  // the timers go on behind it
      QCOMPARE(ReadAll(file), before);                   // nothing is written while it asks
      QVERIFY(!OpenBox("message"));                      // nor said to be refused
      QTest::mouseClick(
          box->button(std::string_view(answer) == "Yes" ? QMessageBox::Yes : QMessageBox::No),
          Qt::LeftButton);
      QTRY_VERIFY(!OpenBox("question"));
    }
    QVERIFY2(ReadAll(file).contains("\n45.3,"), ReadAll(file).constData());
    QCOMPARE(QFileInfo(file).permissions() & (QFile::WriteOwner | QFile::WriteGroup),
             QFile::Permissions());
    QMessageBox* said = OpenBox("message");
    QVERIFY(said);
    QCOMPARE(said->text(), QStringLiteral("The site is saved in ") + file + QStringLiteral("."));
  }

  // SAVE TRACK to a file with a second name: the save dialog gives the path,
  // then the question says why, and Yes replaces it.
  void saveTrackAsksBeforeReplacingALinkedFile() {
    Desktop d;
    const QString file = d.scratch.path() + QStringLiteral("/track.csv");
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old\n");
    }
    const QByteArray second = (d.scratch.path() + QStringLiteral("/kept.csv")).toLocal8Bit();
    QCOMPARE(::link(file.toLocal8Bit().constData(), second.constData()), 0);
    d.session.start();
    d.wait(1500);
    d.choose(WindowId::Main, "gosky");
    d.wait(1000);
    CloseMessageBoxes();
    // The save dialog is the standard one, modal: it is answered from the
    // event loop it runs, and so is its own question, whether to replace a
    // file that is there.
    bool chosen = false, replaced = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !chosen) {
        dialog->selectFile(file);
        // Later, from the dialog's loop: its question runs a loop of its own,
        // in which this timer must tick again.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        chosen = true;
      } else if (auto* box = qobject_cast<QMessageBox*>(modal);
                 box && chosen && box->objectName() != QLatin1String("question")) {
        QMetaObject::invokeMethod(box->button(QMessageBox::Yes), "click", Qt::QueuedConnection);
        replaced = true;
        answer.stop();
      }
    });
    answer.start(20);
    d.choose(WindowId::Sky, "SAVETRACK");
    QVERIFY(chosen && replaced);
    QMessageBox* box = OpenBox("question");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Saving the track in ") + file +
                              QStringLiteral(": it has 2 hard links: its other names would keep "
                                             "the old text. Replace it all the same?"));
    QCOMPARE(ReadAll(file), QByteArray("old\n"));
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    // The track, after its comment lines.
    QTRY_VERIFY(ReadAll(file).startsWith("# Skarvel ") && ReadAll(file).contains("\nUTC,"));
    QCOMPARE(ReadAll(d.scratch.path() + QStringLiteral("/kept.csv")), QByteArray("old\n"));
  }

  // The window that only the tests know, with a series and a table.
  void aSeriesIsDrawnFromTheModelsLines() {
    ScratchDir scratch(true);
    VirtualClock clock{Start()};
    Session session{clock, skarvel::tiny::Registry()};
    session.start();
    session.run([](WindowSet& ws) { ws.show(skarvel::tiny::kId); });
    FormWindow& form = session.window(skarvel::tiny::kId);
    QVERIFY(form.isVisible());
    auto* plot = form.findChild<skarvel::view::SeriesWidget*>(QStringLiteral("Plot"));
    QVERIFY(plot);
    QVERIFY(plot->lines() == skarvel::tiny::PlotLines());

    // The "now" dot (the third line's colour) lies over the track's 6h point,
    // and the middle of the plot, away from every line, is bare.
    const QImage picture = plot->grab().toImage();
    const QPoint now = plot->toWidget(4, 2).toPoint();
    QCOMPARE(picture.pixelColor(now), QColor(0, 128, 0));
    const QColor bare = plot->palette().color(QPalette::Base);
    QCOMPARE(picture.pixelColor(plot->toWidget(4, 0).toPoint()), bare);
    // One unit is as long on both axes: x spans 20 units, y 7.
    const QPointF origin = plot->toWidget(0, 0);
    QCOMPARE(plot->toWidget(1, 0).x() - origin.x(), origin.y() - plot->toWidget(0, 1).y());

    // A change of the model's lines reaches the widget.
    const std::vector<skarvel::SeriesLine> lines = {{.name = "one", .points = {{1, 1, ""}}}};
    session.run([&](WindowSet& ws) { ws.setSeries(skarvel::tiny::Plot, lines); });
    QVERIFY(plot->lines() == lines);
  }

  // The sky track window opens from the main window's SKY menu, draws its
  // plot from the model's lines, and closes alone.
  void theSkyWindowOpensFromTheMenuAndDrawsItsPlot() {
    Desktop d;
    d.session.start();
    d.wait(1500);
    d.choose(WindowId::Main, "gosky");
    d.wait(1000);
    FormWindow& sky = d.session.window(WindowId::Sky);
    QVERIFY(sky.isVisible());
    QVERIFY(d.session.window(WindowId::Main).isVisible());
    // An aim typed away from the track, so that its mark stands alone.
    d.session.run([](WindowSet& ws) {
      const double az = std::stod(ws.peek(skarvel::skytrack::AIMAZ).text);
      ws.userEdit(skarvel::skytrack::AIMAZ, std::to_string(az + 1.5));
      ws.userCommit(skarvel::skytrack::AIMAZ);
    });
    auto* plot = d.find<skarvel::view::SeriesWidget>(WindowId::Sky, "PLOT");
    QVERIFY(plot);
    const std::vector<skarvel::SeriesLine>& lines = d.model().peek(skarvel::skytrack::PLOT).lines;
    QVERIFY(!lines.empty());
    QVERIFY(plot->lines() == lines);
    // The aim's mark is drawn where the aim is, and the plot is not bare there.
    const skarvel::SeriesLine* aim = nullptr;
    for (const skarvel::SeriesLine& l : lines)
      if (l.name == "aim") aim = &l;
    QVERIFY(aim && aim->points.size() == 1);
    const QImage picture = plot->grab().toImage();
    const QPoint at = plot->toWidget(aim->points[0].x, aim->points[0].y).toPoint();
    QVERIFY(picture.pixelColor(at) != plot->palette().color(QPalette::Base));

    sky.close();
    QVERIFY(!sky.isVisible());
    QVERIFY(d.session.window(WindowId::Main).isVisible());
    QVERIFY(!d.model().ended());
  }

  // In the sky track window a dish value is taken when the edit ends (Enter,
  // or the focus leaving the box), never at a keystroke on the way.
  void aTypedDishValueIsTakenWhenTheEditEnds() {
    Desktop d;
    d.session.start();
    d.wait(1500);
    d.choose(WindowId::Main, "gosky");
    d.wait(1000);
    FormWindow& sky = d.session.window(WindowId::Sky);
    sky.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sky));
    auto* diameter = d.find<QLineEdit>(WindowId::Sky, "DIAMETER");
    auto* frequency = d.find<QLineEdit>(WindowId::Sky, "FREQUENCY");
    QVERIFY(diameter && frequency);
    const std::string beam = d.model().peek(skarvel::skytrack::BEAMWIDTH).text;
    diameter->setFocus(Qt::MouseFocusReason);
    diameter->selectAll();
    QTest::keyClicks(diameter, QStringLiteral("1,2"));
    QCOMPARE(d.model().peek(skarvel::skytrack::DIAMETER).text, std::string("1,2"));
    d.wait(1000);
    QCOMPARE(d.model().peek(skarvel::skytrack::BEAMWIDTH).text, beam);  // "1" was never taken
    QTest::keyClick(diameter, Qt::Key_Return);
    QCOMPARE(diameter->text(), QStringLiteral("1.2"));
    QCOMPARE(d.model().peek(skarvel::skytrack::BEAMWIDTH).text, beam);
    QCOMPARE(d.model().peek(skarvel::skytrack::DIAMETER).problem, std::string());

    // 2,4 typed, then the focus moves on: the beam is halved.
    diameter->selectAll();
    QTest::keyClicks(diameter, QStringLiteral("2,4"));
    QCOMPARE(d.model().peek(skarvel::skytrack::BEAMWIDTH).text, beam);
    frequency->setFocus(Qt::TabFocusReason);
    QCOMPARE(diameter->text(), QStringLiteral("2.4"));
    QVERIFY(d.model().peek(skarvel::skytrack::BEAMWIDTH).text != beam);
    // The box the focus only passed through takes nothing anew.
    const std::string beam24 = d.model().peek(skarvel::skytrack::BEAMWIDTH).text;
    diameter->setFocus(Qt::TabFocusReason);
    QCOMPARE(d.model().peek(skarvel::skytrack::BEAMWIDTH).text, beam24);
  }

  // The keyboard starts on the first site field; Alt+F opens "FILE" and
  // types nothing into a field; F10 reaches the menu bar. The titles show
  // their mnemonics while the model keeps its captions.
  void theKeyboardStartsOnTheSiteAndReachesTheMenus() {
    Desktop d;
    d.session.start();
    FormWindow& main = d.session.window(WindowId::Main);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* lones = d.find<QLineEdit>(WindowId::Main, "lones");
    QVERIFY(lones);
    QCOMPARE(QApplication::focusWidget(), lones);
    const std::string file = d.model().peek(skarvel::kivtle::Text3).text;
    const std::string longitude = d.model().peek(skarvel::kivtle::lones).text;

    auto* menu = d.find<QMenu>(WindowId::Main, "FILE");
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&FILE"));
    QCOMPARE(d.model().peek(skarvel::kivtle::FILE).text, std::string("FILE"));
    QTest::keyClick(lones, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(d.model().peek(skarvel::kivtle::Text3).text, file);
    QCOMPARE(d.model().peek(skarvel::kivtle::lones).text, longitude);
    QCOMPARE(lones->text(), QString::fromStdString(longitude));
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    QTest::keyClick(lones, Qt::Key_F10);
    QCOMPARE(main.menuBar()->activeAction(), menu->menuAction());

    // Each title its own letter: the track window's "TLE" and "TIME".
    QStringList titles;
    for (QAction* a : main.menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("&FILE"), QStringLiteral("&TIME"),
                                  QStringLiteral("&ABOUT"), QStringLiteral("     "),
                                  QStringLiteral("&SKY")}));
    titles.clear();
    for (QAction* a : d.session.window(WindowId::Track).menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("&TLE"), QStringLiteral("T&IME")}));
  }

  // FILE PRINT SHEET asks where in the standard save dialog, reached through
  // the main window's registry row, and writes the page there; the sky track
  // window the sheet is made from stays unopened.
  void printSheetAsksWhereAndWritesThePage() {
    Desktop d;
    d.session.start();
    d.wait(1500);
    const QString path = QDir(d.scratch.path()).filePath(QStringLiteral("sheet.pdf"));
    QString title;
    QTimer answer;
    int looks = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        title = dialog->windowTitle();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        answer.stop();
        return;
      }
      if (++looks > 200) answer.stop();  // no dialog in 10 s: the checks below fail
    });
    answer.start(50);
    d.choose(WindowId::Main, "PRINTSHEET");
    QCOMPARE(title, QStringLiteral("PRINT SHEET"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
    QVERIFY(!d.model().loaded(WindowId::Sky));
  }

  // When the first lines stay as they were, only the pixels of the others
  // are painted again, those that stay copied from a picture of them: the
  // window then shows what a plot drawn whole from the same lines shows.
  void aPlotPaintsAgainOnlyWhatChangedAsItWouldDrawItWhole_data() {
    QTest::addColumn<int>("at");
    for (std::size_t i = 0; i < PlotChanges().size(); ++i)
      QTest::newRow(PlotChanges()[i].name) << static_cast<int>(i);
  }
  void aPlotPaintsAgainOnlyWhatChangedAsItWouldDrawItWhole() {
    QFETCH(int, at);
    const PlotChange& change = PlotChanges()[static_cast<std::size_t>(at)];
    // In a window, as a control is.
    QWidget window;
    window.resize(260, 220);
    skarvel::view::SeriesWidget plot(true, &window);
    plot.setGeometry(10, 10, 240, 200);
    plot.setLines(skarvel::tiny::PlotLines());
    PaintedRegion painted(&plot);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!painted.region.isEmpty());
    // Until the window has done every paint of its show.
    WaitUntilNothingPaints(painted);
    for (const std::vector<std::vector<skarvel::SeriesLine>>& step : change.steps) {
      for (const std::vector<skarvel::SeriesLine>& lines : step) plot.setLines(lines);
      // What the window shows, painted from the event loop (the picture of
      // the lines that stay is painted within setLines).
      painted.region = QRegion();
      QTRY_VERIFY(!painted.region.isEmpty());
    }
    // The last step painted a part of the plot, or all of it.
    QCOMPARE(QRegion(plot.rect()).subtracted(painted.region).isEmpty(), !change.partial);

    skarvel::view::SeriesWidget whole(true, nullptr);
    whole.resize(plot.size());
    whole.setLines(change.steps.back().back());
    const QImage expected = whole.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = window.screen()
                             ->grabWindow(window.winId())
                             .toImage()
                             .copy(plot.geometry())
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    int differ = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != expected.pixel(x, y) && differ++ == 0) first = {x, y};
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3")
                                         .arg(differ)
                                         .arg(first.x())
                                         .arg(first.y())));
  }

  void aTableShowsItsRowsSortsByNumberAndReportsTheModelsRow() {
    ScratchDir scratch(true);
    VirtualClock clock{Start()};
    Session session{clock, skarvel::tiny::Registry()};
    session.start();
    session.run([](WindowSet& ws) { ws.show(skarvel::tiny::kId); });
    FormWindow& form = session.window(skarvel::tiny::kId);
    auto* table = form.findChild<skarvel::view::TableWidget*>(QStringLiteral("List"));
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("West longitude"));
    QCOMPARE(table->rowCount(), 4);
    auto column = [table](int c) { return ColumnTexts(*table, c); };
    // The model's order first; a click on a title sorts by its numbers (as
    // text, 101 and 107.3 would come before 72).
    QCOMPARE(column(0), (QStringList{"AMC-6", "GALAXY 3C", "ANIK F1R, \"spare\"", "SES-1"}));
    ClickTitle(*table, 1);
    QCOMPARE(column(1), (QStringList{"72", "95", "101", "107.3"}));
    ClickTitle(*table, 1);
    QCOMPARE(column(1), (QStringList{"107.3", "101", "95", "72"}));

    // A double-click on the second row shown (SES-1, the model's fourth)
    // reaches the model as the model's row.
    const QRect second = table->visualItemRect(table->item(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(session.model().peek(skarvel::tiny::Count).text, std::string("picked SES-1"));
    QCOMPARE(session.model().peek(skarvel::tiny::List).activeRow, 3);

    // New rows from the model keep the user's order.
    session.run([](WindowSet& ws) {
      ws.setTable(skarvel::tiny::List, {{{"A", {}}, {"5", 5.0}}, {{"B", {}}, {"50", 50.0}}});
    });
    QCOMPARE(column(0), (QStringList{"B", "A"}));
  }

  // New texts in the same columns and rows change those cells where they are
  // shown and paint only them; a new number in the column the user sorted by
  // sorts the rows again.
  void aTableChangesOnlyTheCellsWhoseTextsChange() {
    QWidget window;
    window.resize(300, 220);
    skarvel::view::TableWidget table([](int) {}, &window);
    table.setGeometry(10, 10, 280, 200);
    const std::vector<std::string> columns{"Name", "West longitude"};
    std::vector<skarvel::TableRow> rows = skarvel::tiny::ListRows();
    table.setTable(columns, rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto column = [&table](int c) { return ColumnTexts(table, c); };
    ClickTitle(table, 1);
    QCOMPARE(column(0), (QStringList{"AMC-6", "GALAXY 3C", "SES-1", "ANIK F1R, \"spare\""}));
    table.selectRow(1);
    PaintedRegion painted(table.viewport());
    WaitUntilNothingPaints(painted);
    const QTableWidgetItem* kept = table.item(0, 0);

    rows[3][0].text = "SES-1 (moved)";
    table.setTable(columns, rows);
    // The row the user selected stays selected.
    QCOMPARE(table.currentRow(), 1);
    QVERIFY(table.item(1, 0)->isSelected());
    QCOMPARE(column(0),
             (QStringList{"AMC-6", "GALAXY 3C", "SES-1 (moved)", "ANIK F1R, \"spare\""}));
    QCOMPARE(table.item(0, 0), kept);
    const QRect changed = table.visualItemRect(table.item(2, 0));
    QTRY_VERIFY(!painted.region.isEmpty());
    QVERIFY2(QRegion(changed).united(painted.region) == QRegion(changed),
             "cells whose texts stayed were painted again");

    rows[3][1] = {"60", 60.0};
    table.setTable(columns, rows);
    QCOMPARE(column(0),
             (QStringList{"SES-1 (moved)", "AMC-6", "GALAXY 3C", "ANIK F1R, \"spare\""}));
    QCOMPARE(column(1), (QStringList{"60", "72", "95", "107.3"}));
    QCOMPARE(table.modelRow(0), 3);
    QCOMPARE(table.modelRow(3), 2);

    // A row fewer, the others as they were: the table is filled anew.
    rows.pop_back();
    table.setTable(columns, rows);
    QCOMPARE(column(0), (QStringList{"AMC-6", "GALAXY 3C", "ANIK F1R, \"spare\""}));
  }

  // A crafted name shows its control characters as control pictures and its
  // bidirectional controls and bad bytes as U+FFFD, in a text box, on a
  // button and in a table; the model keeps the bytes as they were.
  void controlCharactersShowAsVisibleMarks() {
    ScratchDir scratch(true);
    VirtualClock clock{Start()};
    Session session{clock, skarvel::tiny::Registry()};
    session.start();
    const std::string crafted(
        "A\0B\x1b[2J\x07\xE2\x80\xAE"
        "C\xFF",
        13);
    session.run([&crafted](WindowSet& ws) {
      ws.show(skarvel::tiny::kId);
      ws.setText(skarvel::tiny::Count, crafted);
      ws.setText(skarvel::tiny::Bump, crafted);
      ws.setTable(skarvel::tiny::List, {{{crafted, {}}, {"1", 1.0}}});
    });
    FormWindow& form = session.window(skarvel::tiny::kId);
    const QString shown = QString::fromUtf16(u"A\u2400B\u241B[2J\u2407\uFFFDC\uFFFD");
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("Count"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Bump"));
    auto* table = form.findChild<skarvel::view::TableWidget*>(QStringLiteral("List"));
    QVERIFY(box && button && table);
    QCOMPARE(box->text(), shown);
    QCOMPARE(button->text(), shown);
    QCOMPARE(table->item(0, 0)->text(), shown);
    QCOMPARE(session.model().peek(skarvel::tiny::Count).text, crafted);
  }

  // A column of numbers sorts by number, with its text-only cells around
  // them: an empty cell (a figure that cannot be computed) below every
  // number, a cell of words above every number, whatever digits the words
  // begin with; among themselves the words sort as texts. The descending
  // order is the ascending one turned round.
  void aColumnOfNumbersKeepsItsTextOnlyCellsAtItsEnds() {
    QWidget window;
    window.resize(300, 260);
    skarvel::view::TableWidget table([](int) {}, &window);
    table.setGeometry(10, 10, 280, 240);
    const std::vector<std::string> columns{"Name", "West longitude"};
    std::vector<skarvel::TableRow> rows = skarvel::tiny::ListRows();
    rows.push_back({{"OLD", {}}, {"150 days old", {}}});
    rows.push_back({{"LOW", {}}, {"below the horizon", {}}});
    rows.push_back({{"NONE", {}}, {"", {}}});
    rows.push_back({{"NEG", {}}, {"-3.5", -3.5}});
    rows.push_back({{"AGED", {}}, {"1000 days old", {}}});
    table.setTable(columns, rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto column = [&table](int c) { return ColumnTexts(table, c); };
    const QStringList ascending{"",
                                "-3.5",
                                "72",
                                "95",
                                "101",
                                "107.3",
                                "1000 days old",
                                "150 days old",
                                "below the horizon"};
    ClickTitle(table, 1);
    QCOMPARE(column(1), ascending);
    ClickTitle(table, 1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(column(1), descending);
    QCOMPARE(column(0).first(), QStringLiteral("LOW"));
  }

  // A table's columns take the widths of the texts of its rows whenever it
  // is filled anew, as when a message stood for them first, until the user
  // sets a width.
  void aTablesColumnsFollowItsTextsUntilTheUserSetsAWidth() {
    QWidget window;
    window.resize(400, 220);
    skarvel::view::TableWidget table([](int) {}, &window);
    table.setGeometry(10, 10, 380, 200);
    const std::vector<std::string> columns{"Name", "West longitude", "Note"};
    std::vector<skarvel::TableRow> rows = skarvel::tiny::ListRows();
    table.setTable(columns, rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QHeaderView* header = table.horizontalHeader();
    const int nameWidth = header->sectionSize(0);

    table.setTable(columns, {{{"Searching the year ahead for every satellite of the file.", {}}}});
    QVERIFY(header->sectionSize(0) > nameWidth);
    table.setTable(columns, rows);
    QCOMPARE(header->sectionSize(0), nameWidth);

    // The user's width stays.
    header->resizeSection(1, 150);
    table.setTable(columns, {{{"Searching the year ahead for every satellite of the file.", {}}}});
    table.setTable(columns, rows);
    QCOMPARE(header->sectionSize(1), 150);
  }

  // A text field's panel, drawn once and then copied, looks as Fusion draws
  // it over whatever lies under it: at most one level of one colour apart,
  // where the two blendings of a rounded corner's pixels round differently.
  // Each panel is drawn in three rounds: Fusion draws the first two times,
  // and the third is a copy.
  void aFieldsPanelIsCopiedAsFusionDrawsIt() {
    skarvel::view::Style style;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);
    QPalette yellow = fusion->standardPalette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    struct Case {
      QSize size;
      QStyle::State state;
      bool yellow;
    };
    const QStyle::State plain = QStyle::State_Enabled | QStyle::State_Sunken;
    // In an order that goes back to panels drawn before.
    const Case cases[] = {
        {{80, 21}, plain, false},
        {{80, 21}, plain | QStyle::State_HasFocus, false},
        {{80, 21}, QStyle::State_Sunken, false},
        {{80, 21}, plain, true},
        {{237, 49}, plain, false},
        {{80, 21}, plain, false},
        {{80, 21}, plain | QStyle::State_HasFocus, false},
        {{237, 49}, plain | QStyle::State_ReadOnly, true},
        {{80, 21}, plain, true},
    };
    for (int round = 0; round < 3; ++round)
      for (const Case& c : cases) {
        QStyleOptionFrame option;
        option.rect = QRect(QPoint(7, 5), c.size);
        option.state = c.state;
        option.lineWidth = 1;
        option.palette = c.yellow ? yellow : fusion->standardPalette();
        // A ground of every colour, as a picture under a field is.
        QImage ground(c.size.width() + 14, c.size.height() + 10, QImage::Format_RGB32);
        for (int y = 0; y < ground.height(); ++y)
          for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb(x * 37 % 256, y * 59 % 256, (x + y) * 23 % 256));
        QImage drawn = ground, copied = ground;
        {
          QPainter p(&drawn);
          fusion->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p);
        }
        {
          QPainter p(&copied);
          style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p);
        }
        int apart = 0, worst = 0;
        for (int y = 0; y < ground.height(); ++y)
          for (int x = 0; x < ground.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = copied.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            apart += d != 0;
            worst = std::max(worst, d);
          }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 x %2: %3 pixels apart, by up to %4")
                                            .arg(c.size.width())
                                            .arg(c.size.height())
                                            .arg(apart)
                                            .arg(worst)));
        QVERIFY(apart <= 16);
      }
  }

  // A series with a frame: the frame fills the widget less the room its
  // numbers take, its ticks and numbers around it, its lines cut at it, its
  // labels where the series places them, and its tips under the pointer.
  void aFramedPlotDrawsItsAxesLabelsAndTips() {
    skarvel::view::SeriesWidget plot(true, nullptr);
    plot.setFont(skarvel::view::LayoutFont("", 8));
    // Higher than wide: the frame fills the width between the margins.
    plot.resize(240, 320);
    const Lines lines = Framed();
    plot.setLines(lines);
    const std::optional<QRectF> frame = plot.frameRect();
    QVERIFY(frame);
    QCOMPARE(frame->topLeft(), plot.toWidget(200, 40));
    QCOMPARE(frame->bottomRight(), plot.toWidget(210, 30));
    // The point outside the frame does not widen it; one unit is as long
    // both ways (10 by 10 units: a square).
    QVERIFY(std::abs(frame->width() - frame->height()) < 1e-9);
    // Room for the numbers: the widest y number ("40") and the x numbers'
    // line and title below.
    const QFontMetricsF metrics(plot.font());
    QVERIFY(frame->left() >= skarvel::plot::kTickPx + metrics.horizontalAdvance("40"));
    QVERIFY(plot.height() - frame->bottom() >= 2 * metrics.height());

    const QImage picture = plot.grab().toImage();
    const QColor bare = plot.palette().color(QPalette::Base);
    // A tick below the frame at 204.
    const QPointF tick = plot.toWidget(204, 30);
    QVERIFY(picture.pixelColor(QPointF(tick.x(), tick.y() + 3).toPoint()) != bare);
    // The track is cut at the frame: drawn inside it on its way to 250, 35
    // and bare right of it.
    auto onTrack = [](double x) { return 39 - 4 * (x - 209) / 41; };
    QVERIFY(picture.pixelColor(plot.toWidget(209.5, onTrack(209.5)).toPoint()) != bare);
    const QPointF out = plot.toWidget(210.3, onTrack(210.3));
    QVERIFY(out.x() < plot.width() - 2);
    QCOMPARE(picture.pixelColor(out.toPoint()), bare);

    // The label east of its mark, within the box its estimate gives.
    const std::optional<QRectF> label = plot.labelRect(lines[5].points[0]);
    QVERIFY(label);
    const QPointF mark = plot.toWidget(205, 35);
    const skarvel::plot::BoxPx estimated =
        skarvel::plot::LabelBoxPx({skarvel::plot::Side::E, 1}, skarvel::plot::TextSizePx("12h", 8));
    const QRectF estimate(QPointF(mark.x() + estimated.left, mark.y() - estimated.top),
                          QPointF(mark.x() + estimated.right, mark.y() - estimated.bottom));
    QVERIFY2(estimate.contains(*label), "drawn within its estimate");
    QVERIFY(label->left() > mark.x() + skarvel::plot::kMarkReachPx);
    int ink = 0;
    for (int y = static_cast<int>(label->top()); y < label->bottom(); ++y)
      for (int x = static_cast<int>(label->left()); x < label->right(); ++x)
        ink += picture.pixelColor(x, y) != bare;
    QVERIFY(ink > 10);
    QVERIFY(!plot.labelRect({205, 35, "12h"}));  // not a placed label
    // A data point's name is not drawn: bare where an unframed plot would
    // write it, up and right of the mark.
    const QPointF named = plot.toWidget(202.2, 38.5);
    for (int dy = 2; dy < 10; ++dy)
      for (int dx = 8; dx < 30; ++dx)
        QCOMPARE(picture.pixelColor(QPointF(named.x() + dx, named.y() - dy).toPoint()), bare);

    // The tip of the point under the pointer, and none away from it.
    QCOMPARE(plot.tipAt(mark + QPointF(2, 1)), QStringLiteral("12h tip"));
    QCOMPARE(plot.tipAt(mark + QPointF(20, 0)), QString());
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QHelpEvent help(QEvent::ToolTip, (mark + QPointF(1, 1)).toPoint(),
                    plot.mapToGlobal((mark + QPointF(1, 1)).toPoint()));
    QApplication::sendEvent(&plot, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("12h tip"));
    QToolTip::hideText();
  }

  // The plots' labels are placed by the computations, which estimate their
  // size: the desktop draws each text no wider and no higher.
  void aPlotsTextsAreDrawnWithinTheirEstimates() {
    const char* texts[] = {"highest",
                           "lowest",
                           "east",
                           "west",
                           "aim",
                           "now",
                           "horizon",
                           "12h",
                           "23h",
                           "peak 23:45:00 EDT",
                           "threshold 1.06\xC2\xB0",
                           "143.25",
                           "-0.05",
                           "359.99",
                           "00:00",
                           "elevation (deg)",
                           "azimuth (deg true)",
                           "WMW"};
    for (double pt : {0.0, 8.0, 9.0, 12.0}) {
      const QFontMetricsF metrics(skarvel::view::LayoutFont("", pt));
      for (const char* text : texts) {
        const skarvel::plot::SizePx estimate = skarvel::plot::TextSizePx(text, pt);
        QVERIFY2(metrics.horizontalAdvance(QString::fromUtf8(text)) <= estimate.width, text);
        QVERIFY2(metrics.height() <= estimate.height, text);
      }
    }
  }

  // A window that can be resized opens beside the main window, its
  // controls follow it as its layout says, and below its smallest size it
  // scrolls.
  void aWindowThatCanBeResizedOpensBesideTheMainOneAndItsControlsFollow() {
    ScratchDir scratch(true);
    VirtualClock clock{Start()};
    Session session{clock, skarvel::stretchy::Registry()};
    session.start();
    FormWindow& main = session.window(WindowId::Main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    session.run([](WindowSet& ws) { ws.show(skarvel::stretchy::kId); });
    FormWindow& form = session.window(skarvel::stretchy::kId);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    const QRect mainFrame = main.frameGeometry(), frame = form.frameGeometry();
    QVERIFY(screen.contains(frame));
    QVERIFY(!frame.intersects(mainFrame));
    const skarvel::ScreenRect at = skarvel::BesidePlace(
        {mainFrame.x(), mainFrame.y(), mainFrame.width(), mainFrame.height()},
        {frame.width(), frame.height()}, {screen.x(), screen.y(), screen.width(), screen.height()});
    QCOMPARE(frame.topLeft(), QPoint(at.x, at.y));
    // At its layout size.
    QCOMPARE(form.clientSize(), QSize(368, 116));

    auto* name = form.findChild<QLineEdit*>(QStringLiteral("Name"));
    auto* notes = form.findChild<QPlainTextEdit*>(QStringLiteral("Notes"));
    auto* plot = form.findChild<skarvel::view::SeriesWidget*>(QStringLiteral("Plot"));
    auto* list = form.findChild<skarvel::view::TableWidget*>(QStringLiteral("List"));
    QVERIFY(name && notes && plot && list);
    const QRect nameAt = name->geometry(), notesAt = notes->geometry(), plotAt = plot->geometry(),
                listAt = list->geometry();
    form.resize(form.size() + QSize(200, 100));
    QTRY_COMPARE(form.clientSize(), QSize(568, 216));
    QCOMPARE(name->geometry(), nameAt);
    QCOMPARE(notes->geometry(), notesAt.adjusted(0, 0, 0, 100));
    QCOMPARE(plot->geometry(), plotAt.adjusted(0, 0, 200, 100));
    QCOMPARE(list->geometry(), listAt.adjusted(0, 100, 200, 100));

    // Smaller than its smallest (328 by 96): the area stays at that and
    // scrolls.
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("scroll"));
    QVERIFY(scroll);
    form.resize(300, 70);
    QTRY_COMPARE(form.clientSize(), QSize(328, 96));
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(plot->geometry(), plotAt.adjusted(0, 0, -40, -20));

    // A box too small for its text scrolls it rather than cut it.
    form.resize(form.size() + QSize(300, 200));
    session.run([](WindowSet& ws) {
      std::string text;
      for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\r\n";
      ws.setText(skarvel::stretchy::Notes, text);
    });
    QTRY_VERIFY(notes->verticalScrollBar()->maximum() > 0);
    QVERIFY(notes->verticalScrollBar()->isVisible());
    // The three windows of the first stage keep their size.
    QCOMPARE(main.minimumSize(), main.maximumSize());
  }

  // No box of a window that can be resized cuts its text, at its layout
  // size or at its smallest: a label is as high as its wrapped text, a
  // one-line box as wide as its text, a multi-line box shows all or
  // scrolls. For this tests' window and every window of the program's
  // registry that can be resized, each opened as the user opens it.
  void noBoxOfAWindowThatCanBeResizedCutsItsText() {
    auto check = [](FormWindow& form, const WindowSet& model, const char* where) {
      const skarvel::WindowSpec& window = model.specOf(form.id());
      const int menu = form.menuBar()->height();
      for (const bool smallest : {false, true}) {
        const QSize client =
            smallest ? QSize(skarvel::MinWidthOf(window) / 15, skarvel::MinHeightOf(window) / 15)
                     : QSize(window.width / 15, window.height / 15);
        form.resize(client + QSize(0, menu));
        QTRY_COMPARE(form.clientSize(), client);
        QTest::qWait(50);
        const QString at =
            QStringLiteral("%1 %2 at %3x%4")
                .arg(where, QString::fromUtf8(window.caption.data(),
                                              static_cast<int>(window.caption.size())))
                .arg(form.clientSize().width())
                .arg(form.clientSize().height());
        for (QLabel* label : form.findChildren<QLabel*>()) {
          if (!label->isVisible() || label->text().isEmpty()) continue;
          QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                   qPrintable(at + ": the label " + label->objectName()));
        }
        for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
          if (!edit->isVisible()) continue;
          const int room = edit->contentsRect().width() - 4;
          QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= room,
                   qPrintable(at + ": the box " + edit->objectName()));
        }
        for (QPlainTextEdit* edit : form.findChildren<QPlainTextEdit*>()) {
          if (!edit->isVisible()) continue;
          QVERIFY2(
              edit->verticalScrollBar()->maximum() == 0 || edit->verticalScrollBar()->isVisible(),
              qPrintable(at + ": the box " + edit->objectName()));
        }
      }
    };
    {
      ScratchDir scratch(true);
      VirtualClock clock{Start()};
      Session session{clock, skarvel::stretchy::Registry()};
      session.start();
      session.run([](WindowSet& ws) { ws.show(skarvel::stretchy::kId); });
      FormWindow& form = session.window(skarvel::stretchy::kId);
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      check(form, session.model(), "the tests'");
    }
    Desktop d;
    d.session.start();
    d.wait(1500);
    for (const auto& [item, id] :
         {std::pair("gosky", WindowId::Sky), std::pair("goallsats", WindowId::AllSats)}) {
      if (!d.model().specOf(id).resizable) continue;
      d.choose(WindowId::Main, item);
      d.wait(1000);
      FormWindow& form = d.session.window(id);
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      check(form, d.model(), "the program's");
    }
  }

  // A window brought forward is raised and active, open or not.
  void aWindowBroughtForwardIsActive() {
    ScratchDir scratch(true);
    VirtualClock clock{Start()};
    Session session{clock, skarvel::stretchy::Registry()};
    session.start();
    FormWindow& main = session.window(WindowId::Main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    session.run([](WindowSet& ws) { ws.bringForward(skarvel::stretchy::kId); });
    FormWindow& form = session.window(skarvel::stretchy::kId);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    // Open already.
    session.run([](WindowSet& ws) { ws.bringForward(skarvel::stretchy::kId); });
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    session.run([](WindowSet& ws) { ws.bringForward(WindowId::Main); });
    QTRY_COMPARE(QApplication::activeWindow(), &main);
  }

  // Columns too wide for their table together are narrowed, the widest
  // first and alike, their texts wrapped; with room again, they take their
  // texts' widths.
  void aTableFitsItsColumnsToItsWidthAndWrapsTheirTexts() {
    QWidget window;
    window.resize(260, 220);
    skarvel::view::TableWidget table([](int) {}, &window);
    table.setGeometry(10, 10, 240, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::vector<std::string> columns{"Name", "Marks", "Motor"};
    const std::vector<skarvel::TableRow> rows = {
        {{"GALAXY 3C", {}}, {"stale element set, below the horizon", {}}, {"12.3 W", {}}},
        {{"ANIK F1R", {}}, {"its lines fail a check", {}}, {"20.1 W", {}}}};
    table.setTable(columns, rows);
    QHeaderView* header = table.horizontalHeader();
    int total = 0;
    for (int c = 0; c < table.columnCount(); ++c) total += header->sectionSize(c);
    QVERIFY2(total <= table.viewport()->width(), qPrintable(QStringLiteral("%1 %2 %3 in %4")
                                                                .arg(header->sectionSize(0))
                                                                .arg(header->sectionSize(1))
                                                                .arg(header->sectionSize(2))
                                                                .arg(table.viewport()->width())));
    QVERIFY(table.wordWrap());
    const QFontMetrics metrics(table.font());
    // The marks wrap onto more lines: the first row is taller than a line.
    QVERIFY(table.rowHeight(0) >= 2 * metrics.height());
    // No word is cut: each column is as wide as its longest word.
    QVERIFY(header->sectionSize(1) >= metrics.horizontalAdvance("horizon"));
    // With room, one line each.
    window.resize(700, 220);
    table.setGeometry(10, 10, 680, 200);
    QTRY_VERIFY(!table.wordWrap());
    QVERIFY(header->sectionSize(1) >=
            metrics.horizontalAdvance("stale element set, below the horizon"));
    // Titles wider than their cells wrap before any cell does, the titles'
    // row as high as they wrap.
    const int oneLine = header->height();
    table.setGeometry(10, 10, 290, 200);
    table.setTable({"Name", "Smallest angle from the sun (deg)", "Motor command bytes"},
                   {{{"GALAXY 3C", {}}, {"0.168", 0.168}, {"E0 31 6E D1 4B", {}}}});
    total = 0;
    for (int c = 0; c < table.columnCount(); ++c) total += header->sectionSize(c);
    QVERIFY2(total <= table.viewport()->width(), qPrintable(QStringLiteral("%1 %2 %3 in %4")
                                                                .arg(header->sectionSize(0))
                                                                .arg(header->sectionSize(1))
                                                                .arg(header->sectionSize(2))
                                                                .arg(table.viewport()->width())));
    QVERIFY(!table.wordWrap());
    QVERIFY(header->sectionSize(2) >= metrics.horizontalAdvance("E0 31 6E D1 4B"));
    QVERIFY(header->height() >= oneLine + metrics.height());
  }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
