// SPDX-License-Identifier: GPL-3.0-or-later
// The client area of a window: its background colour and, from its top-left
// corner, its picture, under its controls (which are cut off at its edges).
//
// The picture is drawn on a thread of its own from the moment the area is
// made, so that the window's first frame does not wait for it: a frame
// painted before it is ready shows the picture's flat ground, and the area
// repaints once it is there. Made well before its window is shown, as a
// window is, it is almost always there for the first frame.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <functional>
#include <future>
#include <thread>

#include "view/run_image.h"

class QPainter;

namespace skarvel::view {

class ClientArea final : public QWidget {
 public:
  using Draw = std::function<QImage(QSize size, qreal devicePixelRatio)>;  // any thread
  using Ground = std::function<void(QPainter& painter, QSize size)>;       // the GUI thread

  // No picture when its size is empty.
  ClientArea(QSize size, QColor back, QSize pictureSize, Draw draw, Ground ground,
             QWidget* parent = nullptr);
  ~ClientArea() override;  // waits for a picture still being drawn

  // Whether the picture is drawn and kept, ready for the next frame.
  bool pictureReady() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startDrawing();
  // Takes the picture once it is drawn; whether there is one now.
  bool takePicture();

  QColor back_;
  QSize pictureSize_;
  Draw draw_;
  Ground ground_;
  qreal drawnFor_ = 0;  // the device pixel ratio the picture is drawn for
  std::future<RunImage> drawing_;
  std::thread worker_;
  RunImage picture_;          // a quarter of the image's memory
  bool groundShown_ = false;  // a frame showed the ground: repaint when the picture comes
};

}  // namespace skarvel::view
