// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's figures as text: a fixed number of decimals, as
// printf's "%.*f" writes them, and no minus sign on a figure that rounds to
// zero ("0.00", never "-0.00").
#pragma once

#include <string>

namespace skarvel::sky_window {

// "(cannot be computed)" for a value that is not finite, rather than a
// non-number; "(cannot be shown)" for one of more than 63 characters.
std::string FixedText(double value, int decimals);

}  // namespace skarvel::sky_window
