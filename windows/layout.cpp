#include "windows/layout.h"

#include "windows/main/layout.h"
#include "windows/time/layout.h"
#include "windows/track/layout.h"

namespace skarvel {

const WindowSpec& SpecOf(WindowId window) {
  switch (window) {
    case WindowId::Main: return kivtle::kWindow;
    case WindowId::Time: return kivtime::kWindow;
    case WindowId::Track: return kivtletk3::kWindow;
  }
  return kivtle::kWindow;  // not reached: every window is listed above
}

std::string ControlName(ControlRef c) {
  const WindowSpec& window = SpecOf(c.window);
  return std::string(window.name) + "." + std::string(window.controls[c.index].name);
}

}  // namespace skarvel
