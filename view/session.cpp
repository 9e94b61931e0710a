// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/session.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "view/question.h"
#include "view/visible_text.h"

namespace skarvel::view {

namespace {

constexpr std::size_t Idx(WindowId w) { return static_cast<std::size_t>(w); }

// At most this many message boxes are open at once; the rest go to standard
// error only.
constexpr std::size_t kMaxBoxes = 3;

}  // namespace

Session::Session(ClockSource& clock, std::span<const WindowRow> registry, QObject* parent)
    : QObject(parent),
      clock_(clock),
      ws_(registry, clock, this),
      forms_(registry.size()),
      mirrored_(registry.size()),
      stale_(registry.size()) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Session::tick);
}

Session::~Session() {
  // No model call once the session is going: a box that loses the focus as
  // its window is taken down ends its edit, which must reach no one.
  ended_ = true;
  forms_.clear();
  for (const QPointer<QMessageBox>& box : boxes_) delete box.data();
  for (const QPointer<QMessageBox>& box : questionBoxes_) delete box.data();
}

void Session::start() {
  inModel_ = true;
  ws_.start();
  inModel_ = false;
  settle();
}

void Session::tick() {
  run([this](WindowSet& ws) { ws.advanceTo(clock_.monotonicMs()); });
}

// Every model call goes through here: one at a time, never nested. Widget
// signals that the model's own changes set off arrive while a call runs and
// are echoes, not user actions.
void Session::run(const ModelAction& action) {
  if (inModel_ || ended_) return;
  inModel_ = true;
  action(ws_);
  inModel_ = false;
  settle();
}

void Session::settle() {
  if (ws_.ended()) {
    timer_.stop();
    pending_.clear();
    pendingWindow_.reset();
    questions_.clear();
    pendingProblem_ = false;
    if (!ended_) {
      ended_ = true;
      emit ended();
    }
    return;
  }
  if (const std::optional<std::int64_t> due = ws_.nextDueMs()) {
    const std::int64_t wait = std::clamp<std::int64_t>(*due - clock_.monotonicMs(), 0, INT_MAX);
    timer_.start(static_cast<int>(wait));
  } else {
    timer_.stop();
  }
  showMessages();
  showQuestions();
}

void Session::showQuestions() {
  for (Question& q : std::exchange(questions_, {})) {
    QMessageBox* box =
        AskToGoOn(ownerOfBox(q.window), q.text, [this, window = q.window, yes = q.yes] {
          run([window, yes](WindowSet& ws) { ws.userAnswer(window, yes); });
        });
    questionBoxes_.emplace_back(box);
  }
  questionBoxes_.erase(std::remove_if(questionBoxes_.begin(), questionBoxes_.end(),
                                      [](const auto& b) { return b.isNull(); }),
                       questionBoxes_.end());
}

void Session::showMessages() {
  if (pending_.empty()) return;
  const std::optional<WindowId> window = std::exchange(pendingWindow_, std::nullopt);
  // A box that holds a problem warns; one of what was done informs.
  const QMessageBox::Icon icon =
      std::exchange(pendingProblem_, false) ? QMessageBox::Warning : QMessageBox::Information;
  // The messages of one model call share one box.
  std::string text;
  std::set<std::string> seen;
  for (const std::string& m : pending_) {
    // Standard error may be a terminal, which must not obey a crafted name.
    const std::string safe = EscapeForTerminal(m, TerminalUse::Message);
    std::fprintf(stderr, "skarvel: %.*s\n", static_cast<int>(safe.size()), safe.data());
    if (!seen.insert(m).second) continue;
    if (!text.empty()) text += "\n\n";
    text += m;
  }
  pending_.clear();
  boxes_.erase(
      std::remove_if(boxes_.begin(), boxes_.end(), [](const auto& b) { return b.isNull(); }),
      boxes_.end());
  if (showing_.count(text) || boxes_.size() >= kMaxBoxes) return;
  showing_.insert(text);
  // Not modal: the timers and the windows go on while the box is open. A box
  // with a parent window opens centred over it.
  auto* box = new QMessageBox(icon, QStringLiteral("SKARVEL"), VisibleText(text), QMessageBox::Ok,
                              window ? ownerOfBox(*window) : nullptr);
  box->setObjectName(QStringLiteral("message"));
  box->setTextFormat(Qt::PlainText);  // a name in a message is never markup
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  connect(box, &QMessageBox::finished, this, [this, text] { showing_.erase(text); });
  boxes_.emplace_back(box);
  box->show();
  box->raise();
}

