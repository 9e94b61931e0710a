// The site defaults reader: "defaults.txt" in the current directory.
#pragma once

#include "windows/window_set.h"

namespace skarvel {

void rddef(WindowSet& ws);

}  // namespace skarvel
