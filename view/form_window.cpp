// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/form_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "model/placement.h"
#include "platform/atomic_file.h"
#include "platform/chooser.h"
#include "view/client_area.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/question.h"
#include "view/series_widget.h"
#include "view/table_widget.h"
#include "view/visible_text.h"
#include "windows/layouts/window_id.h"

namespace skarvel::view {

namespace {

// How long after its first show a window placed beside the main one is
// moved there again, once the window manager has framed it.
constexpr int kReplaceAfterMs = 150;

// Layout tables measure in twips: 1440 to the inch, 96 pixels to the inch.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QString Q(std::string_view s) { return VisibleText(s); }

// Multi-line boxes hold their line ends as CR LF; the editor shows LF.
QString ToDisplay(std::string_view text) {
  QString q = Q(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar(u'\r'), QChar(u'\n'));
  return q;
}

std::string FromDisplay(const QString& shown) {
  QString q = shown;
  q.replace(QChar(u'\n'), QStringLiteral("\r\n"));
  return q.toStdString();
}

QColor Colour(Rgb c) { return QColor(c.r, c.g, c.b); }

// The background of a field whose text cannot be computed with.
QColor ProblemTint() { return QColor(255, 176, 176); }

// A field's tool tip: its problem, if it has one, on the first line, then the
// layout's line of what it shows.
QString ToolTip(std::string_view problem, std::string_view tip) {
  if (problem.empty()) return Q(tip);
  if (tip.empty()) return Q(problem);
  return Q(problem) + QChar(u'\n') + Q(tip);
}

// The action of an arrow key on a scroll bar: the same way as the bar's own
// arrow buttons, the one at the right (or at the bottom) adding a step.
std::optional<QAbstractSlider::SliderAction> ArrowAction(Kind kind, int key) {
  const bool horizontal = kind == Kind::HScrollBar;
  if (key == (horizontal ? Qt::Key_Right : Qt::Key_Down))
    return QAbstractSlider::SliderSingleStepAdd;
  if (key == (horizontal ? Qt::Key_Left : Qt::Key_Up)) return QAbstractSlider::SliderSingleStepSub;
  return std::nullopt;
}

// A list row stands for an entry name, kept as the file system's bytes.
constexpr int kNameRole = Qt::UserRole;

std::string NameOf(const QListWidgetItem* item) {
  return item ? item->data(kNameRole).toByteArray().toStdString() : std::string();
}

// A menu title with an empty caption is still there to be clicked: it shows
// as a few blanks.
QString MenuCaption(std::string_view text) {
  return text.empty() ? QStringLiteral("     ") : Q(text);
}

// A menu title as the bar shows it, with a mnemonic (Alt+F opens "FILE"): an
// '&' before its first letter or digit that no title before it in the bar
// has taken (so "TLE" and "TIME" are Alt+T and Alt+I), each '&' of the
// caption doubled so that it shows as itself. The caption the model holds,
// and the driver prints, stays as it is. A title with no such letter (the
// unnamed one) has no mnemonic.
QString MenuTitleShown(const WindowSet& model, const WindowSpec& layout, std::uint16_t index) {
  QString taken;
  QString shown;
  for (std::uint16_t i = 0; i <= index; ++i) {
    if (layout.controls[i].kind != Kind::MenuTitle) continue;
    const ControlRef c{layout.id, i};
    // A window not loaded yet holds no texts: its layout's are the ones.
    const QString caption = MenuCaption(model.state(layout.id) == WindowState::NotLoaded
                                            ? layout.controls[i].text
                                            : std::string_view(model.peek(c).text));
    shown.clear();
    bool marked = false;
    for (const QChar ch : caption) {
      if (!marked && ch.isLetterOrNumber() && !taken.contains(ch.toLower())) {
        taken += ch.toLower();
        shown += QChar(u'&');
        marked = true;
      }
      shown += ch;
      if (ch == QChar(u'&')) shown += ch;
    }
  }
  return shown;
}

}  // namespace

FormWindow::FormWindow(const WindowSet& model, WindowId id, RunAction run)
    : model_(model),
      spec_(model.specOf(id)),
      run_(std::move(run)),
      controls_(spec_.controls.size()) {
  setObjectName(Q(spec_.name));
  setWindowTitle(Q(spec_.caption));
  auto* client =
      new ClientArea(QSize(Px(spec_.width), Px(spec_.height)),
                     spec_.back ? Colour(*spec_.back) : palette().color(QPalette::Window),
                     QSize(spec_.pictureWidth, spec_.pictureHeight),
                     id == WindowId::Main ? MainPicture : TimePicture,
                     id == WindowId::Main ? MainGround : TimeGround, this);
  client_ = client;
  if (spec_.resizable) {
    // The client area grows with the window and shrinks down to its
    // smallest, below which the window scrolls it.
    client->setMinimumSize(Px(MinWidthOf(spec_)), Px(MinHeightOf(spec_)));
    client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(client);
    setCentralWidget(scroll);
    client->installEventFilter(this);
  } else {
    setCentralWidget(client);
  }
  buildMenus();
  // F10 reaches the menu bar, its first title highlighted, as the arrow
  // keys and Enter then work it.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this] {
    for (QAction* a : menuBar()->actions())
      if (a->isVisible()) {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(a);
        return;
      }
  });
  buildControls(client);
  setTabOrder();
  if (spec_.resizable) {
    resize(Px(spec_.width), Px(spec_.height) + menuBar()->sizeHint().height());
  } else {
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // menu bar and client area, no more
  }
  move(Px(spec_.left), Px(spec_.top));
}

