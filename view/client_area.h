// SPDX-License-Identifier: GPL-3.0-or-later
// The client area of a window: its background colour and, from its top-left
// corner, its picture, under its controls (which are cut off at its edges).
//
// The window's first frame does not wait for the picture: it shows the
// picture's flat ground, and the picture is drawn right after that frame has
// gone to the screen, then painted in the next one. (Drawn on a thread of
// its own while the window was made, it delayed the map of the window by
// more than the drawing takes.) It is kept as runs of colour and drawn again
// only on a screen of another pixel ratio.
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>
#include <functional>

#include "view/run_image.h"

class QPainter;

namespace skarvel::view {

class ClientArea final : public QWidget {
 public:
  using Draw = std::function<QImage(QSize size, qreal devicePixelRatio)>;
  using Ground = std::function<void(QPainter& painter, QSize size)>;

  // No picture when its size is empty.
  ClientArea(QSize size, QColor back, QSize pictureSize, Draw draw, Ground ground,
             QWidget* parent = nullptr);

  // Whether the picture is drawn and kept, ready for the next frame.
  bool pictureReady() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawPicture();

  QColor back_;
  QSize pictureSize_;
  Draw draw_;
  Ground ground_;
  RunImage picture_;      // a fifth of the image's memory
  bool pending_ = false;  // the picture is to be drawn once this frame is out
};

}  // namespace skarvel::view
