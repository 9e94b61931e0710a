// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/table_cells.h"

#include <cmath>
#include <string>

namespace skarvel {

TableCell NumberCell(double value, int decimals) {
  return {FixedText(value, decimals, kCellFail), value};
}

TableCell LongitudeCell(double eastDeg) {
  const std::string text = FixedText(std::fabs(eastDeg), 2, kCellFail);
  const bool west = eastDeg < 0 && text != "0.00";
  return {text + (west ? " W" : " E"), eastDeg};
}

}  // namespace skarvel
