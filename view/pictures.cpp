// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace skarvel::view {

namespace {

// Opaque, in the format of a window's backing store, so that drawing it
// there is a copy.
QImage Canvas(QSize size, qreal dpr) {
  QImage image(size * dpr, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  return image;
}

// The main picture's green ground; white margins at the right and the bottom.
QRectF MainGroundRect(QSize size) { return QRectF(0, 0, size.width() - 36, size.height() - 32); }
constexpr QRgb kMainGround = 0x008000;

// A small deterministic sequence, so that the stars sit in the same places
// on every run.
class Scatter {
 public:
  double next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;  // 2^53
  }

 private:
  std::uint64_t state_ = 0x5ca7e11eULL;
};

}  // namespace

void MainGround(QPainter& p, QSize size) {
  p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  p.fillRect(MainGroundRect(size), QColor(kMainGround));
}

QImage MainPicture(QSize size, qreal dpr) {
  QImage image = Canvas(size, dpr);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  const QRectF ground = MainGroundRect(size);
  p.fillRect(ground, QColor(kMainGround));
  p.setClipRect(ground);

  // Orbits: tilted ellipses around a blue globe, in the colours of a
  // 256-colour palette.
  const QPointF centre(ground.width() * 0.47, ground.height() * 0.52);
  constexpr std::array<QRgb, 7> kOrbitColours = {0xffff00, 0xff0000, 0x00ffff, 0xff00ff,
                                                 0xff8000, 0x8080ff, 0xffffff};
  p.save();
  p.translate(centre);
  p.rotate(-14);
  for (int i = 0; i < 14; ++i) {
    const double rx = 70 + 22.0 * i;
    const double ry = rx * (0.30 + 0.012 * i);
    p.setPen(QPen(QColor(kOrbitColours[i % kOrbitColours.size()]), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), rx, ry);
  }
  // A satellite on some of the orbits.
  for (int i = 1; i < 14; i += 3) {
    const double rx = 70 + 22.0 * i;
    const double ry = rx * (0.30 + 0.012 * i);
    const double a = 0.7 + 0.9 * i;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(kOrbitColours[(i + 3) % kOrbitColours.size()]));
    p.drawEllipse(QPointF(rx * std::cos(a), ry * std::sin(a)), 7, 5);
  }
  p.restore();

  // The globe's gradient is filled in bands of 12 rows: Qt's raster engine
  // hands a gradient fill of more than about 96 spans at once to a pool of
  // threads (8 here, kept for 30 s), for a fill that takes a fraction of a
  // millisecond. The same pixels either way; its outline goes on top.
  constexpr double kGlobeRadius = 52;
  constexpr int kBandRows = 12;
  QRadialGradient globe(centre - QPointF(14, 14), 60);
  globe.setColorAt(0, QColor(128, 192, 255));
  globe.setColorAt(1, QColor(0, 0, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(globe);
  const int top = static_cast<int>(std::floor(centre.y() - kGlobeRadius - 1));
  const int bottom = static_cast<int>(std::ceil(centre.y() + kGlobeRadius + 1));
  for (int y = top; y < bottom; y += kBandRows) {
    p.save();
    p.setClipRect(QRect(0, y, size.width(), kBandRows), Qt::IntersectClip);
    p.drawEllipse(centre, kGlobeRadius, kGlobeRadius);
    p.restore();
  }
  p.setPen(QPen(QColor(0, 0, 96), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, kGlobeRadius, kGlobeRadius);
  // Filled ellipses scattered over the ground.
  constexpr std::array<QRgb, 5> kSpotColours = {0xffff80, 0xff8080, 0x80ffff, 0xffc0ff, 0xc0c0c0};
  Scatter scatter;
  for (int i = 0; i < 18; ++i) {
    const QPointF at(scatter.next() * ground.width(), scatter.next() * ground.height());
    const double rx = 6 + 16 * scatter.next();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kSpotColours[i % kSpotColours.size()]));
    p.drawEllipse(at, rx, rx * (0.4 + 0.5 * scatter.next()));
  }
  p.end();
  return image;
}

// The sky's colour at 0.7 of its height, where the gradient turns to dusk.
void TimeGround(QPainter& p, QSize size) {
  p.fillRect(QRect(QPoint(0, 0), size), QColor(40, 70, 150));
}

QImage TimePicture(QSize size, qreal dpr) {
  QImage image = Canvas(size, dpr);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(QPointF(0, 0), QSizeF(size));

  QLinearGradient sky(all.topLeft(), all.bottomLeft());
  sky.setColorAt(0, QColor(10, 20, 80));
  sky.setColorAt(0.7, QColor(40, 70, 150));
  sky.setColorAt(1, QColor(230, 160, 80));
  p.fillRect(all, sky);

  Scatter scatter;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 90; ++i) {
    const QPointF at(scatter.next() * all.width(), scatter.next() * all.height() * 0.8);
    const double r = 0.6 + 1.4 * scatter.next() * scatter.next();
    p.setBrush(QColor(255, 255, 220, 140 + static_cast<int>(115 * scatter.next())));
    p.drawEllipse(at, r, r);
  }

  // A 24-hour dial, one tick an hour and a longer one every six.
  const QPointF centre(all.width() * 0.30, all.height() * 0.50);
  const double radius = all.height() * 0.42;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 220, 120), 2));
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(QColor(255, 220, 120, 120), 1));
  p.drawEllipse(centre, radius * 0.8, radius * 0.8);
  for (int hour = 0; hour < 24; ++hour) {
    const double a = hour * std::numbers::pi / 12;
    const double inner = radius * (hour % 6 == 0 ? 0.84 : 0.92);
    p.setPen(QPen(QColor(255, 220, 120), hour % 6 == 0 ? 3 : 1.5));
    p.drawLine(centre + QPointF(inner * std::sin(a), -inner * std::cos(a)),
               centre + QPointF(radius * std::sin(a), -radius * std::cos(a)));
  }
  // The hand of sidereal time, and a crescent moon.
  p.setPen(QPen(QColor(255, 240, 200), 2.5));
  p.drawLine(centre,
             centre + QPointF(radius * 0.75 * std::sin(2.2), -radius * 0.75 * std::cos(2.2)));
  QPainterPath moon;
  const QPointF moonAt(all.width() * 0.82, all.height() * 0.2);
  moon.addEllipse(moonAt, 26, 26);
  QPainterPath bite;
  bite.addEllipse(moonAt + QPointF(11, -6), 24, 24);
  p.fillPath(moon.subtracted(bite), QColor(255, 245, 190));
  p.end();
  return image;
}

}  // namespace skarvel::view