QSize FormWindow::clientSize() const { return client_->size(); }

void FormWindow::resizeToSmallest() {
  if (!spec_.resizable) return;
  resize(Px(MinWidthOf(spec_)), Px(MinHeightOf(spec_)) + menuBar()->sizeHint().height());
}

void FormWindow::placeFirstTime() {
  if (placed_) return;
  placed_ = true;
  if (!spec_.resizable && spec_.opens == Opening::AtItsPlace) return;
  const QWidget* first = first_ && first_ != this && first_->isVisible() ? first_ : nullptr;
  QScreen* screen = first ? first->screen() : this->screen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  // The window manager's frame, as it frames the first window, and a few
  // pixels more each way: for the rounding of a scaled screen's pixels, and
  // the handles that some window managers add under a window and Qt does
  // not count (openbox's is 4 pixels high).
  constexpr int kSparePx = 4;
  QMargins frame;
  if (first) {
    const QRect outer = first->frameGeometry(), inner = first->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                     outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!frame.isNull()) frame += QMargins(kSparePx, kSparePx, kSparePx, kSparePx);
  }
  const ScreenRect screenRect{free.x(), free.y(), free.width(), free.height()};
  QSize size = this->size();
  if (spec_.resizable) {
    const ScreenSize fit = FitOnScreen(
        {size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom()},
        screenRect);
    size =
        QSize(fit.width - frame.left() - frame.right(), fit.height - frame.top() - frame.bottom());
    resize(size);
  }
  if (spec_.opens == Opening::BesideFirst && first) {
    const QRect other = first->frameGeometry();
    const ScreenRect at = BesidePlace(
        {other.x(), other.y(), other.width(), other.height()},
        {size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom()},
        screenRect);
    move(at.x, at.y);
    placedAt_ = QPoint(at.x, at.y);
  }
}

void FormWindow::placeControl(std::uint16_t index) {
  QWidget* widget = controls_[index].widget;
  if (!widget) return;
  const ControlSpec& s = spec_.controls[index];
  const ControlState& st = state(index);
  // The model's size once it has set one, else the layout's.
  const bool sized = st.width > 0 || st.height > 0;
  const int width = sized ? st.width : s.width, height = sized ? st.height : s.height;
  int growWidth = 0, growHeight = 0;
  if (spec_.resizable) {
    growWidth = client_->width() * 15 - spec_.width;
    growHeight = client_->height() * 15 - spec_.height;
  }
  const TwipsRect r = FollowedRect(s, width, height, growWidth, growHeight);
  widget->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
}

// Building

void FormWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);  // in the window, so that every title shows as laid out
  const auto n = static_cast<std::uint16_t>(spec_.controls.size());
  for (std::uint16_t t = 0; t < n; ++t) {
    const ControlSpec& title = spec_.controls[t];
    if (title.kind != Kind::MenuTitle) continue;
    const auto click = [](WindowSet& ws, ControlRef c) { ws.userClick(c); };
    std::vector<std::uint16_t> items;
    for (std::uint16_t i = 0; i < n; ++i)
      if (spec_.controls[i].kind == Kind::MenuItem && spec_.controls[i].menu == title.name)
        items.push_back(i);
    if (items.empty()) {
      // A title without items runs its own handler when chosen.
      QAction* action = bar->addAction(MenuTitleShown(model_, spec_, t));
      action->setObjectName(Q(title.name));
      connect(action, &QAction::triggered, this, [this, t, click] { actOn(t, click); });
      controls_[t].action = action;
      continue;
    }
    QMenu* menu = bar->addMenu(MenuTitleShown(model_, spec_, t));
    menu->setObjectName(Q(title.name));
    connect(menu, &QMenu::aboutToShow, this, [this, t, click] { actOn(t, click); });
    controls_[t].menu = menu;
    for (std::uint16_t i : items) {
      QAction* action = menu->addAction(Q(spec_.controls[i].text));
      action->setObjectName(Q(spec_.controls[i].name));
      if (const FileSave* save = fileSaveOf(i)) {
        // A control that saves a file (SAVE TRACK, PRINT SHEET) asks where first.
        connect(action, &QAction::triggered, this, [this, i, save] { saveAs(i, *save); });
        controls_[i].action = action;
        continue;
      }
      connect(action, &QAction::triggered, this, [this, i, click] { actOn(i, click); });
      controls_[i].action = action;
    }
  }
}

const FileSave* FormWindow::fileSaveOf(std::uint16_t index) const {
  return FileSaveOf(model_.rows()[static_cast<std::size_t>(spec_.id)], ref(index));
}

// The standard save dialog asks before it lets an existing file be chosen;
// a file that is read-only or has a second name is replaced once the user,
// told why, says so.
void FormWindow::saveAs(std::uint16_t index, const FileSave& save) {
  const QString path = QFileDialog::getSaveFileName(this, Q(spec_.controls[index].text),
                                                    Q(save.suggestedName), Q(save.filter));
  if (path.isEmpty()) return;
  const std::string file = path.toStdString();
  auto saveWith = [this, index, &save, file](Overwrite overwrite) {
    actOn(index, [file, &save, overwrite](WindowSet& ws, ControlRef) {
      ws.message(save.save(ws, file, overwrite));
    });
  };
  if (const ReplaceCheck check = CheckReplace(file); check.verdict == ReplaceCheck::Verdict::Ask) {
    AskToGoOn(this, ReplaceQuestion(file, check, save.what),
              [saveWith] { saveWith(Overwrite::Force); });
    return;
  }
  saveWith(Overwrite::Allow);
}

void FormWindow::buildControls(QWidget* client) {
  for (std::uint16_t i = 0; i < spec_.controls.size(); ++i) {
    // A hidden control is made when it is first shown (makeWhenShown).
    if (state(i).visible) makeControl(i, client);
  }
  // Labels lie under every other control, as they are painted on the window
  // itself.
  for (std::uint16_t i = 0; i < spec_.controls.size(); ++i)
    if (spec_.controls[i].kind == Kind::Label && controls_[i].widget) controls_[i].widget->lower();
}

void FormWindow::makeControl(std::uint16_t i, QWidget* client) {
  const ControlSpec& s = spec_.controls[i];
  QWidget* widget = makeWidget(i, client);
  if (!widget) return;
  controls_[i].widget = widget;
  widget->setObjectName(Q(s.name));
  if (spec_.resizable) {
    placeControl(i);
  } else {
    widget->setGeometry(Px(s.left), Px(s.top), Px(s.width), Px(s.height));
  }
  widget->setFont(LayoutFont(spec_.fontFace, s.fontPt));

  QPalette palette = widget->palette();
  if (s.back) {
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
      palette.setColor(role, Colour(*s.back));
  }
  if (s.fore) {
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      palette.setColor(role, Colour(*s.fore));
  }
  widget->setPalette(palette);
  controls_[i].palette = palette;

  if (s.kind != Kind::Label)
    widget->setFocusPolicy(s.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
  widget->setVisible(s.visible);
  widget->installEventFilter(this);
  indexOf_.insert(widget, i);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    area->viewport()->installEventFilter(this);
    indexOf_.insert(area->viewport(), i);
  }
}

