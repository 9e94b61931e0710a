// SPDX-License-Identifier: GPL-3.0-or-later
// One top-level window of the model, drawn from its layout table: menu bar,
// client area with its background and picture, and one widget per control.
// The widget shows what the model holds and hands every user action to the
// model; it keeps no state of its own.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPalette>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/layout.h"
#include "model/window_set.h"

class QAction;
class QMenu;

namespace skarvel::view {

// Runs one user action on the model and then does what follows every model
// call (the next timer tick, messages, the end of the program).
using ModelAction = std::function<void(WindowSet&)>;
using RunAction = std::function<void(const ModelAction&)>;

class FormWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Reads the model only through looks that load nothing.
  FormWindow(const WindowSet& model, WindowId id, RunAction run);

  WindowId id() const { return spec_.id; }

  // The window a new window opens beside (model/placement.h), when its
  // layout says so: the registry's first.
  void setFirstWindow(const QWidget* first) { first_ = first; }
  // The client area's size, pixels: the layout's for a window that cannot
  // be resized, else what the window gives it (its smallest at least).
  QSize clientSize() const;
  // Resizes a window that can be resized to its smallest client area (the
  // screenshots' small size); does nothing to one that cannot.
  void resizeToSmallest();

  // Mirror the model: every control, one property of one control, the
  // window's own state (shown, hidden, closed), the keyboard focus.
  void mirrorAll();
  void mirror(std::uint16_t index, Prop prop);
  void mirrorWindow();
  void mirrorFocus(std::uint16_t index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Control {
    QWidget* widget = nullptr;  // none for menus and timers
    QAction* action = nullptr;  // a menu item, or a title without items
    QMenu* menu = nullptr;      // a title with items
    QPalette palette;           // the palette of the layout's colours
  };

  // The first show: a window that can be resized takes its layout size or
  // the screen's, whichever is smaller; one that opens beside the first
  // window is moved there.
  void placeFirstTime();
  // Sets a control's widget where its layout and the client area's size
  // put it.
  void placeControl(std::uint16_t index);
  void buildMenus();
  void buildControls(QWidget* client);
  void makeControl(std::uint16_t index, QWidget* client);
  void makeWhenShown(std::uint16_t index);
  QWidget* makeWidget(std::uint16_t index, QWidget* client);
  void setTabOrder();
  void act(const ModelAction& action);
  void actOn(std::uint16_t index, const std::function<void(WindowSet&, ControlRef)>& action);
  ControlRef ref(std::uint16_t index) const { return {spec_.id, index}; }
  const ControlState& state(std::uint16_t index) const { return model_.peek(ref(index)); }

  void mirrorText(std::uint16_t index);
  void mirrorProblem(std::uint16_t index);
  void fillDirList(std::uint16_t index);
  void fillFileList(std::uint16_t index);
  void fillDriveList(std::uint16_t index);
  void mirrorSelection(std::uint16_t index);
  void scrollTo(std::uint16_t index, int value);
  void takeFocus(std::uint16_t index);
  void pickFile(std::uint16_t index, bool doubleClick);
  // ESC: clicks the window's cancel button when it is shown; says whether.
  bool escape();

  const WindowSet& model_;
  const WindowSpec& spec_;
  RunAction run_;
  QWidget* client_ = nullptr;  // the client area, in a scroll area when resizable
  const QWidget* first_ = nullptr;
  bool placed_ = false;
  // Where the first show put the window's frame: moved there again once the
  // window manager has framed it, since some place a new window themselves.
  std::optional<QPoint> placedAt_;
  std::vector<Control> controls_;
  QHash<const QObject*, std::uint16_t>
      indexOf_;        // widgets and viewports watched for focus and keys
  int mirroring_ = 0;  // widget signals while mirroring are echoes, not user actions
  bool closed_ = false;
};

}  // namespace skarvel::view
