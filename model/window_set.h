// SPDX-License-Identifier: GPL-3.0-or-later
// The window model: the windows of a registry as sets of named controls,
// with the event rules every procedure relies on. It knows no particular
// window: the rows it is given say what each window holds and does.
//
//  - A window that is not loaded is loaded by the first touch (a read or write
//    of one of its controls, or showing it); its load handler runs before the
//    touching statement takes effect.
//  - Assigning a text or a scroll-bar Value runs the control's Change handler
//    at once, nested inside the assignment, and only when the value changes.
//  - Timers run on the clock source whether their window is shown or hidden,
//    and only from advanceTo, never inside a handler.
//  - Showing a window makes it the active one and runs its Activate handler.
//    A closed window whose row says Closing::ItselfOnly is loaded afresh
//    when it is shown again.
//  - A window tells the others of a change to what they share (the site, the
//    catalogue...) with tell: every loaded window whose behaviour hears that
//    topic runs its handler for it, at once, nested inside the telling
//    statement, in the registry's order. A window that is not loaded hears
//    nothing: it reads the shared state when it loads.
//  - Closing a window runs its unload handler once; a close of a window that
//    is closing, closed or was never loaded does nothing. A window whose row
//    says Closing::AllWindows closes every other window after its unload
//    handler, in the registry's order; the program has ended once the first
//    window has been loaded and no window is loaded any more.
//
// A Value outside a scroll bar's Min..Max is clamped to the range and the
// clamping is reported as a message to the user.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/clock_source.h"
#include "model/layout.h"
#include "model/series_table.h"
#include "platform/atomic_file.h"  // Overwrite
#include "values/date_serial.h"