// A control hidden when the window was made gets its widget when the model
// first shows it, showing what the model holds then, lying among the others
// as if it had been made with them, in its place in the focus order.
void FormWindow::makeWhenShown(std::uint16_t index) {
  makeControl(index, client_);
  Control& c = controls_[index];
  if (!c.widget) return;
  // The text last: a list fills itself from the file system then, and its
  // tooltip names its path, as when a made list is shown again.
  for (Prop p : {Prop::Value, Prop::Size, Prop::Problem, Prop::Selection, Prop::Text})
    mirror(index, p);
  // Labels at the bottom, the last of the table lowest; then the others in
  // the order of the table; then those the model raised, the last on top.
  const auto place = [this](std::uint16_t i) {
    const int front = state(i).front;
    if (front > 0) return std::pair(2, front);
    return spec_.controls[i].kind == Kind::Label ? std::pair(0, -int{i}) : std::pair(1, int{i});
  };
  QWidget* above = nullptr;
  std::pair<int, int> aboveAt;
  for (std::uint16_t i = 0; i < controls_.size(); ++i) {
    if (i == index || !controls_[i].widget || place(i) < place(index)) continue;
    if (!above || place(i) < aboveAt) {
      above = controls_[i].widget;
      aboveAt = place(i);
    }
  }
  if (above) {
    c.widget->stackUnder(above);
  } else {
    c.widget->raise();
  }
  setTabOrder();
  c.widget->setVisible(true);
  if (model_.focus() == ref(index)) c.widget->setFocus(Qt::OtherFocusReason);
}

FormWindow::~FormWindow() {
  if (client_) client_->removeEventFilter(this);
  for (auto it = indexOf_.cbegin(); it != indexOf_.cend(); ++it) {
    auto* watched = const_cast<QObject*>(it.key());
    watched->removeEventFilter(this);
    watched->disconnect(this);
  }
}

