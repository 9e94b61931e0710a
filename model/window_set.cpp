// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/window_set.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/chooser.h"
#include "values/field_text.h"

namespace skarvel {

namespace {

constexpr std::size_t EventIndex(Event e) { return static_cast<std::size_t>(e); }

bool IsScrollBar(Kind k) { return k == Kind::HScrollBar || k == Kind::VScrollBar; }

}  // namespace

WindowSet::WindowSet(std::span<const WindowRow> registry, ClockSource& clock,
                     ModelObserver* observer)
    : rows_(registry),
      clock_(clock),
      observer_(observer),
      windows_(registry.size()),
      controls_(registry.size()),
      nowMs_(clock.monotonicMs()) {
  if (rows_.empty()) throw std::invalid_argument("a window set needs at least one window");
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const WindowRow& row = rows_[r];
    if (static_cast<std::size_t>(row.id) != r || !row.layout || !row.behaviour ||
        row.layout->id != row.id)
      throw std::invalid_argument("registry row " + std::to_string(r) +
                                  " is not the window of its own index");
    const WindowId w = row.id;
    const WindowSpec& layout = *row.layout;
    WindowRecord& rec = windows_[idx(w)];
    rec.handlers.assign(layout.controls.size(), {});
    controls_[idx(w)].resize(layout.controls.size());
    for (std::size_t i = 0; i < layout.controls.size(); ++i)
      if (layout.controls[i].kind == Kind::Timer)
        rec.timers.push_back(static_cast<std::uint16_t>(i));
    for (const EventBinding& b : row.behaviour->events) {
      // The bindings are checked when the layout tables are compiled; a
      // registry put together by hand is checked here as well.
      if (b.control.window != w || b.control.index >= layout.controls.size())
        throw std::invalid_argument("registry row " + std::to_string(r) +
                                    " binds a handler to a control of another window");
      if (!b.handler)
        throw std::invalid_argument("registry row " + std::to_string(r) + " binds no handler");
      rec.handlers[b.control.index][EventIndex(b.event)] = b.handler;
    }
    for (const TopicBinding& b : row.behaviour->hears)
      if (!b.handler)
        throw std::invalid_argument("registry row " + std::to_string(r) +
                                    " hears a topic with no handler");
    for (std::size_t i = 0; i < row.fileSaves.size(); ++i) {
      const FileSave* save = row.fileSaves[i];
      if (!save || !save->save || save->control.window != w ||
          save->control.index >= layout.controls.size())
        throw std::invalid_argument("registry row " + std::to_string(r) +
                                    " saves a file by no control of its own or with no writer");
      for (std::size_t j = 0; j < i; ++j)
        if (row.fileSaves[j]->control == save->control)
          throw std::invalid_argument("registry row " + std::to_string(r) +
                                      " saves two files by one control");
    }
  }
}

const FileSave* FileSaveOf(const WindowRow& row, ControlRef c) {
  for (const FileSave* save : row.fileSaves)
    if (save->control == c) return save;
  return nullptr;
}

void WindowSet::start() {
  touch(rows_.front().id);
  show(rows_.front().id);
}

// Loading and touching

void WindowSet::touch(WindowId w) {
  if (windows_[idx(w)].state == WindowState::NotLoaded) load(w);
}

void WindowSet::load(WindowId w) {
  const WindowSpec& layout = specOf(w);
  WindowRecord& rec = windows_[idx(w)];
  std::vector<ControlState>& states = controls_[idx(w)];
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlSpec& s = layout.controls[i];
    ControlState& c = states[i];
    c = ControlState{};
    c.text = std::string(s.text);
    c.value = s.kind == Kind::Timer ? s.interval : s.value;
    c.width = s.width;
    c.height = s.height;
    c.visible = s.visible;
    if (s.kind == Kind::Timer) c.dueMs = nowMs_ + s.interval;
    // The chooser's lists start at the current drive and directory.
    if (s.kind == Kind::DirList || s.kind == Kind::FileList) c.text = chooser::CurrentDirectory();
    if (s.kind == Kind::DriveList) c.text = chooser::DriveOf(chooser::CurrentDirectory());
    if (s.kind == Kind::Table) c.columns.assign(s.columns.begin(), s.columns.end());
  }
  const WindowRow& row = rows_[idx(w)];
  rec.vars = row.makeVars ? row.makeVars() : std::any();
  rec.state = WindowState::Loaded;
  if (observer_) observer_->windowChanged(w);
  run(w, behaviourOf(w).load);
}

