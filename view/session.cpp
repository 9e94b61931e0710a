#include "view/session.h"

#include <QFont>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iostream>

namespace skarvel::view {

namespace {

constexpr std::size_t Idx(WindowId w) { return static_cast<std::size_t>(w); }

// At most this many message boxes are open at once; the rest go to standard
// error only.
constexpr std::size_t kMaxBoxes = 3;

// MS Sans Serif is rarely there; faces of the same build come first, then
// the platform's sans-serif (the style hint each window's font carries).
void SubstituteFonts() {
  static const bool done = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Helvetica")});
    return true;
  }();
  (void)done;
}

}  // namespace

Session::Session(ClockSource& clock, QObject* parent)
    : QObject(parent), clock_(clock), ws_(clock, this) {
  SubstituteFonts();
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
    forms_[Idx(w)] = std::make_unique<FormWindow>(ws_, w, [this](const ModelAction& a) { run(a); });
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Session::tick);
}

Session::~Session() {
  for (const QPointer<QMessageBox>& box : boxes_) delete box.data();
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
}

void Session::showMessages() {
  if (pending_.empty()) return;
  // The messages of one model call share one box.
  std::string text;
  std::set<std::string> seen;
  for (const std::string& m : pending_) {
    std::cerr << "skarvel: " << m << '\n';
    if (!seen.insert(m).second) continue;
    if (!text.empty()) text += "\n\n";
    text += m;
  }
  pending_.clear();
  boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(), [](const auto& b) { return b.isNull(); }),
               boxes_.end());
  if (showing_.count(text) || boxes_.size() >= kMaxBoxes) return;
  showing_.insert(text);
  // Not modal: the timers and the windows go on while the box is open.
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("SKARVEL"), QString::fromStdString(text),
                              QMessageBox::Ok);
  box->setObjectName(QStringLiteral("message"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  connect(box, &QMessageBox::finished, this, [this, text] { showing_.erase(text); });
  boxes_.emplace_back(box);
  box->show();
  box->raise();
}

// ModelObserver

void Session::controlChanged(ControlRef c, Prop p) {
  if (mirrored_[Idx(c.window)]) window(c.window).mirror(c.index, p);
}

void Session::windowChanged(WindowId w) {
  FormWindow& form = window(w);
  if (!mirrored_[Idx(w)] && ws_.state(w) == WindowState::Loaded) {
    mirrored_[Idx(w)] = true;
    form.mirrorAll();
  }
  form.mirrorWindow();
}

void Session::focusChanged(ControlRef c) {
  if (mirrored_[Idx(c.window)]) window(c.window).mirrorFocus(c.index);
}

void Session::message(std::string_view text) { pending_.emplace_back(text); }

}  // namespace skarvel::view