QWidget* FormWindow::makeWidget(std::uint16_t i, QWidget* client) {
  const ControlSpec& s = spec_.controls[i];
  switch (s.kind) {
    case Kind::TextBox: {
      if (!s.multiLine) {
        auto* edit = new QLineEdit(client);
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& typed) {
          if (mirroring_) return;
          const std::string text = typed.toStdString();
          actOn(i, [text](WindowSet& ws, ControlRef c) { ws.userEdit(c, text); });
        });
        // Enter or Return, or the focus leaving the box after its text
        // changed, ends the edit: a value typed as a whole is taken then.
        connect(edit, &QLineEdit::editingFinished, this, [this, i] {
          if (mirroring_) return;
          actOn(i, [](WindowSet& ws, ControlRef c) { ws.userCommit(c); });
        });
        return edit;
      }
      auto* edit = new QPlainTextEdit(client);
      edit->setTabChangesFocus(true);
      edit->document()->setDocumentMargin(2);
      if (s.scrollBars) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      } else {
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // In a window that can be resized, a box too small for its text
        // scrolls it rather than cut it.
        edit->setVerticalScrollBarPolicy(spec_.resizable ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
      }
      connect(edit, &QPlainTextEdit::textChanged, this, [this, i, edit] {
        if (mirroring_) return;
        const std::string text = FromDisplay(edit->toPlainText());
        if (text == state(i).text) return;
        actOn(i, [text](WindowSet& ws, ControlRef c) { ws.userEdit(c, text); });
      });
      return edit;
    }
    case Kind::Label: {
      auto* label = new QLabel(client);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setAutoFillBackground(true);
      return label;
    }
    case Kind::HScrollBar:
    case Kind::VScrollBar: {
      // The Min of a vertical bar is at its top.
      auto* bar =
          new QScrollBar(s.kind == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, client);
      bar->setRange(s.min, s.max);
      bar->setSingleStep(s.smallStep);
      bar->setPageStep(s.largeStep);
      bar->setValue(s.value);
      // Arrows, track and keys change the Value at once; the thumb when it is
      // released.
      connect(bar, &QScrollBar::valueChanged, this, [this, i, bar](int value) {
        if (!mirroring_ && !bar->isSliderDown()) scrollTo(i, value);
      });
      connect(bar, &QScrollBar::sliderReleased, this, [this, i, bar] {
        if (!mirroring_) scrollTo(i, bar->value());
      });
      return bar;
    }
    case Kind::Button: {
      auto* button = new QPushButton(client);
      button->setAutoDefault(false);
      if (const FileSave* save = fileSaveOf(i)) {
        // A button that saves a file (the fetch window's SAVE) asks where first.
        connect(button, &QPushButton::clicked, this, [this, i, save] { saveAs(i, *save); });
        return button;
      }
      connect(button, &QPushButton::clicked, this,
              [this, i] { actOn(i, [](WindowSet& ws, ControlRef c) { ws.userClick(c); }); });
      return button;
    }
    case Kind::DriveList: {
      auto* drives = new QComboBox(client);
      connect(drives, &QComboBox::activated, this, [this, i, drives](int row) {
        if (mirroring_) return;
        const std::string drive = drives->itemData(row, kNameRole).toByteArray().toStdString();
        actOn(i, [drive](WindowSet& ws, ControlRef c) { ws.userPickDrive(c, drive); });
      });
      return drives;
    }
    case Kind::DirList: {
      // The open directory on top, then ".." and its directories; opening a
      // row moves the list there.
      auto* dirs = new QListWidget(client);
      dirs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      dirs->setIconSize(QSize(16, 16));
      connect(dirs, &QListWidget::itemActivated, this, [this, i](QListWidgetItem* item) {
        if (mirroring_ || !(item->flags() & Qt::ItemIsSelectable)) return;
        const std::string name = NameOf(item);
        actOn(i, [name](WindowSet& ws, ControlRef c) { ws.userOpenDir(c, name); });
      });
      return dirs;
    }
    case Kind::FileList: {
      auto* files = new QListWidget(client);
      files->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      connect(files, &QListWidget::itemClicked, this, [this, i] { pickFile(i, false); });
      connect(files, &QListWidget::itemDoubleClicked, this, [this, i] { pickFile(i, true); });
      // The arrow keys choose a file as a click does.
      connect(files, &QListWidget::currentItemChanged, this, [this, i] {
        if (QApplication::mouseButtons() == Qt::NoButton) pickFile(i, false);
      });
      return files;
    }
    case Kind::Series: return new SeriesWidget(s.equalAxes, client);
    case Kind::Table:
      return new TableWidget(
          [this, i](int row) {
            if (mirroring_) return;
            actOn(i, [row](WindowSet& ws, ControlRef c) { ws.userActivateRow(c, row); });
          },
          client);
    case Kind::MenuTitle:
    case Kind::MenuItem:
    case Kind::Timer: break;
  }
  return nullptr;
}

void FormWindow::setTabOrder() {
  std::vector<std::pair<int, QWidget*>> order;
  for (std::size_t i = 0; i < spec_.controls.size(); ++i)
    if (spec_.controls[i].tabIndex >= 0 && controls_[i].widget)
      order.emplace_back(spec_.controls[i].tabIndex, controls_[i].widget);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 1; k < order.size(); ++k)
    QWidget::setTabOrder(order[k - 1].second, order[k].second);
}

// User actions

void FormWindow::act(const ModelAction& action) { run_(action); }

void FormWindow::actOn(std::uint16_t index,
                       const std::function<void(WindowSet&, ControlRef)>& action) {
  const ControlRef c = ref(index);
  act([&action, c](WindowSet& ws) { action(ws, c); });
}

void FormWindow::scrollTo(std::uint16_t index, int value) {
  actOn(index, [value](WindowSet& ws, ControlRef c) { ws.userScroll(c, value); });
  mirror(index, Prop::Value);  // the bar shows the model's Value, clamped or not
}