// Fields

const std::string& WindowSet::text(ControlRef c) {
  touch(c.window);
  return at(c).text;
}

void WindowSet::setText(ControlRef c, std::string_view text) {
  touch(c.window);
  ControlState& s = at(c);
  if (s.text == text) return;
  s.text.assign(text);
  s.readsKnown = 0;
  s.edited = false;
  changed(c, Prop::Text);
  if (s.problemOf != MarkOf::Text) {
    // It was about what the old text stood for; the new one is what the field holds now.
    s.problem.clear();
    s.problemOf = MarkOf::Text;
    changed(c, Prop::Problem);
  }
  fire(c, Event::Change);
}

namespace {
enum : std::uint8_t { kReadsVal = 1, kReadsDirect = 2, kReadsStored = 4 };
}  // namespace

double WindowSet::valOf(ControlRef c) {
  touch(c.window);
  ControlState& s = at(c);
  if (!(s.readsKnown & kReadsVal)) {
    s.readVal = Val(s.text);
    s.readsKnown |= kReadsVal;
  }
  return s.readVal;
}

std::optional<double> WindowSet::numberOf(ControlRef c) {
  touch(c.window);
  ControlState& s = at(c);
  if (!(s.readsKnown & kReadsDirect)) {
    s.readDirect = DirectNumber(s.text);
    s.readsKnown |= kReadsDirect;
  }
  return s.readDirect;
}

void WindowSet::setNumber(ControlRef c, double value) {
  touch(c.window);
  {
    const ControlState& s = at(c);
    // The same bits give the same text: -0 and 0 are told apart, NaN never comes.
    if ((s.readsKnown & kReadsStored) &&
        std::bit_cast<std::uint64_t>(s.storedFrom) == std::bit_cast<std::uint64_t>(value))
      return;
  }
  const std::string text = NumText(value);
  setText(c, text);
  // The Change handler may have set another text: then the text is not value's.
  ControlState& s = at(c);
  if (s.text == text) {
    s.storedFrom = value;
    s.readsKnown |= kReadsStored;
  }
}

int WindowSet::value(ControlRef c) {
  touch(c.window);
  return at(c).value;
}

void WindowSet::setValue(ControlRef c, int value) {
  touch(c.window);
  const ControlSpec& layout = specOf(c);
  if (IsScrollBar(layout.kind) && (value < layout.min || value > layout.max)) {
    const int clamped = std::clamp(value, layout.min, layout.max);
    message(controlName(c) + ": " + std::to_string(value) + " lies outside " +
            std::to_string(layout.min) + " to " + std::to_string(layout.max) + "; " +
            std::to_string(clamped) + " is used.");
    value = clamped;
  }
  ControlState& s = at(c);
  if (s.value == value) return;
  s.value = value;
  changed(c, Prop::Value);
  fire(c, Event::Change);
}

bool WindowSet::visible(ControlRef c) {
  touch(c.window);
  return at(c).visible;
}

void WindowSet::setVisible(ControlRef c, bool visible) {
  touch(c.window);
  ControlState& s = at(c);
  if (s.visible == visible) return;
  s.visible = visible;
  changed(c, Prop::Visible);
}

void WindowSet::setSize(ControlRef c, int width, int height) {
  touch(c.window);
  ControlState& s = at(c);
  if (s.width == width && s.height == height) return;
  s.width = width;
  s.height = height;
  changed(c, Prop::Size);
}

void WindowSet::bringToFront(ControlRef c) {
  touch(c.window);
  at(c).front = ++fronts_;
  changed(c, Prop::Front);
}

void WindowSet::setFocus(ControlRef c) {
  touch(c.window);
  if (focus_ == c) return;
  const std::optional<ControlRef> old = focus_;
  focus_ = c;
  if (observer_) observer_->focusChanged(c);
  if (old) fire(*old, Event::LostFocus);
}

const std::string& WindowSet::selection(ControlRef c) {
  touch(c.window);
  return at(c).selection;
}