namespace skarvel {

class WindowSet;
using Handler = void (*)(WindowSet&);

// The events a handler may be bound to. Change runs at every change of a
// text (each keystroke the user types, and every text a handler sets) or of
// a Value; Commit runs when the user ends an edit of a text box: Enter or
// Return, Tab, or the focus leaving the box after its text changed (the
// desktop view), or a driver's "text W.C TEXT" line, which is a whole entry
// (userCommit). A value the user types and the window takes as a whole (a
// number, an address) is bound to Commit, so that "1" of a "1,2" being
// typed is never taken; windows/shared/typed_field.h says how.
enum class Event : std::uint8_t { Change, Click, DblClick, KeyDown, LostFocus, Timer, Commit };
inline constexpr int kEventCount = 7;

// A handler bound to an event of a control. The control is a ControlRef,
// found in the layout table at compile time: a control the layout lacks
// fails the build.
struct EventBinding {
  ControlRef control;
  Event event;
  Handler handler;
};

// Whether every binding is to a control of window w; each window's table of
// bindings is checked with it in a static_assert. (A handler that is null is
// found when the window set is made: with UndefinedBehaviorSanitizer, GCC does
// not take a function's address for non-null at compile time.)
consteval bool BindsOnlyItsOwn(WindowId w, std::span<const EventBinding> events) {
  for (const EventBinding& b : events)
    if (b.control.window != w) return false;
  return true;
}

// A topic of the state the windows share: the windows layer names its own
// (windows/shared/topics.h), as it names its windows.
enum class Topic : std::uint8_t;

// A handler a window runs when another window (or itself) tells a topic.
struct TopicBinding {
  Topic topic;
  Handler handler;
};

// The handlers of one window: its load, activate and unload handlers, those
// bound to its controls' events, and those of the topics it hears.
struct WindowBehaviour {
  Handler load = nullptr;
  Handler activate = nullptr;
  Handler unload = nullptr;
  std::span<const EventBinding> events;
  std::span<const TopicBinding> hears = {};
};

// What closing a window closes.
enum class Closing : std::uint8_t {
  AllWindows,  // every window: the program ends
  ItselfOnly,  // that window alone
};

// A control whose click writes a file where the user says (SAVE TRACK,
// PRINT SHEET). The desktop view asks for the path in its save dialog, which
// asks before it lets an existing file be chosen; the driver's "save W.C
// PATH" gives it and never overwrites. A window's row lists each of its
// controls that saves a file (WindowRow::fileSaves).
struct FileSave {
  ControlRef control;
  std::string_view what;           // what it saves, for the driver's messages: "the track"
  std::string_view suggestedName;  // the dialog's first file name
  std::string_view filter;         // the dialog's file types, as Qt writes them
  // Writes the file; the message for the user: where it went, or why not.
  std::string (*save)(WindowSet& ws, const std::string& path, Overwrite overwrite) = nullptr;
};

// A table over a span of time from the present instant, as the driver's
// "track HOURS STEP" prints it: the lines of comma-separated values, a
// header first; how many rows; and why there are none, or why they stop
// early.
struct SpanRows {
  std::string csv;
  std::size_t rows = 0;
  std::string error;
};
using SpanTable = SpanRows (*)(WindowSet& ws, double hours, double stepSeconds);

// A window of a registry: its layout table, its behaviour, its closing rule,
// and the factory of its variables, made afresh each time the window loads;
// and what it offers the driver and the view beyond its controls.
struct WindowRow {
  WindowId id;  // the row's own index in the registry
  const WindowSpec* layout = nullptr;
  const WindowBehaviour* behaviour = nullptr;
  Closing closing = Closing::ItselfOnly;
  std::any (*makeVars)() = nullptr;  // none: the window keeps no variables
  // Its controls that save a file, each of its own window, each once; empty:
  // none does. The list lives as long as the row:
  //   constexpr const FileSave* kSaves[] = {&kSaveTrack, &kSaveProgram};
  //   {... .fileSaves = kSaves ...}
  std::span<const FileSave* const> fileSaves = {};
  SpanTable spanTable = nullptr;  // none: the driver's "track" is not its
  // The driver's "settle S": waits up to S seconds of real time until the
  // window's rotator reports its last command reached, then shows it anew;
  // whether it did. None: the window drives no rotator.
  bool (*settle)(WindowSet& ws, double seconds) = nullptr;
  // Waits for the work the window runs off the window thread (a fetch from
  // the network), bounded by that work's own time limits, and runs what its
  // end does, as the window's own polling would at a later tick; none: the
  // window runs no such work. See WindowSet::finishWork.
  Handler finishWork = nullptr;
};

// The file that control c of row's window saves, or nullptr when c saves
// none; how the desktop view and the driver reach it.
const FileSave* FileSaveOf(const WindowRow& row, ControlRef c);

template <typename Vars>
std::any MakeVars() {
  return std::any(std::in_place_type<Vars>);
}

// What changed about a control or a window, for a view that mirrors the model.
enum class Prop : std::uint8_t {
  Text,
  Value,
  Visible,
  Size,
  Front,
  Problem,
  Selection,
  Points,
  Rows
};

class ModelObserver {
 public:
  virtual ~ModelObserver() = default;
  virtual void controlChanged(ControlRef, Prop) {}
  virtual void windowChanged(WindowId) {}  // loaded, shown, hidden, closed
  // A window brought in front of the others (WindowSet::bringForward).
  virtual void windowRaised(WindowId) {}
  virtual void focusChanged(ControlRef) {}
  // A message for the user: a file that cannot be read, a value out of range.
  virtual void message(std::string_view) {}
  // The same message with the window it belongs to: the window whose event
  // (a load, a timer tick, a user action) gave it. By default it goes to
  // message() alone.
  virtual void messageFrom(std::string_view text, WindowId /*window*/) { message(text); }
  // A question for the user, from window (WindowSet::ask): whether to go on
  // with what it would do. Returns whether the user is asked; the answer yes
  // reaches the model later, through WindowSet::userAnswer(window, yes). By
  // default no one is asked.
  virtual bool askFrom(std::string_view /*question*/, WindowId /*window*/, Handler /*yes*/) {
    return false;
  }
  // A message that reports what was done as the user asked ("The site is
  // saved in ..."), not a problem: the desktop shows it as information. By
  // default it goes to messageFrom() as every other message does.
  virtual void informFrom(std::string_view text, WindowId window) { messageFrom(text, window); }
};

enum class WindowState : std::uint8_t { NotLoaded, Loaded, Closing, Closed };

// What a control's problem mark is about (model/marks.h).
enum class MarkOf : std::uint8_t {
  Text,    // the control's own text; its readers check the text anew each time
  Source,  // what the text was to be filled from: the text is not what it should hold
  Cause,   // a cause elsewhere that the results reading the control take unchanged
};

struct ControlState {
  std::string text;                 // text box and label text, caption, list path
  std::string selection;            // the file list's selected file name
  std::string problem;              // what is wrong with the control's text, if anything
  MarkOf problemOf = MarkOf::Text;  // what the problem is about
  int value = 0;                    // scroll-bar Value; timer interval in milliseconds
  int width = 0, height = 0;
  int front = 0;  // raised by bringToFront; larger is nearer the user
  bool visible = true;
  std::int64_t dueMs = 0;            // a timer's next tick
  std::vector<SeriesLine> lines;     // a series
  std::vector<std::string> columns;  // a table's column titles
  std::vector<TableRow> rows;        // a table's rows, in the model's order
  int activeRow = -1;                // a table: the row the user last double-clicked
  bool edited = false;  // the user typed into it since the last commit or the last text set
  // What the text reads as (WindowSet::valOf, numberOf), and the number it
  // was last stored from (setNumber): kept until the text changes, since the
  // computations of every tick read the same fields and store the same results.
  std::uint8_t readsKnown = 0;  // ReadsVal | ReadsDirect | ReadsStored
  double readVal = 0;
  std::optional<double> readDirect;
  double storedFrom = 0;
};

class WindowSet {
 public:
  // The windows are the rows of registry, row i for WindowId i; the first is
  // the window the start-up loads. The rows must outlive the window set.
  WindowSet(std::span<const WindowRow> registry, ClockSource& clock,
            ModelObserver* observer = nullptr);
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // The start-up sequence: loads the main window, which runs its load
  // handler, then shows it. No timer ticks during it.
  void start();

