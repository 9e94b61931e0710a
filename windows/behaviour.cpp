#include "windows/behaviour.h"

namespace skarvel {

const WindowBehaviour& BehaviourOf(WindowId window) {
  switch (window) {
    case WindowId::Main: return kivtle::kBehaviour;
    case WindowId::Time: return kivtime::kBehaviour;
    case WindowId::Track: return kivtletk3::kBehaviour;
  }
  return kivtle::kBehaviour;
}

}  // namespace skarvel
