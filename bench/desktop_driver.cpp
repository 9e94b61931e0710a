// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the desktop program for the desktop measurements: the real Qt view
// with the program's own set-up (view::RunSession), in a scratch copy of
// samples/, on the X display of DISPLAY (bench/sky_first_show.sh and
// bench/side_by_side.sh start an Xvfb and a session bus for it).
//
//   skarvel_desktop_driver first-show [--clock "YYYY-MM-DD HH:MM:SS"] [--detail]
//   skarvel_desktop_driver idle [--clock "YYYY-MM-DD HH:MM:SS"]
//
// first-show waits for the main window's first frame and lets it settle (its
// picture, a few timer ticks), selects the third entry (GALAXY 3C, inclined
// 3.9 degrees) and lets that settle, then times the user's choice of SKY >
// SKY TRACK up to the sky window's first frame with its plot at the X
// server: the frame painted, the plot with all its points in it, flushed to
// the X server, then one round trip to the server, whose reply comes once it
// has executed the image put. It prints, in milliseconds,
//
//   first-show total=T model=M widgets=W paint=P rest=R wait=A roundtrip=B
//
// where model is the model's call (the window loaded with its computations,
// its focus), widgets the making of its widgets, paint the dispatch of the
// first frame (painted and flushed) and rest the remainder (A waiting for
// the X server's expose and the event loop, B the round trip); with
// --detail, then when each part began on the steady clock and the time from
// each widget's paint event to the next. One
// measurement a process: the first show in a process is what the user waits
// for (fonts and caches are warm after it). It fails loudly (status 1) when
// the sky track window or the list was made or loaded before the choice, or
// the first frame of the sky window had not its plot. Under callgrind with
// --collect-atstart=no, the profile holds the measured span only, dumped at
// the end of each part ("1 model", "2 widgets", "3 model, after the
// widgets", "4 wait", "5 paint", "6 roundtrip").
//
// idle opens the sky track window (GALAXY 3C selected) and the ALL SATELLITES
// list, as a user does through the SKY menu, prints "idle: ready" once both
// have drawn their first frame, and runs the event loop until SIGTERM or
// SIGINT, for a measurement of the idle processor time (under callgrind with
// --collect-atstart=no, the profile holds what follows "idle: ready").
#include <unistd.h>
#include <xcb/xcb.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers the requests are statements that do nothing.
#define CALLGRIND_TOGGLE_COLLECT \
  do {                           \
  } while (0)
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "driver/driver.h"
#include "model/clock_source.h"
#include "view/client_area.h"
#include "view/desktop.h"
#include "view/form_window.h"
#include "view/series_widget.h"
#include "view/session.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"

namespace {

using skarvel::WindowId;
using skarvel::WindowSet;
using skarvel::WindowState;
using skarvel::view::FormWindow;
using skarvel::view::Session;
using Clock = std::chrono::steady_clock;

// As the screenshots: long enough for the timers to fill the fields and for
// the main window's picture to be drawn.
constexpr int kMainSettleMs = 2500;
// After the selection: the track window derives the new entry's orbit at the
// next tick, and the main window's aim mark follows at the one after.
constexpr int kSelectSettleMs = 2500;
// The choice comes this long after a timer tick, so that no tick falls into
// the measurement.
constexpr int kAfterTickMs = 20;
// Nothing measured here takes seconds, even under valgrind: a window that
// has not drawn by then is a failure.
constexpr int kTimeoutMs = 120'000;
// The catalogue entry whose sky track is shown, as in the screenshots.
constexpr int kSkyEntry = 3;

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "desktop_driver: %s\n", why.c_str());
  std::fflush(stdout);
  std::_Exit(1);
}

// One round trip to the X server on Qt's own connection: when its reply
// comes, the server has executed every request sent before it.
void XRoundTrip() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) Fail("the Qt platform is not X11 (xcb); start it under Xvfb");
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The top-level widget of a window of the model, if its widgets are made.
FormWindow* Made(const WindowSet& model, WindowId w) {
  const QString name = QString::fromUtf8(model.specOf(w).name.data(),
                                         static_cast<qsizetype>(model.specOf(w).name.size()));
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<FormWindow*>(top); form && form->objectName() == name)
      return form;
  return nullptr;
}