  // Fields. Every call touches the control's window, loading it when needed.
  const std::string& text(ControlRef c);
  void setText(ControlRef c, std::string_view text);
  // The text read by Val, and by the direct conversion (values/field_text.h),
  // each worked out once per text.
  double valOf(ControlRef c);
  std::optional<double> numberOf(ControlRef c);
  // Sets the text to the number text of value (NumText), which must be
  // finite; when the text is still what the same value gave last time,
  // nothing changes and no text is made.
  void setNumber(ControlRef c, double value);
  int value(ControlRef c);
  void setValue(ControlRef c, int value);
  bool visible(ControlRef c);
  void setVisible(ControlRef c, bool visible);
  void setSize(ControlRef c, int width, int height);
  void bringToFront(ControlRef c);
  void setFocus(ControlRef c);
  const std::string& selection(ControlRef c);  // file list: selected file name
  void setSelection(ControlRef c, std::string_view name);
  void setInterval(ControlRef timer, int ms);
  // A series' lines. A point whose x or y is not finite is left out, and the
  // series is marked so; its Change handler runs when the lines change.
  void setSeries(ControlRef series, std::vector<SeriesLine> lines);
  // A table's rows and column titles (the layout's at load); its Change
  // handler runs when the rows change. The active row is kept while the
  // table has that many rows. A key that is not finite is dropped.
  void setTable(ControlRef table, std::vector<TableRow> rows);
  void setColumns(ControlRef table, std::vector<std::string> titles);
  int activeRow(ControlRef table);

  // Per-control problem marks: a short text saying what is wrong with the
  // control's text ("not a number"), cleared as soon as it is good again.
  // A mark of a source or of a cause lies outside the field's own text (see
  // MarkOf): a new text of the field takes it away.
  void markProblem(ControlRef c, std::string_view problem, MarkOf of = MarkOf::Text);
  void clearProblem(ControlRef c);

  // Windows.
  void show(WindowId w);
  // Loads window w without showing it, for a command that needs what its
  // load and its handlers make (the pointing sheet, from the sky track
  // window's figures): a window never loaded, or one closed whose row says
  // Closing::ItselfOnly, which is loaded afresh as show would load it. A
  // loaded window, and every window once the program has ended, is left as
  // it is.
  void loadHidden(WindowId w);
  void hide(WindowId w);
  void focusWindow(WindowId w);
  // Shows a window and brings it in front of the others on the desktop, as
  // a menu command that opens a window does when it is open already (show
  // changes nothing then), or a list whose double-click acts on the main
  // window. The headless driver has no windows to raise.
  void bringForward(WindowId w);
  void close(WindowId w);
  // A menu command that leads to another window: hides from, makes to
  // visible (and so active), gives it the focus.
  void switchTo(WindowId from, WindowId to);

  // Looks: none of these load a window.
  const ControlState& peek(ControlRef c) const { return controls_[idx(c.window)][c.index]; }
  WindowState state(WindowId w) const { return windows_[idx(w)].state; }
  bool loaded(WindowId w) const { return state(w) == WindowState::Loaded; }
  bool shown(WindowId w) const { return windows_[idx(w)].visible; }
  std::optional<WindowId> active() const { return active_; }
  std::optional<ControlRef> focus() const { return focus_; }
  bool ended() const;

  // The registry's rows and layouts.
  std::span<const WindowRow> rows() const { return rows_; }
  const WindowSpec& specOf(WindowId w) const { return *rows_[idx(w)].layout; }
  const ControlSpec& specOf(ControlRef c) const { return specOf(c.window).controls[c.index]; }
  // A control as the driver and the messages name it: WINDOW.CONTROL.
  std::string controlName(ControlRef c) const;

  // The window's variables, as its row's factory made them; touches the
  // window. VarsOf gives them as their type.
  std::any& vars(WindowId w);

  // What the windows share, of a type the windows layer gives
  // (windows/shared/state.h): empty until that layer first makes it there;
  // it lives as long as the window set. Touches no window.
  std::any& shared() { return shared_; }
  // Runs the handler of topic in every loaded window that hears it, in the
  // registry's order (see the rules above).
  void tell(Topic topic);

