// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace skarvel::sheet {

namespace {

// The page: half-inch margins, 9-point type, tables a size smaller. A
// content too long for the page is first set smaller, down to kMinScale of
// these sizes, and then its longest tables are cut.
constexpr double kMarginPt = 36;
constexpr double kTitlePt = 15;
constexpr double kSectionPt = 9.5;
constexpr double kBodyPt = 9;
constexpr double kTablePt = 7.5;
constexpr double kSmallestTablePt = 5.5;    // a table wider than the page is set down to this
constexpr double kLineSpacing = 1.3;        // of the type size
constexpr double kTableLineSpacing = 1.25;  // of the table's type size
constexpr double kLabelWidthPt = 80;        // at least; and the widest label's width
constexpr double kLabelGapPt = 8;           // after the widest label
// The right column of the top band, and the gap before it.
constexpr double kRightColumnPt = 200;
constexpr double kColumnGapPt = 14;
// The indent of a wrapped line of the extremes.
constexpr double kHangPt = 10;
constexpr double kMinScale = 0.8;
constexpr double kCellPaddingPt = 5;
// The LNB's drawing: a circle of this radius.
constexpr double kSkewRadiusPt = 26;
// The lines the installer fills in.
constexpr double kBlankLineGapPt = 26;
// Black, and the greys of rules and the tables' title rows: both read in
// black and white.
constexpr double kRuleGrey = 0.45;
constexpr double kTitleRowGrey = 0.88;
// Below this turn the drawing shows no arrow and the words say so: the
// two-decimal figure reads 0.00.
constexpr double kNoTurnDeg = 0.005;
constexpr double kRadPerDeg = M_PI / 180.0;

const char* const kFace = "DejaVu Sans";
const char* const kNoValue = "\xE2\x80\x94";  // an em dash for a field left empty

// A text safe for cairo's UTF-8 text: invalid sequences become U+FFFD, and
// control characters (tabs, line ends) spaces. Names come from element-set
// files, which may be in any encoding.
std::string CleanText(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  const char* const kReplacement = "\xEF\xBF\xBD";
  std::size_t i = 0;
  while (i < in.size()) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
      ++i;
      continue;
    }
    int length = 0;
    std::uint32_t code = 0, least = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2, code = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07, least = 0x10000;
    }
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= in.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto d = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      ok = (d & 0xC0) == 0x80;
      code = (code << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are invalid.
    ok = ok && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (ok) {
      // C1 controls are controls too.
      if (code >= 0x80 && code < 0xA0) {
        out += ' ';
      } else {
        out.append(in.substr(i, static_cast<std::size_t>(length)));
      }
      i += static_cast<std::size_t>(length);
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

std::string OrDash(const std::string& s) { return s.empty() ? std::string(kNoValue) : s; }

bool LooksNumeric(std::string_view s) {
  if (s.empty()) return false;
  const char c = s.front();
  return (c >= '0' && c <= '9') ||
         ((c == '-' || c == '+') && s.size() > 1 && s[1] >= '0' && s[1] <= '9');
}

// The words of the LNB's turn, from the figure the drawing shows.
std::string TurnWords(const std::optional<double>& skewDeg) {
  if (!skewDeg || !std::isfinite(*skewDeg)) return {};
  if (std::abs(*skewDeg) < kNoTurnDeg) return "no turn from the dish's vertical";
  return std::string(*skewDeg > 0 ? "clockwise" : "anticlockwise") +
         " as seen from behind the dish";
}

// Lays the sheet out on a cairo context, drawing it or only measuring it.
// Blocks go into the present column, from its cursor y down.
class Layout {
 public:
  Layout(cairo_t* cr, PaperSize size, double scale, bool draw)
      : cr_(cr),
        size_(size),
        scale_(scale),
        draw_(draw),
        x0_(kMarginPt),
        x1_(size.widthPt - kMarginPt),
        y_(kMarginPt) {}

  double y() const { return y_; }
  void setY(double y) { y_ = y; }
  void moveTo(double y) { y_ = std::max(y_, y); }
  double pageLeft() const { return kMarginPt; }
  double pageRight() const { return size_.widthPt - kMarginPt; }
  void column(double x0, double x1) { x0_ = x0, x1_ = x1; }
  // A block at the column's right, from its top down to `bottom`: a block
  // that starts beside it ends at `edge`.
  void floatRight(double edge, double bottom) { floatEdge_ = edge, floatBottom_ = bottom; }
  double left() const { return x0_; }
  double right() const { return y_ < floatBottom_ ? std::min(x1_, floatEdge_) : x1_; }
  double width() const { return right() - x0_; }
  double scale() const { return scale_; }

  void font(double sizePt, bool bold) {
    cairo_select_font_face(cr_, kFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, sizePt);
  }
  double advance(const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    return e.x_advance;
  }
  void text(double x, double baseline, const std::string& s) {
    if (!draw_ || s.empty()) return;
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, s.c_str());
  }
  void centred(double x, double baseline, const std::string& s) {
    text(x - advance(s) / 2, baseline, s);
  }
  void rule(double xa, double xb, double at, double widthPt, double grey) {
    if (!draw_) return;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_set_line_width(cr_, widthPt);
    cairo_move_to(cr_, xa, at);
    cairo_line_to(cr_, xb, at);
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }
  void fill(double x, double y, double w, double h, double grey) {
    if (!draw_) return;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  // The lines of a text broken at spaces to a width, in the present font; a
  // word wider than the width is broken between its characters.
  std::vector<std::string> wrap(const std::string& s, double widthPt) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= s.size()) {
      std::size_t end = s.find(' ', at);
      if (end == std::string::npos) end = s.size();
      std::string word = s.substr(at, end - at);
      at = end + 1;
      const std::string joined = line.empty() ? word : line + " " + word;
      if (advance(joined) <= widthPt) {
        line = joined;
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      while (advance(word) > widthPt) {
        // The longest head of whole characters that fits, by bisection over
        // where the characters start (a cut inside one would be no UTF-8),
        // and at least one character.
        std::vector<std::size_t> starts;
        for (std::size_t i = 1; i < word.size(); ++i)
          if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) starts.push_back(i);
        if (starts.empty()) break;  // a single character wider than the line
        std::size_t fits = 0, over = starts.size();
        while (over - fits > 1) {
          const std::size_t m = (fits + over) / 2;
          (advance(word.substr(0, starts[m])) <= widthPt ? fits : over) = m;
        }
        lines.push_back(word.substr(0, starts[fits]));
        word.erase(0, starts[fits]);
      }
      line = word;
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
  }

  double lineOf(double sizePt) const { return sizePt * scale_ * kLineSpacing; }

  void title(const SheetContent& c) {
    const double size = kTitlePt * scale_;
    font(size, true);
    y_ += size;
    text(left(), y_, "SATELLITE DISH POINTING SHEET");
    font(kBodyPt * scale_, false);
    const std::string program = CleanText(c.program);
    text(right() - advance(program), y_, program);
    y_ += lineOf(kBodyPt);
    if (!c.madeAt.empty()) text(left(), y_, CleanText("made " + c.madeAt));
    y_ += 0.45 * lineOf(kBodyPt);
    rule(left(), right(), y_, 1.2, 0);
  }

  void section(const std::string& heading) {
    y_ += 0.55 * lineOf(kBodyPt);
    const double size = kSectionPt * scale_;
    font(size, true);
    y_ += size;
    text(left(), y_, heading);
    y_ += 0.3 * lineOf(kBodyPt);
    rule(left(), right(), y_, 0.6, kRuleGrey);
    y_ += 0.1 * lineOf(kBodyPt);
  }

  // The labels of the pairs to come: their column is as wide as the widest
  // of them.
  void labels(std::initializer_list<const char*> all) {
    font(kBodyPt * scale_, true);
    labelWidth_ = kLabelWidthPt * scale_;
    for (const char* label : all)
      labelWidth_ = std::max(labelWidth_, advance(label) + kLabelGapPt * scale_);
  }

  // A label and its value, the value wrapped to the column.
  void pair(const std::string& label, const std::string& value) {
    const double size = kBodyPt * scale_;
    const double valueX = left() + labelWidth_;
    font(size, false);
    const std::vector<std::string> lines = wrap(CleanText(OrDash(value)), right() - valueX);
    y_ += lineOf(kBodyPt);
    font(size, true);
    text(left(), y_, label);
    font(size, false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) y_ += lineOf(kBodyPt);
      text(valueX, y_, lines[i]);
    }
  }

  // A paragraph across the column, its lines after the first indented by
  // hangPt; nothing for an empty text.
  void paragraph(const std::string& s, double sizePt = kBodyPt, bool bold = false,
                 double hangPt = 0) {
    if (s.empty()) return;
    font(sizePt * scale_, bold);
    const double hang = hangPt * scale_;
    std::vector<std::string> lines = wrap(CleanText(s), width());
    if (lines.size() > 1 && hang > 0) {
      // The first line as it broke, the rest again to the narrower width.
      std::string rest;
      for (std::size_t i = 1; i < lines.size(); ++i) rest += (i > 1 ? " " : "") + lines[i];
      std::vector<std::string> more = wrap(rest, width() - hang);
      lines.resize(1);
      lines.insert(lines.end(), more.begin(), more.end());
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      y_ += lineOf(sizePt);
      text(left() + (i > 0 ? hang : 0), y_, lines[i]);
    }
  }

  // A table: a grey title row, then the rows, numbers set flush right. Cut
  // to `rowsShown` rows (the rest counted in a line below it); a table wider
  // than the column is set smaller until it fits. Transposed, the titles run
  // down a grey first column and each row becomes a column.
  void table(const SheetTable& t, std::size_t rowsShown, bool transposed = false) {
    std::vector<std::vector<std::string>> grid;  // [0] is the title row
    const std::size_t shown = std::min(rowsShown, t.rows.size());
    if (transposed) {
      for (std::size_t r = 0; r < t.titles.size(); ++r) {
        std::vector<std::string> line{CleanText(t.titles[r])};
        for (std::size_t k = 0; k < shown; ++k)
          line.push_back(CleanText(r < t.rows[k].size() ? t.rows[k][r] : std::string()));
        grid.push_back(std::move(line));
      }
    } else {
      std::vector<std::string> head;
      for (const std::string& s : t.titles) head.push_back(CleanText(s));
      grid.push_back(std::move(head));
      for (std::size_t k = 0; k < shown; ++k) {
        std::vector<std::string> line;
        for (const std::string& s : t.rows[k]) line.push_back(CleanText(s));
        grid.push_back(std::move(line));
      }
    }
    std::size_t columns = 0;
    for (const auto& line : grid) columns = std::max(columns, line.size());
    if (columns == 0) return;

    auto titleCell = [&](std::size_t r, std::size_t k) { return transposed ? k == 0 : r == 0; };
    double size = kTablePt * scale_;
    std::vector<double> widths;
    auto measure = [&] {
      widths.assign(columns, 0);
      for (std::size_t r = 0; r < grid.size(); ++r)
        for (std::size_t k = 0; k < grid[r].size(); ++k) {
          font(size, titleCell(r, k));
          widths[k] = std::max(widths[k], advance(grid[r][k]) + 2 * kCellPaddingPt * scale_);
        }
    };
    auto total = [&] {
      double w = 0;
      for (double x : widths) w += x;
      return w;
    };
    measure();
    while (total() > width() && size > kSmallestTablePt * scale_) {
      size = std::max(kSmallestTablePt * scale_, size * width() / total());
      measure();
    }
    // Still too wide at the smallest type: every column is narrowed in
    // proportion and its cells wrapped at spaces, so that nothing runs off
    // the page.
    if (total() > width()) {
      const double shrink = width() / total();
      for (double& w : widths) w *= shrink;
    }
    const double pad = kCellPaddingPt * scale_;
    std::vector<std::vector<std::vector<std::string>>> cells(grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r)
      for (std::size_t k = 0; k < grid[r].size(); ++k) {
        font(size, titleCell(r, k));
        cells[r].push_back(wrap(grid[r][k], widths[k] - 2 * pad));
      }
    const double line = size * kTableLineSpacing;
    const double tableWidth = std::min(total(), width());
    y_ += 0.3 * line;
    for (std::size_t r = 0; r < grid.size(); ++r) {
      std::size_t height = 1;
      for (const auto& c : cells[r]) height = std::max(height, c.size());
      const double rowHeight = line * static_cast<double>(height);
      if (!transposed && r == 0) fill(left(), y_, tableWidth, rowHeight, kTitleRowGrey);
      if (transposed) fill(left(), y_, widths[0], rowHeight, kTitleRowGrey);
      double x = left();
      for (std::size_t k = 0; k < cells[r].size(); ++k) {
        const bool bold = titleCell(r, k);
        font(size, bold);
        double baseline = y_ + line - 0.3 * size;
        for (const std::string& s : cells[r][k]) {
          if (!bold && LooksNumeric(s)) {
            text(x + widths[k] - pad - advance(s), baseline, s);
          } else {
            text(x + pad, baseline, s);
          }
          baseline += line;
        }
        x += widths[k];
      }
      y_ += rowHeight;
      rule(left(), left() + tableWidth, y_, !transposed && r == 0 ? 0.6 : 0.3, kRuleGrey);
    }
    if (shown < t.rows.size()) {
      const std::size_t more = t.rows.size() - shown;
      font(size, false);
      y_ += line;
      text(left(), y_,
           "... and " + std::to_string(more) + (more == 1 ? " more row" : " more rows") +
               ", as the SKY TRACK window shows them");
    }
  }

  // The LNB as seen from behind the dish (looking along the beam toward the
  // satellite), centred in the column from the cursor down: a circle, the
  // dish's vertical dashed, the LNB's reference line turned by the skew
  // (clockwise positive) with a mark at its upper end, and an arrow from the
  // vertical to it.
  void skewDrawing(double skewDeg) {
    const double r = kSkewRadiusPt * scale_;
    const double cx = (left() + right()) / 2;
    const double small = kTablePt * scale_;
    const double line = small * kLineSpacing;
    y_ += 0.55 * lineOf(kBodyPt) + small;
    font(small, true);
    centred(cx, y_, "THE LNB SEEN FROM BEHIND THE DISH");
    y_ += line;
    font(small, false);
    centred(cx, y_, "0: the dish's vertical");
    const double cy = y_ + 9 * scale_ + r;
    const double turn = skewDeg * kRadPerDeg;
    if (draw_) {
      cairo_save(cr_);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      // The LNB's outline.
      cairo_set_line_width(cr_, 1.2);
      cairo_new_path(cr_);
      cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
      cairo_stroke(cr_);
      // The dish's vertical, dashed.
      const double dash[] = {2.5, 2};
      cairo_set_dash(cr_, dash, 2, 0);
      cairo_set_line_width(cr_, 0.7);
      cairo_move_to(cr_, cx, cy - r - 6 * scale_);
      cairo_line_to(cr_, cx, cy + r + 6 * scale_);
      cairo_stroke(cr_);
      cairo_set_dash(cr_, nullptr, 0, 0);
      // The reference line, turned clockwise on the page by the skew.
      const double dx = std::sin(turn), dy = -std::cos(turn);
      cairo_set_line_width(cr_, 2.2);
      cairo_move_to(cr_, cx - 0.8 * r * dx, cy - 0.8 * r * dy);
      cairo_line_to(cr_, cx + 0.8 * r * dx, cy + 0.8 * r * dy);
      cairo_stroke(cr_);
      // Its mark: a filled square at the upper end.
      const double m = 3.2 * scale_;
      cairo_save(cr_);
      cairo_translate(cr_, cx + 0.8 * r * dx, cy + 0.8 * r * dy);
      cairo_rotate(cr_, turn);
      cairo_rectangle(cr_, -m, -m, 2 * m, 2 * m);
      cairo_fill(cr_);
      cairo_restore(cr_);
      // The arrow of the turn, on a circle just outside the outline.
      if (std::abs(skewDeg) >= kNoTurnDeg) {
        const double ra = r + 5 * scale_;
        const double start = -M_PI / 2, end = start + turn;
        cairo_set_line_width(cr_, 1.0);
        cairo_new_path(cr_);
        if (turn > 0) {
          cairo_arc(cr_, cx, cy, ra, start, end);
        } else {
          cairo_arc_negative(cr_, cx, cy, ra, start, end);
        }
        cairo_stroke(cr_);
        // The head: a triangle along the arc's direction at its end.
        const double ex = cx + ra * std::cos(end), ey = cy + ra * std::sin(end);
        const double sense = turn > 0 ? 1 : -1;
        const double tx = -std::sin(end) * sense, ty = std::cos(end) * sense;  // along
        const double nx = std::cos(end), ny = std::sin(end);                   // outward
        const double h = 5 * scale_, w = 2.6 * scale_;
        cairo_move_to(cr_, ex + tx * h, ey + ty * h);
        cairo_line_to(cr_, ex + nx * w, ey + ny * w);
        cairo_line_to(cr_, ex - nx * w, ey - ny * w);
        cairo_close_path(cr_);
        cairo_fill(cr_);
      }
      cairo_restore(cr_);
    }
    y_ = cy + r + 8 * scale_ + small;
    font(small, false);
    centred(cx, y_,
            std::abs(skewDeg) < kNoTurnDeg
                ? "not turned"
                : (skewDeg > 0 ? "turned clockwise" : "turned anticlockwise") +
                      std::string(" (clockwise positive)"));
  }

  // The lines the installer fills in, across the page.
  void blanks() {
    const double size = kBodyPt * scale_;
    auto blank = [&](const std::string& label, double xa, double xb) {
      font(size, true);
      text(xa, y_, label);
      rule(xa + advance(label) + 6, xb, y_ + 1, 0.6, 0);
    };
    const double middle = left() + width() * 0.6;
    y_ += kBlankLineGapPt * scale_;
    blank("Signal quality", left(), middle - 14);
    blank("Date", middle, right());
    y_ += kBlankLineGapPt * scale_;
    blank("Name", left(), middle - 14);
    blank("Signature", middle, right());
  }

 private:
  cairo_t* cr_;
  PaperSize size_;
  double scale_;
  bool draw_;
  double x0_, x1_;
  double y_;
  double labelWidth_ = kLabelWidthPt;
  double floatEdge_ = 0, floatBottom_ = 0;
};