void FormWindow::takeFocus(std::uint16_t index) {
  const QWidget* widget = controls_[index].widget;
  if (!widget || !(widget->focusPolicy() & Qt::ClickFocus)) return;
  if (model_.focus() == ref(index)) return;
  actOn(index, [](WindowSet& ws, ControlRef c) { ws.setFocus(c); });
}

void FormWindow::pickFile(std::uint16_t index, bool doubleClick) {
  if (mirroring_) return;
  const auto* files = qobject_cast<QListWidget*>(controls_[index].widget);
  const QListWidgetItem* item = files ? files->currentItem() : nullptr;
  if (!item) return;
  const std::string name = NameOf(item);
  if (!doubleClick && name == state(index).selection) return;
  actOn(index, [name, doubleClick](WindowSet& ws, ControlRef c) {
    ws.userPickFile(c, name, doubleClick);
  });
}

bool FormWindow::escape() {
  for (std::uint16_t i = 0; i < spec_.controls.size(); ++i) {
    if (!spec_.controls[i].cancel || !state(i).visible) continue;
    act([w = id()](WindowSet& ws) { ws.userEscape(w); });
    return true;
  }
  return false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && escape()) return;
  QMainWindow::keyPressEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (closed_ || model_.state(id()) != WindowState::Loaded) {
    event->accept();
    return;
  }
  // The model closes its windows; each widget follows when told.
  event->ignore();
  act([w = id()](WindowSet& ws) { ws.userClose(w); });
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    for (std::uint16_t i = 0; i < controls_.size(); ++i) placeControl(i);
    return QMainWindow::eventFilter(watched, event);
  }
  const auto found = indexOf_.constFind(watched);
  if (found == indexOf_.constEnd() || mirroring_) return QMainWindow::eventFilter(watched, event);
  const std::uint16_t index = *found;
  const Kind kind = spec_.controls[index].kind;
  switch (event->type()) {
    case QEvent::FocusIn: {
      // Only the user moves the model's focus; focus that Qt moves by itself
      // (a hidden control, an activated window) is not reported.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
          reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        takeFocus(index);
      break;
    }
    case QEvent::MouseButtonPress: takeFocus(index); break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape && escape()) return true;
      if (kind == Kind::HScrollBar || kind == Kind::VScrollBar) {
        // Qt's scroll bars turn the horizontal arrow keys the other way round.
        if (const std::optional<QAbstractSlider::SliderAction> action = ArrowAction(kind, key)) {
          if (auto* bar = qobject_cast<QScrollBar*>(controls_[index].widget))
            bar->triggerAction(*action);
          return true;
        }
      }
      if (kind == Kind::TextBox && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        actOn(index, [](WindowSet& ws, ControlRef c) { ws.userKey(c); });
        // A key whose handler hid the box is not typed into it.
        if (!state(index).visible) return true;
      }
      if (kind == Kind::FileList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        pickFile(index, true);
        return true;
      }
      break;
    }
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Mirroring the model

void FormWindow::mirrorAll() {
  for (std::uint16_t i = 0; i < spec_.controls.size(); ++i) {
    for (Prop p : {Prop::Text, Prop::Value, Prop::Visible, Prop::Size, Prop::Problem,
                   Prop::Selection, Prop::Points, Prop::Rows})
      mirror(i, p);
  }
  std::vector<std::uint16_t> raised;
  for (std::uint16_t i = 0; i < spec_.controls.size(); ++i)
    if (state(i).front > 0) raised.push_back(i);
  std::sort(raised.begin(), raised.end(),
            [this](std::uint16_t a, std::uint16_t b) { return state(a).front < state(b).front; });
  for (std::uint16_t i : raised) mirror(i, Prop::Front);
}

