// SPDX-License-Identifier: GPL-3.0-or-later
// The program's widget style: Fusion, with the one icon that every menu bar
// asks for at once drawn by the program itself, and the panels of the text
// fields drawn once for each size and look and then copied.
#pragma once

#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <vector>

namespace skarvel::view {

class Style final : public QProxyStyle {
 public:
  Style();
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  // A run of equal rows or columns: the first, and how many more follow.
  struct Repeat {
    int from = 0, count = 0;
  };

 private:
  // A text field's panel for its size, state, frame and palette: none yet,
  // until it is drawn a third time, then as Fusion draws it on a
  // transparent ground, with the repeats of its longest run of equal rows
  // and of equal columns left out (a panel is mostly one colour).
  struct Panel {
    QSize size;
    int state, lineWidth, features;
    QPalette palette;
    int draws;  // by Fusion, until the image is made
    QImage image;
    Repeat rows, columns;
  };
  mutable std::vector<Panel> panels_;
};

}  // namespace skarvel::view
