// SPDX-License-Identifier: GPL-3.0-or-later
// The site defaults reader: "defaults.txt" in the current directory.
#pragma once

#include "model/window_set.h"

namespace skarvel {

void rddef(WindowSet& ws);

}  // namespace skarvel
