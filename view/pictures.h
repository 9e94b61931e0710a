// The windows' background pictures, drawn by the program itself.
#pragma once

#include <QPixmap>
#include <QSize>

namespace skarvel::view {

// The main window's picture: coloured ellipses, like orbits around a globe,
// on a green ground with white margins at the right and the bottom.
QPixmap MainPicture(QSize size, qreal devicePixelRatio);

// The time window's picture: a night sky with a 24-hour dial and stars.
QPixmap TimePicture(QSize size, qreal devicePixelRatio);

}  // namespace skarvel::view
