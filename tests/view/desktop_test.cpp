// The desktop windows, driven through their widgets as a user drives them:
// on the offscreen platform, in a scratch directory with the sample files,
// on a virtual clock that moves only when a test says so.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "values/date_serial.h"
#include "view/client_area.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/run_image.h"
#include "view/session.h"
#include "windows/clock_source.h"
#include "windows/main/layout.h"
#include "windows/track/layout.h"
#include "windows/window_set.h"

using skarvel::ControlRef;
using skarvel::VirtualClock;
using skarvel::WindowId;
using skarvel::WindowSet;
using skarvel::WindowState;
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
  WindowSet ws(clock);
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
    QCOMPARE(field->toolTip(), QString::fromStdString(problem));
    QVERIFY(field->palette().color(QPalette::Base) != plain);

    epocrev->selectAll();
    QTest::keyClicks(epocrev, QStringLiteral("9441"));
    d.wait(1000);
    QVERIFY(d.model().peek(fraction).problem.empty());
    QCOMPARE(field->toolTip(), QString());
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
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