FormWindow& Session::window(WindowId w) const {
  std::unique_ptr<FormWindow>& form = forms_[Idx(w)];
  if (form) {
    catchUp(w);
    return *form;
  }
  // Widget actions go to the model through the session, which the widgets
  // may change: the session is not const to them.
  auto* self = const_cast<Session*>(this);
  if (buildHook_) buildHook_(w, false);
  form = std::make_unique<FormWindow>(ws_, w, [self](const ModelAction& a) { self->run(a); });
  if (const WindowId first = ws_.rows().front().id; w != first && built(first))
    form->setFirstWindow(forms_[Idx(first)].get());
  // Bring the new widgets to what the model holds now.
  if (ws_.state(w) != WindowState::NotLoaded) {
    mirrored_[Idx(w)] = true;
    form->mirrorAll();
    stale_[Idx(w)].clear();
  }
  form->mirrorWindow();
  if (const std::optional<ControlRef> focus = ws_.focus(); focus && focus->window == w)
    form->mirrorFocus(focus->index);
  if (buildHook_) buildHook_(w, true);
  return *form;
}

void Session::catchUp(WindowId w) const {
  std::vector<std::uint16_t>& stale = stale_[Idx(w)];
  if (stale.empty()) return;
  FormWindow& form = *forms_[Idx(w)];
  std::vector<std::uint16_t> raised;
  for (std::uint16_t i = 0; i < stale.size(); ++i) {
    if (!stale[i]) continue;
    for (Prop p : {Prop::Text, Prop::Value, Prop::Visible, Prop::Size, Prop::Problem,
                   Prop::Selection, Prop::Points, Prop::Rows})
      if (stale[i] & (1u << static_cast<unsigned>(p))) form.mirror(i, p);
    if (stale[i] & (1u << static_cast<unsigned>(Prop::Front))) raised.push_back(i);
  }
  stale.clear();
  // Raised in the order the model raised them.
  std::sort(raised.begin(), raised.end(), [this, w](std::uint16_t a, std::uint16_t b) {
    return ws_.peek({w, a}).front < ws_.peek({w, b}).front;
  });
  for (std::uint16_t i : raised) form.mirror(i, Prop::Front);
}

// ModelObserver

void Session::controlChanged(ControlRef c, Prop p) {
  const std::size_t w = Idx(c.window);
  if (!mirrored_[w]) return;
  if (!ws_.shown(c.window)) {
    std::vector<std::uint16_t>& stale = stale_[w];
    if (stale.empty()) stale.assign(ws_.specOf(c.window).controls.size(), 0);
    stale[c.index] |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(p));
    return;
  }
  forms_[w]->mirror(c.index, p);
}

void Session::windowChanged(WindowId w) {
  // A window that has no widgets yet gets them when it is first shown.
  if (!built(w)) {
    if (ws_.shown(w)) window(w);
    return;
  }
  FormWindow& form = *forms_[Idx(w)];
  // A closed window loaded again starts from its layout's values: its
  // widgets take them all anew.
  if (ws_.state(w) == WindowState::Closed) mirrored_[Idx(w)] = false;
  if (!mirrored_[Idx(w)] && ws_.state(w) == WindowState::Loaded) {
    mirrored_[Idx(w)] = true;
    form.mirrorAll();
    stale_[Idx(w)].clear();
  }
  if (ws_.shown(w)) catchUp(w);
  form.mirrorWindow();
}

void Session::windowRaised(WindowId w) {
  if (!built(w)) return;
  FormWindow& form = *forms_[Idx(w)];
  form.raise();
  form.activateWindow();
}

void Session::focusChanged(ControlRef c) {
  if (mirrored_[Idx(c.window)]) forms_[Idx(c.window)]->mirrorFocus(c.index);
}

void Session::messageFrom(std::string_view text, WindowId window) {
  informFrom(text, window);
  pendingProblem_ = true;
}

void Session::informFrom(std::string_view text, WindowId window) {
  if (pending_.empty()) pendingWindow_ = window;
  pending_.emplace_back(text);
}

bool Session::askFrom(std::string_view question, WindowId window, Handler yes) {
  questions_.push_back({std::string(question), window, yes});
  return true;
}

FormWindow* Session::ownerOfBox(WindowId w) const {
  auto shown = [this](WindowId id) { return built(id) && forms_[Idx(id)]->isVisible(); };
  if (shown(w)) return forms_[Idx(w)].get();
  if (const std::optional<WindowId> active = ws_.active(); active && shown(*active))
    return forms_[Idx(*active)].get();
  for (const WindowRow& row : ws_.rows())
    if (shown(row.id)) return forms_[Idx(row.id)].get();
  return nullptr;
}

}  // namespace skarvel::view