// Watches the frames of one top-level widget. A frame is the dispatch of an
// Expose or UpdateRequest event to the widget or to its native window in
// which the widget or one of its children paints: Qt paints the dirty
// region into the window's backing store and flushes it to the X server
// within that dispatch. The watch runs the dispatch itself, nested, to know
// when it is over. Watched: which child painted (the plot, with its lines as
// they were when it painted).
class FrameWatch final : public QObject {
 public:
  struct Frame {
    Clock::time_point start, end;  // of the dispatch
    bool plotPainted = false;      // the plot, whole, with at least one point
    std::vector<skarvel::SeriesLine> plotLines;
    // Each paint event of the frame: the widget, and when it came.
    std::vector<std::pair<QString, Clock::time_point>> paints;
  };

  FrameWatch() { qApp->installEventFilter(this); }
  ~FrameWatch() override { qApp->removeEventFilter(this); }

  // Watches target's frames from now on; onFrame runs after each, onStart
  // before each dispatch that may be one.
  void watch(QWidget* target, std::function<void(const Frame&)> onFrame,
             std::function<void()> onStart = {}) {
    target_ = target;
    onFrame_ = std::move(onFrame);
    onStart_ = std::move(onStart);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!target_) return false;
    if (event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->window() == target_) {
        // A paint outside such a dispatch would be a frame this watch misses.
        if (!inside_)
          Fail("a widget of " + target_->objectName().toStdString() +
               " painted outside an Expose or UpdateRequest event");
        painted_ = true;
        frame_.paints.emplace_back(widget->objectName().isEmpty()
                                       ? QString::fromLatin1(widget->metaObject()->className())
                                       : widget->objectName(),
                                   Clock::now());
        if (auto* plot = dynamic_cast<skarvel::view::SeriesWidget*>(widget);
            plot && plot->objectName() == QStringLiteral("PLOT")) {
          const QRegion region = static_cast<QPaintEvent*>(event)->region();
          std::size_t points = 0;
          for (const skarvel::SeriesLine& line : plot->lines()) points += line.points.size();
          frame_.plotPainted = region.contains(plot->rect()) && points > 0;
          frame_.plotLines = plot->lines();
        }
      }
      return false;
    }
    const bool frameEvent =
        event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
    if (inside_ || !frameEvent ||
        (watched != target_ && watched != static_cast<QObject*>(target_->windowHandle())))
      return false;
    if (onStart_) onStart_();
    inside_ = true;
    painted_ = false;
    frame_ = {};
    frame_.start = Clock::now();
    QCoreApplication::sendEvent(watched, event);
    frame_.end = Clock::now();
    inside_ = false;
    if (painted_ && onFrame_) {
      // The callback may watch another window.
      const std::function<void(const Frame&)> onFrame = onFrame_;
      onFrame(frame_);
    }
    return true;  // delivered above
  }

 private:
  QWidget* target_ = nullptr;
  std::function<void(const Frame&)> onFrame_;
  std::function<void()> onStart_;
  bool inside_ = false;
  bool painted_ = false;
  Frame frame_;
};

// Chooses a menu item of a window, as the user does.
void Choose(const FormWindow& form, const char* item) {
  auto* action = form.findChild<QAction*>(QString::fromLatin1(item));
  if (!action) Fail(std::string("no menu item ") + item);
  action->trigger();
}

// Runs then kAfterTickMs after the model's next timer tick.
void AfterNextTick(const Session& session, std::function<void()> then) {
  const std::optional<std::int64_t> due = session.model().nextDueMs();
  const std::int64_t now = skarvel::RealSources().steadyMs();
  const std::int64_t wait = due ? std::max<std::int64_t>(*due - now, 0) + kAfterTickMs : 0;
  QTimer::singleShot(static_cast<int>(wait), qApp, std::move(then));
}

// Neither the sky track window nor the list is loaded or has widgets before
// the user asks for them.
void CheckNotMade(const Session& session, const char* when) {
  for (WindowId w : {WindowId::Sky, WindowId::AllSats}) {
    const std::string name(session.model().specOf(w).name);
    if (session.model().state(w) != WindowState::NotLoaded)
      Fail("the window " + name + " is loaded " + when);
    if (Made(session.model(), w)) Fail("the window " + name + " has its widgets " + when);
  }
}

