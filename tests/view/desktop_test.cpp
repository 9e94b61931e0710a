// The desktop windows, driven through their widgets as a user drives them:
// on the offscreen platform, in a scratch directory with the sample files,
// on a virtual clock that moves only when a test says so.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "values/date_serial.h"
#include "view/session.h"
#include "model/clock_source.h"
#include "windows/main/layout.h"
#include "windows/track/layout.h"
#include "model/window_set.h"
#include "view/series_widget.h"
#include "view/table_widget.h"
#include "windows/registry.h"
#include "windows/sky/layout.h"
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
  static const std::vector<MenuCase> cases = {
      {"main GOTO TIME FORM", {}, {WindowId::Main, "GOTIME"}, WindowId::Time},
      {"main goto track form", {}, {WindowId::Main, "gotrack"}, WindowId::Track},
      {"time GOTO TLE FORM", {{WindowId::Main, "GOTIME"}}, {WindowId::Time, "GOTLE"}, WindowId::Main},
      {"track RETURN to TLE FORM", {{WindowId::Main, "gotrack"}}, {WindowId::Track, "RETURN"}, WindowId::Main},
      {"track GOTO TIME FORM", {{WindowId::Main, "gotrack"}}, {WindowId::Track, "GOTIME"}, WindowId::Time},
  };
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
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

int VisibleWindows(const Desktop& d) {
  int n = 0;
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track}) n += d.session.window(w).isVisible();
  return n;
}

}  // namespace

Q_DECLARE_METATYPE(WindowId)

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
    const QStringList entry = d.find<QPlainTextEdit>(WindowId::Main, "Text24")->toPlainText().split('\n');
    QCOMPARE(entry.size(), 3);
    QCOMPARE(entry[0].trimmed(), Trimmed(tle[0]));
    QCOMPARE(entry[1], QString::fromStdString(tle[1]));
    QCOMPARE(d.find<QLineEdit>(WindowId::Track, "epoctim")->text(),
             QString::fromStdString(tle[1].substr(18, 14)));
    // The chooser and the About text wait hidden.
    for (const char* name : {"Drive1", "Dir1", "File1", "ESCC", "kivabout", "Command2"})
      QVERIFY2(!d.find<QWidget>(WindowId::Main, name)->isVisible(), name);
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
    // The derived fields hold their initial texts until orbcalc first runs:
    // no tick has run yet.
    const bool firstShowOfTrack = c.target == WindowId::Track;
    if (firstShowOfTrack) QCOMPARE(d.find<QLineEdit>(WindowId::Track, "period")->text(), QStringLiteral("period"));

    d.choose(c.command.window, c.command.item);

    QVERIFY(!d.session.window(c.command.window).isVisible());
    QVERIFY(d.session.window(c.target).isVisible());
    QCOMPARE(VisibleWindows(d), 1);
    QCOMPARE(d.model().active(), std::optional<WindowId>(c.target));
    if (firstShowOfTrack) {
      // Showing the track window runs orbcalc at once, before any tick.
      for (const char* name : {"period", "asemmajax", "lonofnode"}) {
        QVERIFY2(d.find<QLineEdit>(WindowId::Track, name)->text() != QString::fromLatin1(name), name);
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
    for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track}) d.session.window(w).close();
    QCOMPARE(ended.count(), 1);
  }

  void theChooserReadsAnotherFile() {
    Desktop d;
    QDir(d.scratch.path()).mkdir(QStringLiteral("sets"));
    {
      // The first record of CelesTrak's "geo" group of 2026-08-08.
      QFile other(d.scratch.path() + QStringLiteral("/sets/other.tle"));
      QVERIFY(other.open(QIODevice::WriteOnly));
      other.write("TDRS 3                  \r\n"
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
    QCOMPARE(d.model().peek(skarvel::kivtle::Dir1).text, (d.scratch.path() + "/sets").toStdString());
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
    auto* about = d.find<QPlainTextEdit>(WindowId::Main, "kivabout");
    auto* ok = d.find<QPushButton>(WindowId::Main, "Command2");
    d.choose(WindowId::Main, "ABOUT");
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
    QCOMPARE(field->toolTip(), QString::fromStdString(problem));
    QVERIFY(field->palette().color(QPalette::Base) != plain);

    epocrev->selectAll();
    QTest::keyClicks(epocrev, QStringLiteral("9441"));
    d.wait(1000);
    QVERIFY(d.model().peek(fraction).problem.empty());
    QCOMPARE(field->toolTip(), QString());
    QCOMPARE(field->palette().color(QPalette::Base), plain);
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
      const double az = std::stod(ws.peek(skarvel::sky_window::AIMAZ).text);
      ws.userEdit(skarvel::sky_window::AIMAZ, std::to_string(az + 1.5));
    });
    auto* plot = d.find<skarvel::view::SeriesWidget>(WindowId::Sky, "PLOT");
    QVERIFY(plot);
    const std::vector<skarvel::SeriesLine>& lines = d.model().peek(skarvel::sky_window::PLOT).lines;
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
    auto column = [table](int c) {
      QStringList texts;
      for (int r = 0; r < table->rowCount(); ++r) texts << table->item(r, c)->text();
      return texts;
    };
    // The model's order first; a click on a title sorts by its numbers (as
    // text, 101 and 107.3 would come before 72).
    QCOMPARE(column(0), (QStringList{"AMC-6", "GALAXY 3C", "ANIK F1R, \"spare\"", "SES-1"}));
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(column(1), (QStringList{"72", "95", "101", "107.3"}));
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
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
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
