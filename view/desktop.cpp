// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/desktop.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "model/clock_source.h"
#include "model/running_clock.h"
#include "view/session.h"
#include "view/style.h"
#include "windows/layouts/main.h"

namespace skarvel::view {

namespace {

// How long each window is left running before its picture is taken: long
// enough for the timers to fill its fields.
constexpr int kSettleMs = 2500;

// How long after the start --open chooses its menu items: the main window
// is shown and framed by the window manager by then.
constexpr int kOpenAfterMs = 1000;

// How long a window is left after it is resized, for the window manager
// and its tables to settle.
constexpr int kResizeSettleMs = 500;

// The catalogue entry whose sky track is pictured.
constexpr int kSkyScreenshotEntry = 3;

bool SaveWindow(FormWindow& form, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  if (form.grab().save(path, "PNG")) return true;
  std::fprintf(stderr, "skarvel: cannot write %s\n", qPrintable(path));
  return false;
}

// Picks a menu item of a window, as the user does.
void Choose(const FormWindow& form, const char* item) {
  if (auto* action = form.findChild<QAction*>(QString::fromLatin1(item))) action->trigger();
}

// Takes a picture of each window in turn, moving between them by their menus:
// the main window, the list of all satellites, the track and time windows,
// the sky track window (then also at its smallest size, sky-small.png), and
// the list again at its smallest (allsats-small.png); then closes the time
// window, which ends the program. failed is set when a picture cannot be
// written.
void TakeScreenshots(Session& session, const QDir& dir, bool& failed) {
  QTimer::singleShot(kSettleMs, &session, [&session, dir, &failed] {
    if (!SaveWindow(session.window(WindowId::Main), dir, "main.png")) failed = true;
    Choose(session.window(WindowId::Main), "goallsats");
    QTimer::singleShot(kSettleMs, &session, [&session, dir, &failed] {
      if (!SaveWindow(session.window(WindowId::AllSats), dir, "allsats.png")) failed = true;
      session.window(WindowId::AllSats).close();  // closes only itself
      Choose(session.window(WindowId::Main), "gotrack");
      QTimer::singleShot(kSettleMs, &session, [&session, dir, &failed] {
        if (!SaveWindow(session.window(WindowId::Track), dir, "track.png")) failed = true;
        Choose(session.window(WindowId::Track), "GOTIME");
        QTimer::singleShot(kSettleMs, &session, [&session, dir, &failed] {
          if (!SaveWindow(session.window(WindowId::Time), dir, "time.png")) failed = true;
          // The sky track window for an inclined satellite of the samples:
          // the third entry, GALAXY 3C, inclined 3.9 degrees.
          session.run([](WindowSet& ws) { ws.userScroll(kivtle::VScroll1, kSkyScreenshotEntry); });
          Choose(session.window(WindowId::Main), "gosky");
          QTimer::singleShot(kSettleMs, &session, [&session, dir, &failed] {
            if (!SaveWindow(session.window(WindowId::Sky), dir, "sky.png")) failed = true;
            session.window(WindowId::Sky).resizeToSmallest();
            QTimer::singleShot(kResizeSettleMs, &session, [&session, dir, &failed] {
              if (!SaveWindow(session.window(WindowId::Sky), dir, "sky-small.png")) failed = true;
              Choose(session.window(WindowId::Main), "goallsats");
              QTimer::singleShot(kSettleMs, &session, [&session, dir, &failed] {
                session.window(WindowId::AllSats).resizeToSmallest();
                QTimer::singleShot(kResizeSettleMs, &session, [&session, dir, &failed] {
                  if (!SaveWindow(session.window(WindowId::AllSats), dir, "allsats-small.png"))
                    failed = true;
                  session.window(WindowId::Time).close();
                });
              });
            });
          });
        });
      });
    });
  });
}

}  // namespace

int RunSession(int argc, char** argv, std::optional<DateSerial> clock,
               const std::function<int(QApplication& app, Session& session)>& body) {
  // Every window keeps its menu bar inside it. Saying so before any menu bar
  // is made also spares the start-up the platform theme's probe for a global
  // menu service on the session bus, which waits for a bus daemon to be found
  // or started.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Skarvel"));
  QApplication::setStyle(new Style);  // Fusion; the application owns it
  // The program ends when the model's close cascade has closed every window.
  QApplication::setQuitOnLastWindowClosed(false);

  std::unique_ptr<ClockSource> source;
  if (clock) {
    source = std::make_unique<RunningClock>(*clock);
  } else {
    source = std::make_unique<SystemClock>();
  }
  Session session(*source);
  QObject::connect(&session, &Session::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  session.start();
  return body(app, session);
}

int RunDesktop(int argc, char** argv, std::optional<DateSerial> clock) {
  const char* screenshots = nullptr;
  const char* open = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshots") == 0) screenshots = argv[i + 1];
    if (std::strcmp(argv[i], "--open") == 0) open = argv[i + 1];
  }

  return RunSession(argc, argv, clock, [screenshots, open](QApplication& app, Session& session) {
    if (open) {
      // Once the main window is framed on the screen, its menu items in
      // turn, as the user chooses them.
      const QStringList items = QString::fromLocal8Bit(open).split(QChar(u','), Qt::SkipEmptyParts);
      QTimer::singleShot(kOpenAfterMs, &session, [&session, items] {
        for (const QString& item : items) {
          const FormWindow& main = session.window(WindowId::Main);
          if (!main.findChild<QAction*>(item)) {
            std::fprintf(stderr, "skarvel: --open: the main window has no menu item %s\n",
                         qPrintable(item));
            continue;
          }
          Choose(main, qPrintable(item));
        }
      });
    }
    bool screenshotFailed = false;
    if (screenshots) {
      const QDir dir(QString::fromLocal8Bit(screenshots));
      if (!dir.exists()) {
        std::fprintf(stderr, "skarvel: no directory %s for the screenshots\n", screenshots);
        return 2;
      }
      // A folder that takes no file is known at once, not after the pictures.
      QTemporaryFile probe(dir.filePath(QStringLiteral("skarvel-XXXXXX.png")));
      if (!probe.open()) {
        std::fprintf(stderr, "skarvel: cannot write the screenshots into %s: %s\n", screenshots,
                     qPrintable(probe.errorString()));
        return 2;
      }
      TakeScreenshots(session, dir, screenshotFailed);
    }
    const int status = app.exec();
    return screenshotFailed ? 1 : status;
  });
}

}  // namespace skarvel::view
