// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/table_widget.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "model/table_fit.h"
#include "view/visible_text.h"

namespace skarvel::view {

namespace {

constexpr int kModelRowRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// Where a cell stands among the others: an empty one first, then the
// numbers, then the cells of words; one order for every pair, so that the
// sort is well defined (text against number compared as text would put
// "1000 days old" between 72 and 95).
int RankOf(const QTableWidgetItem& cell) {
  if (cell.data(kKeyRole).isValid()) return 1;
  return cell.text().isEmpty() ? 0 : 2;
}

// A cell that sorts by its number among numbers, by its text among words.
class Cell final : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& other) const override {
    const int rank = RankOf(*this), otherRank = RankOf(other);
    if (rank != otherRank) return rank < otherRank;
    if (rank == 1) return data(kKeyRole).toDouble() < other.data(kKeyRole).toDouble();
    return QTableWidgetItem::operator<(other);
  }
};

// A row's cell of a column, blank past the row's end.
const TableCell& CellOf(const TableRow& row, std::size_t column) {
  static const TableCell kBlank;
  return column < row.size() ? row[column] : kBlank;
}

}  // namespace

TableWidget::TableWidget(std::function<void(int)> activated, QWidget* parent)
    : QTableWidget(parent), activated_(std::move(activated)) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  // Titles wrap as the cells do when their columns are narrowed.
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
  // Rows stand in the model's order until the user clicks a title; a second
  // click on it turns the order round.
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                           : Qt::AscendingOrder;
    sortColumn_ = column;
    horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
    sortItems(sortColumn_, sortOrder_);
  });
  // A column other than the last, which stretches to the table's edge,
  // resized other than by the table's filling is the user's width.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
    if (!sizing_ && column < columnCount() - 1) userSized_ = true;
  });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int viewRow, int) {
    const int row = modelRow(viewRow);
    if (row >= 0) activated_(row);
  });
}

void TableWidget::setTable(const std::vector<std::string>& columns,
                           const std::vector<TableRow>& rows) {
  sizing_ = true;
  if (!updateCells(columns, rows)) fill(columns, rows);
  sizing_ = false;
  columns_ = columns;
  rows_ = rows;
}

bool TableWidget::updateCells(const std::vector<std::string>& columns,
                              const std::vector<TableRow>& rows) {
  // New texts in the same columns and rows change only their cells, so that
  // only those cells are painted again (a table filled anew is painted
  // whole, every cell's text laid out again). A change in the column the
  // rows are sorted by fills the table anew: it may move rows.
  if (columns != columns_ || rows.size() != rows_.size()) return false;
  const std::size_t width = columns.size();
  std::vector<std::pair<std::size_t, std::size_t>> changed;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < width; ++c) {
      if (CellOf(rows[r], c) == CellOf(rows_[r], c)) continue;
      if (static_cast<int>(c) == sortColumn_) return false;
      changed.emplace_back(r, c);
    }
  for (const auto& [r, c] : changed) {
    const TableCell& now = CellOf(rows[r], c);
    QTableWidgetItem* cell = cells_[r * width + c];
    cell->setText(VisibleText(now.text));
    cell->setData(kKeyRole, now.key ? QVariant(*now.key) : QVariant());
  }
  return true;
}

