// The handler tables of the three windows, one in each window's folder.
#pragma once

#include "windows/window_set.h"

namespace skarvel {
namespace kivtle { extern const WindowBehaviour kBehaviour; }
namespace kivtime { extern const WindowBehaviour kBehaviour; }
namespace kivtletk3 { extern const WindowBehaviour kBehaviour; }
}  // namespace skarvel