void FormWindow::mirror(std::uint16_t index, Prop prop) {
  Control& c = controls_[index];
  const ControlState& s = state(index);
  const Kind kind = spec_.controls[index].kind;
  ++mirroring_;
  switch (prop) {
    case Prop::Text: mirrorText(index); break;
    case Prop::Value:
      if (auto* bar = qobject_cast<QScrollBar*>(c.widget); bar && bar->value() != s.value)
        bar->setValue(s.value);
      break;
    case Prop::Visible:
      if (!c.widget && !c.action && !c.menu && kind != Kind::Timer && s.visible) {
        makeWhenShown(index);
      } else if (c.widget && c.widget->isVisibleTo(this) != s.visible) {
        c.widget->setVisible(s.visible);
        // A list shown again shows the file system as it is now.
        if (s.visible && kind == Kind::DirList) fillDirList(index);
        if (s.visible && kind == Kind::FileList) fillFileList(index);
        if (s.visible && kind == Kind::DriveList) fillDriveList(index);
      }
      if (c.action) c.action->setVisible(s.visible);
      if (c.menu) c.menu->menuAction()->setVisible(s.visible);
      break;
    case Prop::Size:
      if (spec_.resizable) {
        placeControl(index);
      } else if (c.widget) {
        c.widget->resize(Px(s.width), Px(s.height));
      }
      break;
    case Prop::Front:
      if (c.widget) c.widget->raise();
      break;
    case Prop::Problem: mirrorProblem(index); break;
    case Prop::Selection: mirrorSelection(index); break;
    case Prop::Points:
      if (auto* series = dynamic_cast<SeriesWidget*>(c.widget)) series->setLines(s.lines);
      break;
    case Prop::Rows:
      if (auto* table = dynamic_cast<TableWidget*>(c.widget)) table->setTable(s.columns, s.rows);
      break;
  }
  --mirroring_;
}

void FormWindow::mirrorText(std::uint16_t index) {
  Control& c = controls_[index];
  const std::string& text = state(index).text;
  switch (spec_.controls[index].kind) {
    case Kind::TextBox:
      if (auto* line = qobject_cast<QLineEdit*>(c.widget)) {
        const QString shown = Q(text);
        if (line->text() == shown) break;
        // A box shows the beginning of its text unless the user is in it.
        const int cursor = line->cursorPosition();
        line->setText(shown);
        line->setCursorPosition(line->hasFocus() ? std::min(cursor, static_cast<int>(shown.size()))
                                                 : 0);
      } else if (auto* edit = qobject_cast<QPlainTextEdit*>(c.widget)) {
        const QString shown = ToDisplay(text);
        if (edit->toPlainText() != shown) edit->setPlainText(shown);
      }
      break;
    case Kind::Label:
      if (auto* label = qobject_cast<QLabel*>(c.widget)) label->setText(Q(text));
      break;
    case Kind::Button:
      if (auto* button = qobject_cast<QPushButton*>(c.widget)) button->setText(Q(text));
      break;
    case Kind::MenuTitle:
      if (c.menu) c.menu->setTitle(MenuTitleShown(model_, spec_, index));
      if (c.action) c.action->setText(MenuTitleShown(model_, spec_, index));
      break;
    case Kind::MenuItem:
      if (c.action) c.action->setText(Q(text));
      break;
    // A hidden list is filled when it is shown, from the file system as it
    // is then.
    case Kind::DriveList:
      if (state(index).visible) fillDriveList(index);
      break;
    case Kind::DirList:
      if (state(index).visible) fillDirList(index);
      break;
    case Kind::FileList:
      if (state(index).visible) fillFileList(index);
      break;
    case Kind::HScrollBar:
    case Kind::VScrollBar:
    case Kind::Timer:
    case Kind::Series:
    case Kind::Table: break;
  }
}

void FormWindow::mirrorProblem(std::uint16_t index) {
  Control& c = controls_[index];
  if (!c.widget) return;
  const std::string& problem = state(index).problem;
  QPalette palette = c.palette;
  if (!problem.empty()) {
    palette.setColor(QPalette::Base, ProblemTint());
    palette.setColor(QPalette::Window, ProblemTint());
  }
  c.widget->setPalette(palette);
  c.widget->setToolTip(ToolTip(problem, spec_.controls[index].tip));
}

