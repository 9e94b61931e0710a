// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/run_image.h"

#include <QPainter>
#include <algorithm>

namespace skarvel::view {

namespace {

constexpr std::uint32_t kColour = 0x00ffffff;
constexpr std::uint32_t kMaxRun = 255;

}  // namespace

RunImage::RunImage(const QImage& image)
    : width_(image.width()), height_(image.height()), ratio_(image.devicePixelRatio()) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  rowStart_.reserve(static_cast<std::size_t>(height_) + 1);
  for (int y = 0; y < height_; ++y) {
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width_;) {
      const std::uint32_t colour = row[x] & kColour;
      std::uint32_t length = 1;
      while (x + static_cast<int>(length) < width_ && length < kMaxRun &&
             (row[x + static_cast<int>(length)] & kColour) == colour)
        ++length;
      runs_.push_back(length << 24 | colour);
      x += static_cast<int>(length);
    }
  }
  rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
  runs_.shrink_to_fit();
}

void RunImage::fill(const QRect& wanted, QRgb* to, int stride) const {
  const int left = wanted.left();
  const int right = left + wanted.width();
  for (int y = wanted.top(); y <= wanted.bottom(); ++y, to += stride) {
    const auto row = static_cast<std::size_t>(y);
    int x = 0;  // where the run starts
    for (std::uint32_t r = rowStart_[row]; r < rowStart_[row + 1] && x < right; ++r) {
      const int length = static_cast<int>(runs_[r] >> 24);
      const int from = std::max(x, left);
      const int until = std::min(x + length, right);
      if (from < until)
        std::fill(to + (from - left), to + (until - left), 0xff000000u | (runs_[r] & kColour));
      x += length;
    }
  }
}

void RunImage::paint(QPainter& painter, const QRect& area) const {
  const QRect pixels =
      QRectF(QPointF(area.topLeft()) * ratio_, QSizeF(area.size()) * ratio_).toAlignedRect() &
      QRect(0, 0, width_, height_);
  if (pixels.isEmpty()) return;
  constexpr int kBandRows = 16;  // 40 KiB for a row of 640 pixels
  band_.resize(static_cast<std::size_t>(pixels.width()) * kBandRows);
  for (int top = pixels.top(); top <= pixels.bottom(); top += kBandRows) {
    const QRect band(pixels.left(), top, pixels.width(),
                     std::min(kBandRows, pixels.bottom() + 1 - top));
    fill(band, band_.data(), band.width());
    QImage image(reinterpret_cast<const uchar*>(band_.data()), band.width(), band.height(),
                 band.width() * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    painter.drawImage(QPointF(band.topLeft()) / ratio_, image);
  }
}

}  // namespace skarvel::view
