// SPDX-License-Identifier: GPL-3.0-or-later
// An opaque picture kept as runs of one colour along its rows: the windows'
// pictures are mostly flat ground, and so take a fifth of the memory of the
// image (200 against 1,100 KiB for the main window's). A part of it is made
// into pixels again when it is painted, a band of rows at a time through one
// small buffer, as the fields over it repaint.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;
#include <cstdint>
#include <vector>

namespace skarvel::view {

class RunImage {
 public:
  RunImage() = default;
  // The image's pixels, their alpha dropped, and its device pixel ratio.
  explicit RunImage(const QImage& image);

  bool isNull() const { return width_ == 0 || height_ == 0; }
  QSize size() const { return QSize(width_, height_); }  // device pixels
  qreal devicePixelRatio() const { return ratio_; }
  std::size_t runCount() const { return runs_.size(); }

  // Paints the part of the picture that lies in a rectangle of the painter's
  // (logical) coordinates, the picture's top-left corner at their origin.
  // Each band is a plain copy where the painter clips to a rectangle.
  void paint(QPainter& painter, const QRect& area) const;

 private:
  // A run: its length (1 to 255) in the top byte, its colour below.
  std::vector<std::uint32_t> runs_;
  std::vector<std::uint32_t> rowStart_;  // per row, its first run; one more at the end
  int width_ = 0, height_ = 0;
  qreal ratio_ = 1;
  // Pixels of the rows of wanted (clipped to the picture) to to, stride
  // pixels a row.
  void fill(const QRect& wanted, QRgb* to, int stride) const;

  mutable std::vector<QRgb> band_;  // the pixels of the band being painted
};

}  // namespace skarvel::view
