// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/style.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>

namespace skarvel::view {

namespace {

// The overflow button of a menu bar, shown only when its menus do not fit:
// two chevrons pointing right, in the text colour.
QIcon ExtensionIcon(const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const qreal x : {4.0, 9.0})
    p.drawPolyline(QPolygonF({QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12)}));
  p.end();
  return QIcon(pixmap);
}

}  // namespace

Style::Style() : QProxyStyle(QStringLiteral("Fusion")) {}

QIcon Style::standardIcon(StandardPixmap which, const QStyleOption* option,
                          const QWidget* widget) const {
  // Every menu bar makes its overflow button when it is made, and the stock
  // icon for it is read from the icon theme or an image file, which loads
  // every image format plugin there is: the windows' menus always fit, so
  // the button is never seen, and drawing its icon here spares the start-up
  // that reading.
  if (which == SP_ToolBarHorizontalExtensionButton)
    return ExtensionIcon(widget ? widget->palette().color(QPalette::ButtonText)
                                : QColor(Qt::black));
  return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace skarvel::view
