// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/client_area.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <chrono>
#include <exception>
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
  if (!pictureSize_.isEmpty() && draw_) startDrawing();
}

ClientArea::~ClientArea() {
  if (worker_.joinable()) worker_.join();
}

void ClientArea::startDrawing() {
  if (worker_.joinable()) worker_.join();
  drawnFor_ = devicePixelRatioF();
  std::promise<RunImage> promise;
  drawing_ = promise.get_future();
  worker_ = std::thread([this, promise = std::move(promise), draw = draw_, size = pictureSize_,
                         ratio = drawnFor_]() mutable {
    try {
      promise.set_value(RunImage(draw(size, ratio)));
    } catch (...) {
      promise.set_exception(std::current_exception());  // the ground stays
    }
    // Queued to the area's own thread, and dropped with the area if it is
    // gone by then (its destructor waits for this thread first).
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (takePicture() && groundShown_) update();
        },
        Qt::QueuedConnection);
  });
}

bool ClientArea::takePicture() {
  if (picture_.isNull() && drawing_.valid() &&
      drawing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    try {
      picture_ = drawing_.get();
    } catch (const std::exception&) {
      // Out of memory for the picture: the window shows its ground.
    }
  }
  return !picture_.isNull();
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  if (pictureSize_.isEmpty() || !draw_) return;
  // On a screen of another pixel ratio than the one it was drawn for, the
  // picture is drawn again.
  if (drawnFor_ != devicePixelRatioF()) {
    picture_ = RunImage();
    startDrawing();
  }
  if (takePicture()) {
    // One rectangle of the region to paint at a time, each a plain copy: the
    // region at once (the area less the controls over it) would be a
    // textured fill, which Qt's raster engine splits over a pool of threads
    // (8 here, kept for 30 s).
    for (const QRect& part : event->region()) {
      painter.setClipRect(part);
      picture_.paint(painter, part);
    }
  } else {
    if (ground_) ground_(painter, pictureSize_);
    groundShown_ = true;
  }
}

}  // namespace skarvel::view