struct Cut {
  std::size_t planRows, outageRows;
};

// Lays out the whole sheet and returns where it ends. Under the title, the
// LNB's drawing and, for an inclined satellite, the day's extremes stand in a
// column at the right; the site, the pointing and the clearance run beside
// it and on across the page below it, and the tables of times follow.
double LayOut(cairo_t* cr, const SheetContent& c, PaperSize size, double scale, Cut cut,
              bool draw) {
  Layout l(cr, size, scale, draw);
  l.title(c);
  const double bandTop = l.y();
  const bool drawing = c.skewDeg && std::isfinite(*c.skewDeg);
  const double split =
      drawing || c.inclined ? l.pageRight() - kRightColumnPt * scale : l.pageRight();

  double rightEnd = bandTop;
  if (split < l.pageRight()) {
    l.column(split + kColumnGapPt * scale, l.pageRight());
    if (drawing) l.skewDrawing(*c.skewDeg);
    if (c.inclined) {
      l.section("THE DAY'S EXTREMES");
      for (const std::string& line : c.extremes) l.paragraph(line, kTablePt, false, kHangPt);
    }
    rightEnd = l.y();
  }

  // The left column runs beside the right one and takes the whole width
  // below it.
  l.column(l.pageLeft(), l.pageRight());
  l.floatRight(split, rightEnd);
  l.setY(bandTop);
  l.labels({"Site", "Satellite", "Element set", "True azimuth", "Compass azimuth", "Elevation",
            "Offset dish", "LNB skew", "Motor angle", "Range", "3 dB beamwidth", "Dish"});
  l.section("SITE AND SATELLITE");
  l.pair("Site", c.site);
  l.pair("Satellite", c.satellite.empty() || c.catalogueNumber.empty()
                          ? c.satellite
                          : c.satellite + ", catalogue number " + c.catalogueNumber);
  l.pair("Element set",
         c.epoch.empty() ? c.age : "epoch " + c.epoch + (c.age.empty() ? "" : "; " + c.age));

  l.section("POINTING NOW");
  l.pair("True azimuth",
         c.trueAzimuth.empty() ? c.trueAzimuth : c.trueAzimuth + " from true north, clockwise");
  std::string compass = c.compassAzimuth;
  if (!compass.empty() && (!c.declination.empty() || !c.magneticModel.empty())) {
    std::string why;
    if (!c.declination.empty()) why = "declination " + c.declination;
    if (!c.magneticModel.empty()) why += (why.empty() ? "" : ", ") + c.magneticModel;
    compass += " (" + why + ")";
  }
  l.pair("Compass azimuth", compass);
  l.pair("Elevation", c.elevation);
  l.pair("Offset dish", c.offsetReading);
  const std::string turn = TurnWords(c.skewDeg);
  l.pair("LNB skew", c.skew.empty() || turn.empty() ? c.skew : c.skew + ", " + turn);
  l.pair("Motor angle", c.motor);
  l.pair("Range", c.range);
  l.pair("3 dB beamwidth", c.beamwidth);
  l.pair("Dish", c.dish);

  l.section("OBSTACLE CLEARANCE");
  l.paragraph(
      "The most an obstacle may rise above the dish's centre, at each distance in front "
      "of it, without entering the beam.",
      kTablePt);
  l.paragraph(c.clearanceFor, kTablePt);
  l.paragraph(c.clearanceNote, kTablePt, true);
  l.table(c.clearance, c.clearance.rows.size(), true);

  // The tables of times start below the right column.
  l.moveTo(rightEnd);
  if (c.inclined) {
    l.section("RE-PEAK PLAN FOR THE INCLINED ORBIT");
    l.paragraph(c.planNote, kTablePt);
    l.table(c.plan, cut.planRows);
  }

  l.section("SUN OUTAGES");
  l.paragraph(c.outagesNote, kTablePt);
  l.table(c.outages, cut.outageRows);

  l.section("THE SUN'S SHADOW TODAY: ALIGNING WITHOUT A COMPASS");
  l.paragraph(c.shadowsNote, kTablePt);
  l.table(c.shadows, c.shadows.rows.size());

  l.section("FOR THE INSTALLER");
  l.blanks();
  return l.y();
}

