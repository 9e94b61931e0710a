// SPDX-License-Identifier: GPL-3.0-or-later
// A table's columns inside its width: each as wide as its texts where they
// all fit, else the widest ones narrowed alike (their texts then wrap), none
// below the width its longest word needs. In pixels; the desktop measures
// the texts, and the rule is here so that it is tested without one.
#pragma once

#include <vector>

namespace skarvel {

// contents: each column's width for its texts on one line; least: the
// narrowest each may be (its longest word), at most its contents' width;
// available: the table's width. The widths sum to available where the
// contents do not fit and the least widths do; otherwise they are the
// contents' (all fit) or the least (the table scrolls across).
std::vector<int> FitColumnWidths(const std::vector<int>& contents, const std::vector<int>& least,
                                 int available);

}  // namespace skarvel
