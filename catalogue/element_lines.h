// SPDX-License-Identifier: GPL-3.0-or-later
// An element set written back as the two lines of the standard two-line form,
// with their checksums: for an element set that came from an OMM record, for
// showing it as the lines it is equivalent to, and for writing a file of them.
// Five columns hold the catalogue number: up to 99999 as digits, 100000 to
// 339999 in the letter form (Alpha-5: A0000 is 100000, the letters I and O
// left out, Z9999 is 339999). A set that the columns cannot hold is said so.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "catalogue/element_set.h"

namespace skarvel {

// The largest catalogue number that two lines can hold, Z9999 in the letter
// form.
inline constexpr int kLargestTwoLineCatalogueNumber = 339999;

struct ElementLines {
  std::string line1, line2;  // 69 characters each, column 69 the checksum
};

// The five columns of a catalogue number ("19548", "00005", "A0056"), or
// nullopt when it is negative or above kLargestTwoLineCatalogueNumber.
std::optional<std::string> CatalogueNumberColumns(int catalogueNumber);

// The two lines of the set, or why they cannot hold it, as a clause for a
// message: "the catalogue number 400123 is above 339999, the largest that
// two lines can hold". The angles and the mean motion are rounded to the
// columns' places; the revolution number is kept modulo 100000, as the
// sources write it once it passes 99999.
std::variant<ElementLines, std::string> FormatElementLines(const ElementSet& set);

}  // namespace skarvel
