// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/table_fit.h"

#include <algorithm>
#include <numeric>

namespace skarvel {

std::vector<int> FitColumnWidths(const std::vector<int>& contents, const std::vector<int>& least,
                                 int available) {
  const std::size_t n = contents.size();
  if (n == 0) return {};
  std::vector<int> low(n);
  for (std::size_t i = 0; i < n; ++i)
    low[i] = std::min(contents[i], i < least.size() ? std::max(least[i], 0) : 0);
  if (std::accumulate(contents.begin(), contents.end(), 0LL) <= available) return contents;
  if (std::accumulate(low.begin(), low.end(), 0LL) >= available) return low;
  // The widest columns are cut to one cap: the greatest cap whose widths
  // still fit, found by halving; what is left over widens the cut ones by a
  // pixel each, from the left.
  auto capped = [&](int cap) {
    long long sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += std::max(low[i], std::min(contents[i], cap));
    return sum;
  };
  int lo = 0, hi = *std::max_element(contents.begin(), contents.end());
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (capped(mid) <= available) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  std::vector<int> widths(n);
  for (std::size_t i = 0; i < n; ++i) widths[i] = std::max(low[i], std::min(contents[i], lo));
  long long left = available - capped(lo);
  for (std::size_t i = 0; i < n && left > 0; ++i)
    if (widths[i] < contents[i]) ++widths[i], --left;
  return widths;
}

}  // namespace skarvel