void CheckPicture(const Session& session) {
  const FormWindow* main = Made(session.model(), WindowId::Main);
  const auto* client =
      main ? dynamic_cast<const skarvel::view::ClientArea*>(main->centralWidget()) : nullptr;
  if (!client || !client->pictureReady())
    Fail("the main window's picture is not drawn " + std::to_string(kMainSettleMs) +
         " ms after its first frame");
}

// --detail: the first frame's paint, widget by widget.
bool g_detail = false;

struct Times {
  bool armed = false;  // SKY > SKY TRACK is being chosen
  bool done = false;
  Clock::time_point chosen, buildStart, buildEnd, returned;
};

// Prints the measurement of the sky window's first frame and ends the loop.
void Report(QApplication& app, const Session& session, const Times& t,
            const FrameWatch::Frame& frame, Clock::time_point end) {
  const std::vector<skarvel::SeriesLine>& lines =
      session.model().peek(skarvel::skytrack::PLOT).lines;
  if (!frame.plotPainted || lines.empty() || frame.plotLines != lines)
    Fail("the sky track window's first frame had not its plot with its points");
  const double total = MsBetween(t.chosen, end);
  const double model = MsBetween(t.chosen, t.buildStart) + MsBetween(t.buildEnd, t.returned);
  const double widgets = MsBetween(t.buildStart, t.buildEnd);
  const double paint = MsBetween(frame.start, frame.end);
  std::printf(
      "first-show total=%.3f model=%.3f widgets=%.3f paint=%.3f rest=%.3f wait=%.3f "
      "roundtrip=%.3f\n",
      total, model, widgets, paint, total - model - widgets - paint,
      MsBetween(t.returned, frame.start), MsBetween(frame.end, end));
  if (g_detail) {
    // When each part began, on the steady clock (CLOCK_MONOTONIC, which
    // perf record -k CLOCK_MONOTONIC stamps its samples with).
    const auto at = [](Clock::time_point t) {
      return std::chrono::duration<double>(t.time_since_epoch()).count();
    };
    std::printf(
        "  from %.6f s: model %.6f, widgets %.6f, model %.6f, wait %.6f, paint %.6f, "
        "round trip %.6f to %.6f\n",
        at(t.chosen), at(t.chosen), at(t.buildStart), at(t.buildEnd), at(t.returned),
        at(frame.start), at(frame.end), at(end));
    // How long from each paint event to the next, the last to the flush's end.
    for (std::size_t i = 0; i < frame.paints.size(); ++i) {
      const Clock::time_point next =
          i + 1 < frame.paints.size() ? frame.paints[i + 1].second : frame.end;
      std::printf("  paint %-24s %7.3f ms\n", qPrintable(frame.paints[i].first),
                  MsBetween(frame.paints[i].second, next));
    }
  }
  std::fflush(stdout);
  app.exit(0);
}

int FirstShow(QApplication& app, Session& session) {
  FrameWatch watch;
  Times times;
  // The sky window's frames are watched from when it has its widgets.
  session.setBuildHook([&](WindowId w, bool made) {
    if (w != WindowId::Sky || !times.armed) return;
    (made ? times.buildEnd : times.buildStart) = Clock::now();
    if (!made) {
      CALLGRIND_DUMP_STATS_AT("1 model");
      return;
    }
    CALLGRIND_DUMP_STATS_AT("2 widgets");
    FormWindow* sky = Made(session.model(), WindowId::Sky);
    if (!sky) Fail("the sky track window was not made");
    watch.watch(
        sky,
        [&](const FrameWatch::Frame& frame) {
          if (times.done) return;
          times.done = true;
          CALLGRIND_DUMP_STATS_AT("5 paint");
          XRoundTrip();
          CALLGRIND_DUMP_STATS_AT("6 roundtrip");
          CALLGRIND_TOGGLE_COLLECT;
          Report(app, session, times, frame, Clock::now());
        },
        [&] {
          if (!times.done) CALLGRIND_DUMP_STATS_AT("4 wait");
        });
  });
  CheckNotMade(session, "at start-up");
  bool mainFramed = false;
  watch.watch(&session.window(WindowId::Main), [&](const FrameWatch::Frame&) {
    if (mainFramed) return;
    mainFramed = true;
    QTimer::singleShot(kMainSettleMs, &app, [&] {
      CheckPicture(session);
      CheckNotMade(session, "after the main window's first frame");
      session.run([](WindowSet& ws) { ws.userScroll(skarvel::kivtle::VScroll1, kSkyEntry); });
      QTimer::singleShot(kSelectSettleMs, &app, [&] {
        CheckNotMade(session, "before SKY > SKY TRACK is chosen");
        AfterNextTick(session, [&] {
          times.armed = true;
          CALLGRIND_TOGGLE_COLLECT;
          times.chosen = Clock::now();
          Choose(session.window(WindowId::Main), "gosky");
          times.returned = Clock::now();
          CALLGRIND_DUMP_STATS_AT("3 model, after the widgets");
          if (!(times.buildEnd > times.chosen)) Fail("SKY > SKY TRACK made no window");
        });
      });
    });
  });
  QTimer::singleShot(kTimeoutMs, &app, [] { Fail("no measurement within the time allowed"); });
  return app.exec();
}

