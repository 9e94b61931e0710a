// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/style.h"

#include <QIcon>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>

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

// The panels kept: a window has a few dozen fields of a handful of sizes.
constexpr std::size_t kMaxPanels = 128;

// A panel is kept once it has been drawn this often: the main window's
// fields are drawn in its first frame and again when its picture comes, and
// only those whose texts change are drawn again and again.
constexpr int kDrawsBeforeKept = 2;

// The longest run of equal neighbours among n rows or columns.
template <typename Same>
Style::Repeat LongestRepeat(int n, Same same) {
  Style::Repeat longest;
  for (int i = 0; i < n;) {
    int end = i + 1;
    while (end < n && same(i, end)) ++end;
    if (end - i - 1 > longest.count) longest = {i, end - i - 1};
    i = end;
  }
  return longest;
}

// The image without the repeats of a row and of a column.
QImage Squeezed(const QImage& image, Style::Repeat rows, Style::Repeat columns) {
  QImage kept(image.width() - columns.count, image.height() - rows.count, image.format());
  for (int y = 0; y < kept.height(); ++y) {
    const auto* from =
        reinterpret_cast<const QRgb*>(image.constScanLine(y <= rows.from ? y : y + rows.count));
    auto* to = reinterpret_cast<QRgb*>(kept.scanLine(y));
    for (int x = 0; x < kept.width(); ++x) to[x] = from[x <= columns.from ? x : x + columns.count];
  }
  return kept;
}

// Along one side of a squeezed image of n rows or columns: what comes before
// the repeated one with it, its repeats, and what follows.
struct Part {
  int from, sourceLength, length;
};
std::array<Part, 3> Parts(Style::Repeat repeat, int n) {
  return {{{0, repeat.from + 1, repeat.from + 1},
           {repeat.from, 1, repeat.count},
           {repeat.from + 1, n - repeat.from - 1, n - repeat.from - 1}}};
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

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
  // Fusion draws a text field's panel, its ground and rounded frame, as
  // antialiased paths: some 130,000 instructions for a field, each time a
  // field's text changes. A panel drawn a third time is drawn once more on
  // a transparent ground and from then on copied, over whatever lies under
  // the field, which blends it as the drawing did. Fields whose texts stay
  // cost nothing more. Where the painter is not a plain one on pixels
  // (turned or scaled, faded, another blending, a screen of more than one
  // pixel to the point), Fusion draws.
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (element != PE_PanelLineEdit || !frame || !painter || frame->rect.isEmpty() ||
      !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster ||
      painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter->device()->devicePixelRatioF() != 1.0)
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  const int state = static_cast<int>(frame->state);
  const int features = static_cast<int>(frame->features);
  const QSize size = frame->rect.size();
  auto same = [&](const Panel& p) {
    return p.size == size && p.state == state && p.lineWidth == frame->lineWidth &&
           p.features == features && p.palette == frame->palette;
  };
  auto found = std::find_if(panels_.begin(), panels_.end(), same);
  if (found == panels_.end()) {
    if (panels_.size() >= kMaxPanels) panels_.clear();
    panels_.push_back({size, state, frame->lineWidth, features, frame->palette, 1, {}, {}, {}});
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  if (found->image.isNull() && found->draws < kDrawsBeforeKept) {
    ++found->draws;
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  if (found->image.isNull()) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QStyleOptionFrame at(*frame);
    at.rect = QRect(QPoint(0, 0), size);
    QPainter p(&image);
    p.setRenderHints(painter->renderHints());
    p.setFont(painter->font());
    p.setPen(painter->pen());
    p.setBrush(painter->brush());
    QProxyStyle::drawPrimitive(element, &at, &p, widget);
    p.end();
    found->rows = LongestRepeat(size.height(), [&](int a, int b) {
      return std::memcmp(image.constScanLine(a), image.constScanLine(b),
                         static_cast<std::size_t>(image.bytesPerLine())) == 0;
    });
    found->columns = LongestRepeat(size.width(), [&](int a, int b) {
      for (int y = 0; y < size.height(); ++y)
        if (image.pixel(a, y) != image.pixel(b, y)) return false;
      return true;
    });
    found->image = Squeezed(image, found->rows, found->columns);
  }
  // The panel in nine parts: the rows and columns before the repeated ones,
  // the repeated ones again as often as they repeat (copied as they are,
  // without smoothing), and the rest.
  const QImage& image = found->image;
  const auto rows = Parts(found->rows, image.height());
  const auto columns = Parts(found->columns, image.width());
  const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  int y = frame->rect.top();
  for (const Part& row : rows) {
    int x = frame->rect.left();
    for (const Part& column : columns) {
      if (row.length > 0 && column.length > 0)
        painter->drawImage(QRect(x, y, column.length, row.length), image,
                           QRect(column.from, row.from, column.sourceLength, row.sourceLength));
      x += column.length;
    }
    y += row.length;
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

}  // namespace skarvel::view
