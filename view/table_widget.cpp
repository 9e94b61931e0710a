// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/table_widget.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "model/table_fit.h"

namespace skarvel::view {

namespace {

constexpr int kModelRowRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// A cell that sorts by its number when both it and the other have one, and
// by its text otherwise.
class Cell final : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(kKeyRole);
    const QVariant b = other.data(kKeyRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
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
    cell->setText(QString::fromStdString(now.text));
    cell->setData(kKeyRole, now.key ? QVariant(*now.key) : QVariant());
  }
  return true;
}

void TableWidget::fill(const std::vector<std::string>& columns, const std::vector<TableRow>& rows) {
  // Filled in the model's order, then sorted again as the user last asked.
  clearContents();
  setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const std::string& t : columns) titles << QString::fromStdString(t);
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
        cell->setText(QString::fromStdString(in.text));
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
    setWordWrap(false);
    resizeColumnsToContents();
    // The widths the texts take on one line, and at their longest word.
    const QFontMetrics cells(font()), titles(horizontalHeader()->font());
    contentWidths_.assign(static_cast<std::size_t>(columnCount()), 0);
    wordWidths_.assign(static_cast<std::size_t>(columnCount()), 0);
    for (int c = 0; c < columnCount(); ++c) {
      int widestText = 0, widestWord = 0;
      auto measure = [&](const QString& text, const QFontMetrics& m) {
        widestText = std::max(widestText, m.horizontalAdvance(text));
        for (const QString& word : text.split(QChar(u' '), Qt::SkipEmptyParts))
          widestWord = std::max(widestWord, m.horizontalAdvance(word));
      };
      if (c < static_cast<int>(columns.size()))
        measure(QString::fromStdString(columns[static_cast<std::size_t>(c)]), titles);
      for (int r = 0; r < rowCount(); ++r)
        if (const QTableWidgetItem* cell = item(r, c)) measure(cell->text(), cells);
      const int width = columnWidth(c);
      contentWidths_[static_cast<std::size_t>(c)] = width;
      // The room beside the text (the cell's margins, a sort mark) kept.
      wordWidths_[static_cast<std::size_t>(c)] = std::min(width, width - widestText + widestWord);
    }
    fitColumns();
  }
}

void TableWidget::fitColumns() {
  if (userSized_ || contentWidths_.size() != static_cast<std::size_t>(columnCount())) return;
  const bool was = sizing_;
  sizing_ = true;
  const std::vector<int> widths = FitColumnWidths(contentWidths_, wordWidths_, viewport()->width());
  bool narrowed = false;
  for (int c = 0; c < columnCount(); ++c)
    narrowed = narrowed ||
               widths[static_cast<std::size_t>(c)] < contentWidths_[static_cast<std::size_t>(c)];
  // Narrowed, the widths fill the table already; the last column stretching
  // to the edge would keep a width of its own.
  horizontalHeader()->setStretchLastSection(!narrowed);
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  setWordWrap(narrowed);
  resizeRowsToContents();
  sizing_ = was;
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