// SIGTERM and SIGINT end the event loop through a pipe, so that the scratch
// directory is removed; nothing polls.
int g_signalPipe[2] = {-1, -1};
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
}

int Idle(QApplication& app, Session& session) {
  auto watch = std::make_unique<FrameWatch>();
  CheckNotMade(session, "at start-up");
  if (pipe(g_signalPipe) != 0) Fail("no pipe for the signals");
  QSocketNotifier quit(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&quit, &QSocketNotifier::activated, &app, [&app] { app.exit(0); });
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);

  bool started = false, ready = false;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, [] { Fail("the windows did not open in time"); });
  timeout.start(kTimeoutMs);
  watch->watch(&session.window(WindowId::Main), [&](const FrameWatch::Frame&) {
    if (started) return;
    started = true;
    // As the screenshots: the entry selected, then the windows opened from
    // the SKY menu, the list last.
    session.run([](WindowSet& ws) { ws.userScroll(skarvel::kivtle::VScroll1, kSkyEntry); });
    Choose(session.window(WindowId::Main), "gosky");
    FormWindow* sky = Made(session.model(), WindowId::Sky);
    if (!sky) Fail("SKY > SKY TRACK made no window");
    watch->watch(sky, [&](const FrameWatch::Frame&) {
      Choose(session.window(WindowId::Main), "goallsats");
      FormWindow* list = Made(session.model(), WindowId::AllSats);
      if (!list) Fail("SKY > ALL SATELLITES made no window");
      watch->watch(list, [&](const FrameWatch::Frame&) {
        if (ready) return;
        ready = true;
        // The measurement is of the program alone, not of the watch.
        QTimer::singleShot(0, &app, [&] {
          watch.reset();
          timeout.stop();
          std::printf("idle: ready\n");
          std::fflush(stdout);
          CALLGRIND_TOGGLE_COLLECT;
        });
      });
    });
  });
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage =
      "usage: skarvel_desktop_driver first-show|idle [--clock \"YYYY-MM-DD HH:MM:SS\"] "
      "[--detail]\n";
  if (argc < 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string_view mode = argv[1];
  std::optional<skarvel::DateSerial> clock;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--detail") {
      g_detail = true;
    } else if (std::string_view(argv[i]) == "--clock" && i + 1 < argc) {
      clock = skarvel::driver::ParseClock(argv[++i]);
      if (!clock) {
        std::fprintf(stderr, "desktop_driver: --clock takes \"YYYY-MM-DD HH:MM:SS\"\n");
        return 2;
      }
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  if (mode != "first-show" && mode != "idle") {
    std::fputs(usage, stderr);
    return 2;
  }

  // A scratch copy of the samples, the current directory of the program.
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "skarvel-driver-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("cannot make a scratch directory in " + pattern);
  const fs::path scratch = pattern;
  for (const char* name : {"defaults.txt", "tvro.tle"}) {
    std::error_code error;
    fs::copy_file(fs::path(SKARVEL_SAMPLES) / name, scratch / name, error);
    if (error) Fail("cannot copy " + std::string(name) + ": " + error.message());
  }
  fs::current_path(scratch);

  // Qt sees the program's name only, as when the program is started plainly.
  char* qtArgv[] = {argv[0], nullptr};
  const int status =
      skarvel::view::RunSession(1, qtArgv, clock, mode == "first-show" ? FirstShow : Idle);
  std::error_code ignored;
  fs::current_path(scratch.parent_path(), ignored);
  fs::remove_all(scratch, ignored);
  return status;
}
