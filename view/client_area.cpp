// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/client_area.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <utility>

namespace skarvel::view {

ClientArea::ClientArea(QSize size, QColor back, QSize pictureSize, Draw draw, Ground ground,
                       QWidget* parent)
    : QWidget(parent),
      back_(back),
      pictureSize_(pictureSize),
      draw_(std::move(draw)),
      ground_(std::move(ground)) {
  setFixedSize(size);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  if (pictureSize_.isEmpty() || !draw_) return;
  if (!picture_.isNull() && picture_.devicePixelRatio() == devicePixelRatioF()) {
    // One rectangle of the region to paint at a time, each a plain copy: the
    // region at once (the area less the controls over it) would be a
    // textured fill, which Qt's raster engine splits over a pool of threads
    // (8 here, kept for 30 s).
    for (const QRect& part : event->region()) {
      painter.setClipRect(part);
      picture_.paint(painter, part);
    }
    return;
  }
  if (ground_) ground_(painter, pictureSize_);
  if (!pending_) {
    // A zero timer runs once the event loop is back, after this frame has
    // been sent to the window system.
    pending_ = true;
    QTimer::singleShot(0, this, &ClientArea::drawPicture);
  }
}

void ClientArea::drawPicture() {
  pending_ = false;
  picture_ = RunImage(draw_(pictureSize_, devicePixelRatioF()));
  update();
}

}  // namespace skarvel::view
