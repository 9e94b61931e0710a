// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of a table control: its column titles and rows, sortable by a
// click on a title; a cell that is a number sorts by its number. Each row
// remembers its place in the model's order, which a double-click reports.
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/series_table.h"

namespace skarvel::view {

class TableWidget final : public QTableWidget {
 public:
  // activated gets the model's index of a row the user double-clicks.
  TableWidget(std::function<void(int)> activated, QWidget* parent);

  void setTable(const std::vector<std::string>& columns, const std::vector<TableRow>& rows);
  // The model's index of the row shown at a place of the view.
  int modelRow(int viewRow) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The columns as wide as their texts, within the table's width
  // (model/table_fit.h): where they do not all fit, the titles wrap first,
  // then the widest columns are narrowed and their cells wrap, the title
  // and the rows as high as their wrapped texts.
  void fitColumns();
  void fitColumnsIn(int room);
  // Changes the cells of rows of the same columns and number as those shown
  // in place; false where the table is to be filled anew.
  bool updateCells(const std::vector<std::string>& columns, const std::vector<TableRow>& rows);
  void fill(const std::vector<std::string>& columns, const std::vector<TableRow>& rows);

  std::function<void(int)> activated_;
  // What the table shows, and its cells by the model's row and column (their
  // places in the view move as the rows are sorted).
  std::vector<std::string> columns_;
  std::vector<TableRow> rows_;
  std::vector<QTableWidgetItem*> cells_;
  int sortColumn_ = -1;  // none: the model's order
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool sizing_ = false;     // the table is being filled
  bool userSized_ = false;  // the user has set a column's width
  // Each column's width for its texts on one line; for its cells on one
  // line and its title at its longest word; and for its longest word; as
  // last filled.
  std::vector<int> contentWidths_, cellWidths_, wordWidths_;
};

}  // namespace skarvel::view
