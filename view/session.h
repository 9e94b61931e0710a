// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop session: the window model, one Qt window for each of its
// windows, and a Qt timer that runs the model's timers on the clock.
//
// The model is the one source of truth. A user action on a widget goes to the
// model; every change the model reports reaches only the widget it concerns.
// A window's widgets are made when the window is first shown (or first looked
// at through window()). While a window is hidden its widgets wait: they catch
// up with what changed when it is shown again (or looked at), so that no text
// is laid out that nobody sees.
// Timer ticks run from the event loop, never inside a handler, and messages
// for the user wait until the model call that gave them has returned; their
// box opens centred over the window they belong to. So does a question the
// model asks (WindowSet::ask), whose Yes reaches the model as a user action.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/clock_source.h"
#include "model/window_set.h"
#include "view/form_window.h"
#include "windows/registry/registry.h"

namespace skarvel::view {

class Session final : public QObject, private ModelObserver {
  Q_OBJECT

 public:
  // The windows of registry, by default the program's own.
  explicit Session(ClockSource& clock, std::span<const WindowRow> registry = Registry(),
                   QObject* parent = nullptr);
  ~Session() override;

  // The model's start-up: loads the main window, which loads the other two,
  // and shows it. Messages of the start-up are shown once it has returned.
  void start();

  const WindowSet& model() const { return ws_; }
  // The window's widgets, made now if they are not there yet, and showing
  // what the model holds.
  FormWindow& window(WindowId w) const;

  // Called just before (made false) and just after (made true) the widgets
  // of a window are made, for the measurements of bench/desktop_driver.cpp;
  // nothing by default.
  using BuildHook = std::function<void(WindowId w, bool made)>;
  void setBuildHook(BuildHook hook) { buildHook_ = std::move(hook); }

  // Runs every timer tick due by the clock's time, then waits for the next.
  void tick();

  // Runs one model call as a user action does: one at a time, then the next
  // timer tick, messages, the end of the program.
  void run(const ModelAction& action);

 signals:
  // The close cascade has closed every window: the program ends.
  void ended();

 private:
  void settle();
  void showMessages();
  bool built(WindowId w) const { return forms_[static_cast<std::size_t>(w)] != nullptr; }
  // Brings a window's widgets up to the changes made while it was hidden.
  void catchUp(WindowId w) const;

  // ModelObserver
  void controlChanged(ControlRef c, Prop p) override;
  void windowChanged(WindowId w) override;
  void windowRaised(WindowId w) override;
  void focusChanged(ControlRef c) override;
  void messageFrom(std::string_view text, WindowId window) override;
  bool askFrom(std::string_view question, WindowId window, Handler yes) override;
  // Opens the boxes of the questions the model call asked, after its messages.
  void showQuestions();
  void informFrom(std::string_view text, WindowId window) override;
  // The window a message box opens over: the one the message belongs to when
  // it is shown, else the active one, else any shown; none when none is.
  FormWindow* ownerOfBox(WindowId w) const;

  ClockSource& clock_;
  WindowSet ws_;
  // Made on demand: a window never shown costs neither widgets nor memory.
  mutable std::vector<std::unique_ptr<FormWindow>> forms_;
  QTimer timer_;
  std::vector<std::string> pending_;       // messages given during the current model call
  std::optional<WindowId> pendingWindow_;  // the window the first of them belongs to
  bool pendingProblem_ = false;            // one of them is a problem, not information
  std::set<std::string> showing_;          // messages whose box is open
  std::vector<QPointer<QMessageBox>> boxes_;
  // Questions asked during the current model call, and the boxes open for them.
  struct Question {
    std::string text;
    WindowId window;
    Handler yes;
  };
  std::vector<Question> questions_;
  std::vector<QPointer<QMessageBox>> questionBoxes_;
  mutable std::vector<bool> mirrored_;  // the window's widgets follow the model
  // Per control of a hidden window, the properties (one bit each) that
  // changed while it was hidden: its widgets would lay out texts nobody sees.
  mutable std::vector<std::vector<std::uint16_t>> stale_;
  BuildHook buildHook_;
  bool inModel_ = false;
  bool ended_ = false;
};

}  // namespace skarvel::view