void FormWindow::fillDriveList(std::uint16_t index) {
  auto* drives = qobject_cast<QComboBox*>(controls_[index].widget);
  if (!drives) return;
  ++mirroring_;
  const std::string& current = state(index).text;
  std::vector<std::string> all = chooser::Drives();
  if (std::find(all.begin(), all.end(), current) == all.end()) all.push_back(current);
  drives->clear();
  for (const std::string& d : all) {
    drives->addItem(Q(d), QByteArray::fromStdString(d));
    if (d == current) drives->setCurrentIndex(drives->count() - 1);
  }
  drives->setToolTip(Q(current));
  --mirroring_;
}

void FormWindow::fillDirList(std::uint16_t index) {
  auto* dirs = qobject_cast<QListWidget*>(controls_[index].widget);
  if (!dirs) return;
  ++mirroring_;
  const std::string& path = state(index).text;
  QStyle* style = dirs->style();
  dirs->clear();
  const std::string leaf = std::filesystem::path(path).filename().string();
  auto* here = new QListWidgetItem(style->standardIcon(QStyle::SP_DirOpenIcon),
                                   Q(leaf.empty() ? path : leaf), dirs);
  here->setFlags(Qt::ItemIsEnabled);  // where the list stands; not a row to open
  QFont bold = dirs->font();
  bold.setBold(true);
  here->setFont(bold);
  here->setToolTip(Q(path));
  if (chooser::Join(path, "..") != path) {
    auto* up = new QListWidgetItem(style->standardIcon(QStyle::SP_FileDialogToParent), "..", dirs);
    up->setData(kNameRole, QByteArray(".."));
  }
  for (const std::string& name : chooser::Directories(path)) {
    auto* item = new QListWidgetItem(style->standardIcon(QStyle::SP_DirIcon), Q(name), dirs);
    item->setData(kNameRole, QByteArray::fromStdString(name));
  }
  dirs->setToolTip(Q(path));
  --mirroring_;
}

void FormWindow::fillFileList(std::uint16_t index) {
  auto* files = qobject_cast<QListWidget*>(controls_[index].widget);
  if (!files) return;
  ++mirroring_;
  files->clear();
  for (const std::string& name : chooser::Files(state(index).text)) {
    auto* item = new QListWidgetItem(Q(name), files);
    item->setData(kNameRole, QByteArray::fromStdString(name));
  }
  files->setToolTip(Q(state(index).text));
  mirrorSelection(index);
  --mirroring_;
}

void FormWindow::mirrorSelection(std::uint16_t index) {
  if (auto* table = dynamic_cast<TableWidget*>(controls_[index].widget)) {
    ++mirroring_;
    table->clearSelection();
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->modelRow(row) == state(index).activeRow) table->selectRow(row);
    --mirroring_;
    return;
  }
  auto* files = qobject_cast<QListWidget*>(controls_[index].widget);
  if (!files || spec_.controls[index].kind != Kind::FileList) return;
  ++mirroring_;
  const std::string& selected = state(index).selection;
  QListWidgetItem* match = nullptr;
  for (int row = 0; row < files->count() && !selected.empty(); ++row)
    if (NameOf(files->item(row)) == selected) match = files->item(row);
  if (match) {
    files->setCurrentItem(match);
  } else {
    files->setCurrentItem(nullptr);
    files->clearSelection();
  }
  --mirroring_;
}

void FormWindow::mirrorWindow() {
  switch (model_.state(id())) {
    case WindowState::NotLoaded: hide(); break;
    case WindowState::Loaded:
      closed_ = false;  // a window that closes alone may be loaded again
      if (model_.shown(id())) {
        placeFirstTime();
        show();
        raise();
        activateWindow();
        if (const std::optional<QPoint> at = std::exchange(placedAt_, std::nullopt)) {
          // Once the window manager has framed it (a window manager may
          // place a new window where it likes), where it was placed.
          QTimer::singleShot(kReplaceAfterMs, this, [this, at] {
            if (frameGeometry().topLeft() != *at) move(*at);
          });
        }
      } else {
        hide();
      }
      break;
    case WindowState::Closing:
    case WindowState::Closed:
      closed_ = true;
      hide();
      break;
  }
}

void FormWindow::mirrorFocus(std::uint16_t index) {
  ++mirroring_;
  if (QWidget* widget = controls_[index].widget) widget->setFocus(Qt::OtherFocusReason);
  --mirroring_;
}

}  // namespace skarvel::view
