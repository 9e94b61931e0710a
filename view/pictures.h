// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' background pictures, drawn by the program itself. Each is
// drawn into an image, which any thread may do, and has a flat ground: its
// plain areas, which stand in for it until it is drawn.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

namespace skarvel::view {

// The main window's picture: coloured ellipses, like orbits around a globe,
// on a green ground with white margins at the right and the bottom.
QImage MainPicture(QSize size, qreal devicePixelRatio);
void MainGround(QPainter& painter, QSize size);

// The time window's picture: a night sky with a 24-hour dial and stars.
QImage TimePicture(QSize size, qreal devicePixelRatio);
void TimeGround(QPainter& painter, QSize size);

}  // namespace skarvel::view