  // Now: the computer's local date and time to the whole second.
  DateSerial now() { return clock_.localNow(); }
  // The computer's UTC now, whole seconds since 1970, and its zone.
  std::int64_t utcNowS() { return clock_.utcNowS(); }
  const ComputerZone& computerZone() const { return clock_.computerZone(); }
  // A message for the user, for the window whose event is running (the
  // first window's before any): a problem, or something that needs the
  // user's eye.
  void message(std::string_view text);
  // Asks the user question ("... Replace it all the same?"), for the window
  // whose event is running; yes runs, as a user action of that window, once
  // the user says to go on. Returns false when no one can be asked (the
  // headless driver): the caller then goes on as it would without the
  // answer, and says why.
  bool ask(std::string_view question, Handler yes);
  // The same for a message that says what was done as asked ("The site is
  // saved in ..."), which the desktop shows as information.
  void inform(std::string_view text);

  // Runs to its end the work each loaded window runs off the window thread,
  // in the registry's order (WindowRow::finishWork). The headless driver
  // calls it after each command, since its virtual clock runs no tick while
  // a server answers; the desktop view never does, since there the windows
  // poll their work at their ticks and stay responsive. Must not be called
  // from inside a handler.
  void finishWork();

  // Timers. advanceTo runs every tick due up to ms, in time order, and must
  // not be called from inside a handler.
  std::int64_t nowMs() const { return nowMs_; }
  std::optional<std::int64_t> nextDueMs() const;
  void advanceTo(std::int64_t ms);

  // User actions, as the desktop view and the driver deliver them.
  void userEdit(ControlRef c, std::string_view text);
  // The user ended the edit of text box c (Enter, Tab, leaving it): runs its
  // Commit handler, if it has one, with the text as it stands, when the user
  // has typed into it since the last commit and no handler has set its text
  // since (a box the user only passes through, or Enter pressed twice,
  // commits nothing). Moves no focus and changes no text of its own.
  void userCommit(ControlRef c);
  void userScroll(ControlRef c, int value);
  void userClick(ControlRef c);
  void userDblClick(ControlRef c);
  void userKey(ControlRef c);
  void userPickFile(ControlRef fileList, std::string_view name, bool doubleClick);
  // The chooser's other lists, as the user works them: a drive picked from
  // the drive list, an entry of the directory list opened (".." goes up).
  // The list takes the focus, then moves to the drive or the directory,
  // which runs its Change handler when it moves.
  void userPickDrive(ControlRef driveList, std::string_view drive);
  void userOpenDir(ControlRef dirList, std::string_view name);
  // A double-click on row (in the model's order) of a table: the table takes
  // the focus, the row becomes the active one and the DblClick handler runs.
  // A row the table does not have does nothing.
  void userActivateRow(ControlRef table, int row);
  // ESC in a window: clicks the window's cancel button (ControlSpec::cancel)
  // if one is shown, and does nothing otherwise. Says whether it clicked.
  bool userEscape(WindowId w);
  void userClose(WindowId w) { close(w); }
  // The user said yes to a question of window w (ask): runs yes as a user
  // action of that window, if it is still loaded.
  void userAnswer(WindowId w, Handler yes);

 private:
  struct WindowRecord {
    WindowState state = WindowState::NotLoaded;
    bool visible = false;
    std::any vars;
    std::vector<std::array<Handler, kEventCount>> handlers;
    std::vector<std::uint16_t> timers;
  };
  static constexpr std::size_t idx(WindowId w) { return static_cast<std::size_t>(w); }

  void touch(WindowId w);
  void load(WindowId w);
  ControlState& at(ControlRef c) { return controls_[idx(c.window)][c.index]; }
  const WindowBehaviour& behaviourOf(WindowId w) const { return *rows_[idx(w)].behaviour; }
  void fire(ControlRef c, Event e);
  void run(WindowId w, Handler h);
  void userAct(WindowId w);      // a user action on window w begins
  void userFocus(ControlRef c);  // a user action moves the focus to c
  void changed(ControlRef c, Prop p);

  std::span<const WindowRow> rows_;
  ClockSource& clock_;
  ModelObserver* observer_;
  std::vector<WindowRecord> windows_;
  std::vector<std::vector<ControlState>> controls_;
  std::optional<WindowId> active_;
  std::optional<ControlRef> focus_;
  std::optional<WindowId> origin_;  // the window whose event is running, or ran last
  std::any shared_;
  std::int64_t nowMs_ = 0;
  int depth_ = 0;  // handlers running
  int fronts_ = 0;
};

// A window's variables as their type; a type that is not the one its row
// makes throws std::bad_any_cast.
template <typename Vars>
Vars& VarsOf(WindowSet& ws, WindowId w) {
  return std::any_cast<Vars&>(ws.vars(w));
}

// Lets ms milliseconds of virtual time pass: the clock moves to each tick's
// time before the tick runs, so that Now reads each tick's own second.
void RunVirtual(WindowSet& ws, VirtualClock& clock, std::int64_t ms);

}  // namespace skarvel