void WindowSet::setSelection(ControlRef c, std::string_view name) {
  touch(c.window);
  ControlState& s = at(c);
  if (s.selection == name) return;
  s.selection.assign(name);
  changed(c, Prop::Selection);
}

void WindowSet::setInterval(ControlRef timer, int ms) {
  touch(timer.window);
  ControlState& s = at(timer);
  if (s.value == ms) return;  // the same interval keeps the timer's count going
  s.value = ms;
  s.dueMs = nowMs_ + ms;
  changed(timer, Prop::Value);
}

void WindowSet::setSeries(ControlRef series, std::vector<SeriesLine> lines) {
  touch(series.window);
  bool leftOut = false;
  for (SeriesLine& line : lines) {
    const auto bad = std::remove_if(
        line.points.begin(), line.points.end(),
        [](const SeriesPoint& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
    leftOut = leftOut || bad != line.points.end();
    line.points.erase(bad, line.points.end());
  }
  markProblem(series, leftOut ? kPointsLeftOut : "");
  ControlState& s = at(series);
  if (s.lines == lines) return;
  s.lines = std::move(lines);
  changed(series, Prop::Points);
  fire(series, Event::Change);
}

void WindowSet::setTable(ControlRef table, std::vector<TableRow> rows) {
  touch(table.window);
  for (TableRow& row : rows)
    for (TableCell& cell : row)
      if (cell.key && !std::isfinite(*cell.key)) cell.key.reset();
  ControlState& s = at(table);
  if (s.rows == rows) return;
  s.rows = std::move(rows);
  if (s.activeRow >= static_cast<int>(s.rows.size())) s.activeRow = -1;
  changed(table, Prop::Rows);
  fire(table, Event::Change);
}

void WindowSet::setColumns(ControlRef table, std::vector<std::string> titles) {
  touch(table.window);
  ControlState& s = at(table);
  if (s.columns == titles) return;
  s.columns = std::move(titles);
  changed(table, Prop::Rows);
}

int WindowSet::activeRow(ControlRef table) {
  touch(table.window);
  return at(table).activeRow;
}

void WindowSet::markProblem(ControlRef c, std::string_view problem, MarkOf of) {
  touch(c.window);
  ControlState& s = at(c);
  s.problemOf = problem.empty() ? MarkOf::Text : of;
  if (s.problem == problem) return;
  s.problem.assign(problem);
  changed(c, Prop::Problem);
}

void WindowSet::clearProblem(ControlRef c) { markProblem(c, {}); }

// Windows

void WindowSet::show(WindowId w) {
  // A window that closes alone opens afresh when it is shown again, for as
  // long as the program runs.
  if (state(w) == WindowState::Closed && rows_[idx(w)].closing == Closing::ItselfOnly && !ended())
    load(w);
  touch(w);
  WindowRecord& rec = windows_[idx(w)];
  if (rec.state != WindowState::Loaded) return;
  if (!rec.visible) {
    rec.visible = true;
    if (observer_) observer_->windowChanged(w);
  }
  if (active_ != w) {
    active_ = w;
    run(w, behaviourOf(w).activate);
  }
}

void WindowSet::loadHidden(WindowId w) {
  if (ended()) return;
  if (state(w) == WindowState::Closed && rows_[idx(w)].closing == Closing::ItselfOnly) load(w);
  touch(w);
}

void WindowSet::hide(WindowId w) {
  touch(w);
  WindowRecord& rec = windows_[idx(w)];
  if (rec.visible) {
    rec.visible = false;
    if (observer_) observer_->windowChanged(w);
  }
  if (active_ == w) active_.reset();
}

void WindowSet::focusWindow(WindowId w) {
  touch(w);
  // The keyboard focus goes to the first control of the window in tab order
  // that is shown; a window without one keeps the focus where it was.
  const WindowSpec& layout = specOf(w);
  std::optional<ControlRef> first;
  int best = 0;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlSpec& s = layout.controls[i];
    if (s.tabIndex < 0 || !controls_[idx(w)][i].visible) continue;
    if (!first || s.tabIndex < best) {
      first = ControlRef{w, static_cast<std::uint16_t>(i)};
      best = s.tabIndex;
    }
  }
  if (first) setFocus(*first);
}

void WindowSet::bringForward(WindowId w) {
  show(w);
  if (observer_ && state(w) == WindowState::Loaded && shown(w)) observer_->windowRaised(w);
}

void WindowSet::switchTo(WindowId from, WindowId to) {
  hide(from);
  show(to);
  focusWindow(to);
}

void WindowSet::close(WindowId w) {
  WindowRecord& rec = windows_[idx(w)];
  if (rec.state != WindowState::Loaded) return;
  rec.state = WindowState::Closing;
  run(w, behaviourOf(w).unload);
  if (rows_[idx(w)].closing == Closing::AllWindows)
    for (const WindowRow& row : rows_) close(row.id);
  rec.state = WindowState::Closed;
  rec.visible = false;
  if (active_ == w) active_.reset();
  if (focus_ && focus_->window == w) focus_.reset();
  if (observer_) observer_->windowChanged(w);
}

bool WindowSet::ended() const {
  return std::none_of(windows_.begin(), windows_.end(),
                      [](const WindowRecord& r) { return r.state == WindowState::Loaded; }) &&
         windows_.front().state != WindowState::NotLoaded;
}

std::string WindowSet::controlName(ControlRef c) const {
  const WindowSpec& window = specOf(c.window);
  return std::string(window.name) + "." + std::string(window.controls[c.index].name);
}

std::any& WindowSet::vars(WindowId w) {
  touch(w);
  return windows_[idx(w)].vars;
}

void WindowSet::tell(Topic topic) {
  for (const WindowRow& row : rows_)
    for (const TopicBinding& b : behaviourOf(row.id).hears)
      if (b.topic == topic && state(row.id) == WindowState::Loaded) run(row.id, b.handler);
}

void WindowSet::finishWork() {
  for (const WindowRow& row : rows_)
    if (row.finishWork && state(row.id) == WindowState::Loaded) run(row.id, row.finishWork);
}

void WindowSet::message(std::string_view text) {
  if (observer_) observer_->messageFrom(text, origin_.value_or(rows_.front().id));
}

bool WindowSet::ask(std::string_view question, Handler yes) {
  return observer_ && yes && observer_->askFrom(question, origin_.value_or(rows_.front().id), yes);
}

void WindowSet::inform(std::string_view text) {
  if (observer_) observer_->informFrom(text, origin_.value_or(rows_.front().id));
}

// Timers

std::optional<std::int64_t> WindowSet::nextDueMs() const {
  std::optional<std::int64_t> next;
  for (std::size_t w = 0; w < windows_.size(); ++w) {
    if (windows_[w].state != WindowState::Loaded) continue;
    for (std::uint16_t t : windows_[w].timers) {
      const ControlState& s = controls_[w][t];
      if (s.value > 0 && (!next || s.dueMs < *next)) next = s.dueMs;
    }
  }
  return next;
}

void WindowSet::advanceTo(std::int64_t ms) {
  assert(depth_ == 0 && "a timer tick never runs inside a handler");
  for (;;) {
    // The earliest due timer; among timers due at once, the windows' in the
    // registry's order (the main window's first, then the time window's,
    // then the track window's), and a window's in the order of its layout.
    ControlRef due{};
    std::int64_t dueMs = 0;
    bool found = false;
    for (const WindowRow& row : rows_) {
      const WindowId w = row.id;
      if (windows_[idx(w)].state != WindowState::Loaded) continue;
      for (std::uint16_t t : windows_[idx(w)].timers) {
        const ControlState& s = controls_[idx(w)][t];
        if (s.value > 0 && s.dueMs <= ms && (!found || s.dueMs < dueMs)) {
          due = {w, t};
          dueMs = s.dueMs;
          found = true;
        }
      }
    }
    if (!found) break;
    nowMs_ = dueMs;
    ControlState& s = at(due);
    s.dueMs = dueMs + s.value;  // a handler that sets a new interval moves this again
    fire(due, Event::Timer);
  }
  if (ms > nowMs_) nowMs_ = ms;
}

void RunVirtual(WindowSet& ws, VirtualClock& clock, std::int64_t ms) {
  const std::int64_t target = ws.nowMs() + ms;
  while (const std::optional<std::int64_t> due = ws.nextDueMs()) {
    if (*due > target) break;
    clock.advanceTo(*due);
    ws.advanceTo(*due);
  }
  clock.advanceTo(target);
  ws.advanceTo(target);
}

// User actions

void WindowSet::userAct(WindowId w) {
  if (depth_ == 0) origin_ = w;
}

void WindowSet::userFocus(ControlRef c) {
  setFocus(c);
  // The old control's LostFocus handler ran as an event of its own window;
  // what follows is the user's action on c again.
  userAct(c.window);
}

void WindowSet::userEdit(ControlRef c, std::string_view text) {
  if (!loaded(c.window)) return;
  userAct(c.window);
  userFocus(c);
  setText(c, text);
  // Typed, unless a Change handler put another text there.
  if (at(c).text == text) at(c).edited = true;
}

void WindowSet::userCommit(ControlRef c) {
  if (!loaded(c.window) || !at(c).edited) return;
  at(c).edited = false;
  userAct(c.window);
  fire(c, Event::Commit);
}

void WindowSet::userScroll(ControlRef c, int value) {
  if (!loaded(c.window)) return;
  userAct(c.window);
  userFocus(c);
  setValue(c, value);
}

void WindowSet::userClick(ControlRef c) {
  if (!loaded(c.window)) return;
  userAct(c.window);
  const Kind kind = specOf(c).kind;
  if (kind != Kind::MenuItem && kind != Kind::MenuTitle) userFocus(c);
  fire(c, Event::Click);
}

void WindowSet::userAnswer(WindowId w, Handler yes) {
  if (!loaded(w)) return;
  userAct(w);
  run(w, yes);
}

void WindowSet::userDblClick(ControlRef c) {
  if (!loaded(c.window)) return;
  userAct(c.window);
  fire(c, Event::DblClick);
}

void WindowSet::userKey(ControlRef c) {
  if (!loaded(c.window)) return;
  userAct(c.window);
  userFocus(c);
  fire(c, Event::KeyDown);
}

void WindowSet::userPickFile(ControlRef fileList, std::string_view name, bool doubleClick) {
  if (!loaded(fileList.window)) return;
  userAct(fileList.window);
  userFocus(fileList);
  setSelection(fileList, name);
  fire(fileList, Event::Click);
  if (doubleClick) fire(fileList, Event::DblClick);
}

void WindowSet::userPickDrive(ControlRef driveList, std::string_view drive) {
  if (!loaded(driveList.window) || specOf(driveList).kind != Kind::DriveList) return;
  userFocus(driveList);
  setText(driveList, drive);
}

void WindowSet::userOpenDir(ControlRef dirList, std::string_view name) {
  if (!loaded(dirList.window) || specOf(dirList).kind != Kind::DirList) return;
  userFocus(dirList);
  setText(dirList, chooser::Join(text(dirList), name));
}

void WindowSet::userActivateRow(ControlRef table, int row) {
  if (!loaded(table.window) || specOf(table).kind != Kind::Table) return;
  if (row < 0 || row >= static_cast<int>(at(table).rows.size())) return;
  userAct(table.window);
  userFocus(table);  // its LostFocus handler may have changed the rows
  ControlState& s = at(table);
  if (row >= static_cast<int>(s.rows.size())) return;
  if (s.activeRow != row) {
    s.activeRow = row;
    changed(table, Prop::Selection);
  }
  fire(table, Event::DblClick);
}

bool WindowSet::userEscape(WindowId w) {
  if (!loaded(w)) return false;
  const WindowSpec& layout = specOf(w);
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlRef c{w, static_cast<std::uint16_t>(i)};
    if (layout.controls[i].cancel && at(c).visible) {
      userClick(c);
      return true;
    }
  }
  return false;
}

// Running handlers

void WindowSet::fire(ControlRef c, Event e) {
  if (windows_[idx(c.window)].state == WindowState::Closed) return;
  run(c.window, windows_[idx(c.window)].handlers[c.index][EventIndex(e)]);
}

void WindowSet::run(WindowId w, Handler h) {
  if (!h) return;
  if (depth_ == 0) origin_ = w;
  ++depth_;
  h(*this);
  --depth_;
}

void WindowSet::changed(ControlRef c, Prop p) {
  if (observer_) observer_->controlChanged(c, p);
}

}  // namespace skarvel