struct WriteBuffer {
  std::string bytes;
};

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<WriteBuffer*>(closure)->bytes.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SheetPdf RenderSheet(const SheetContent& content, Paper paper) {
  SheetPdf result;
  const PaperSize size = SizeOf(paper);
  WriteBuffer buffer;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(Append, &buffer, size.widthPt, size.heightPt);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 CleanText("Pointing sheet: " + content.satellite).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 CleanText(content.program).c_str());
  cairo_t* cr = cairo_create(surface);

  // The largest type that fits, then the fewest rows cut. No page holds
  // more rows than fit in its height at the smallest type, so the tables are
  // cut to that before any layout.
  const double limit = size.heightPt - kMarginPt;
  const auto most =
      static_cast<std::size_t>(size.heightPt / (kSmallestTablePt * kMinScale * kTableLineSpacing));
  auto capped = [&](std::size_t m) {
    return Cut{std::min({content.plan.rows.size(), most, m}),
               std::min({content.outages.rows.size(), most, m})};
  };
  Cut cut = capped(most);
  auto fits = [&](double scale, Cut c) {
    return LayOut(cr, content, size, scale, c, false) <= limit;
  };
  double scale = 1;
  if (!fits(1, cut)) {
    double lo = kMinScale, hi = 1;
    if (fits(lo, cut)) {
      for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        (fits(mid, cut) ? lo : hi) = mid;
      }
    } else {
      // Both long tables cut to the same number of rows, the most that fits:
      // the longer one loses rows first.
      std::size_t good = 1, bad = std::max(cut.planRows, cut.outageRows) + 1;
      while (bad - good > 1) {
        const std::size_t m = (good + bad) / 2;
        (fits(lo, capped(m)) ? good : bad) = m;
      }
      cut = capped(good);
    }
    scale = lo;
  }
  result.rowsLeftOut = static_cast<int>(content.plan.rows.size() - cut.planRows +
                                        content.outages.rows.size() - cut.outageRows);
  result.scale = scale;
  LayOut(cr, content, size, scale, cut, true);
  cairo_show_page(cr);
  // A drawing error stops the context, not the surface: the page would be
  // left blank without a word.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    result.error = std::string("the PDF could not be made: ") + cairo_status_to_string(status);
    result.bytes.clear();
    return result;
  }
  result.bytes = std::move(buffer.bytes);
  return result;
}

std::string WriteSheet(const SheetContent& content, Paper paper, const std::string& path,
                       Overwrite overwrite) {
  if (overwrite == Overwrite::Refuse) {
    if (std::string refusal = ExistingFileRefusal(path); !refusal.empty()) return refusal;
  }
  const SheetPdf pdf = RenderSheet(content, paper);
  if (!pdf.error.empty()) return "cannot write " + path + ": " + pdf.error;
  return WriteFileAtomically(path, pdf.bytes, overwrite);
}

std::string ExistingFileRefusal(const std::string& path) {
  if (path.empty()) return "cannot write a file without a name";
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) != 0) return {};
  if (S_ISDIR(existing.st_mode)) return "cannot write " + path + ": it is a folder";
  return "cannot write " + path + ": it already exists, and it is not overwritten";
}

}  // namespace skarvel::sheet