void TableWidget::fill(const std::vector<std::string>& columns, const std::vector<TableRow>& rows) {
  // Filled in the model's order, then sorted again as the user last asked.
  clearContents();
  setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const std::string& t : columns) titles << VisibleText(t);
  setHorizontalHeaderLabels(titles);
  setRowCount(static_cast<int>(rows.size()));
  cells_.clear();
  cells_.reserve(rows.size() * columns.size());
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TableRow& row = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < columnCount(); ++c) {
      auto* cell = new Cell;
      if (static_cast<std::size_t>(c) < row.size()) {
        const TableCell& in = row[static_cast<std::size_t>(c)];
        cell->setText(VisibleText(in.text));
        if (in.key) cell->setData(kKeyRole, *in.key);
      }
      cell->setData(kModelRowRole, r);
      setItem(r, c, cell);
      cells_.push_back(cell);
    }
  }
  if (sortColumn_ >= columnCount()) sortColumn_ = -1;
  if (sortColumn_ >= 0) sortItems(sortColumn_, sortOrder_);
  // The columns take the width of their texts whenever the table is filled
  // anew (a window's first rows may be a message that stands for them
  // until they are found), until the user sets a width: that stays.
  if (!userSized_ && !rows.empty()) {
    // Measured with no column stretching to the edge.
    setWordWrap(false);
    horizontalHeader()->setStretchLastSection(false);
    resizeColumnsToContents();
    // The widths the texts take on one line, and at their longest word.
    const QFontMetrics cells(font()), titles(horizontalHeader()->font());
    const auto n = static_cast<std::size_t>(columnCount());
    contentWidths_.assign(n, 0);
    cellWidths_.assign(n, 0);
    wordWidths_.assign(n, 0);
    for (int c = 0; c < columnCount(); ++c) {
      int cellText = 0, cellWord = 0, titleText = 0, titleWord = 0;
      auto measure = [](const QString& text, const QFontMetrics& m, int& whole, int& word) {
        whole = std::max(whole, m.horizontalAdvance(text));
        for (const QString& w : text.split(QChar(u' '), Qt::SkipEmptyParts))
          word = std::max(word, m.horizontalAdvance(w));
      };
      if (c < static_cast<int>(columns.size()))
        measure(VisibleText(columns[static_cast<std::size_t>(c)]), titles, titleText, titleWord);
      for (int r = 0; r < rowCount(); ++r)
        if (const QTableWidgetItem* cell = item(r, c))
          measure(cell->text(), cells, cellText, cellWord);
      // The room beside the texts: a cell's margins; a title's, and its
      // sort mark's.
      const int cellsWide = sizeHintForColumn(c);
      const int titleWide = horizontalHeader()->sectionSizeHint(c);
      const int cellPad = std::max(0, cellsWide - cellText);
      const int titlePad = std::max(0, titleWide - titleText);
      const auto i = static_cast<std::size_t>(c);
      contentWidths_[i] = columnWidth(c);
      cellWidths_[i] = std::min(contentWidths_[i], std::max(cellsWide, titleWord + titlePad));
      // At its narrowest a title may run under the sort mark, which only
      // the column sorted by shows.
      const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
      wordWidths_[i] = std::min(
          cellWidths_[i], std::max(cellWord + cellPad, titleWord + std::max(0, titlePad - mark)));
    }
    fitColumns();
  }
}

void TableWidget::fitColumns() {
  const auto n = static_cast<std::size_t>(columnCount());
  if (userSized_ || contentWidths_.size() != n) return;
  const bool was = sizing_;
  sizing_ = true;
  // The room with no scroll bar up and down, and with one where the rows
  // (made higher by wrapping) need it.
  const QScrollBar* bar = verticalScrollBar();
  const int barWidth = bar->isVisible() ? bar->width() : bar->sizeHint().width();
  const int full = viewport()->width() + (bar->isVisible() ? bar->width() : 0);
  fitColumnsIn(full);
  if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
      verticalHeader()->length() > viewport()->height())
    fitColumnsIn(full - barWidth);
  sizing_ = was;
}

void TableWidget::fitColumnsIn(int room) {
  const auto n = static_cast<std::size_t>(columnCount());
  long long cellsWide = 0;
  for (int w : cellWidths_) cellsWide += w;
  // The titles wrap before the cells do.
  const std::vector<int> widths = cellsWide <= room
                                      ? FitColumnWidths(contentWidths_, cellWidths_, room)
                                      : FitColumnWidths(cellWidths_, wordWidths_, room);
  bool cellsWrap = false, titlesWrap = false;
  for (std::size_t i = 0; i < n; ++i) {
    cellsWrap = cellsWrap || widths[i] < cellWidths_[i];
    titlesWrap = titlesWrap || widths[i] < contentWidths_[i];
  }
  // Narrowed, the widths fill the table already; the last column stretching
  // to the edge would keep a width of its own.
  QHeaderView* header = horizontalHeader();
  header->setStretchLastSection(!titlesWrap);
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  setWordWrap(cellsWrap);
  resizeRowsToContents();
  // The titles' height as they wrap.
  int titleHeight = 0;
  if (titlesWrap) {
    const QFontMetrics m(header->font());
    for (int c = 0; c < columnCount(); ++c) {
      const QTableWidgetItem* title = horizontalHeaderItem(c);
      const int inner = std::max(1, widths[static_cast<std::size_t>(c)] - 8);
      if (title)
        titleHeight = std::max(
            titleHeight,
            m.boundingRect(QRect(0, 0, inner, 10000), Qt::TextWordWrap, title->text()).height());
    }
    titleHeight += 8;
  }
  header->setMinimumHeight(titleHeight);
}

void TableWidget::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) fitColumns();
}

int TableWidget::modelRow(int viewRow) const {
  const QTableWidgetItem* cell = item(viewRow, 0);
  return cell ? cell->data(kModelRowRole).toInt() : -1;
}

}  // namespace skarvel::view
