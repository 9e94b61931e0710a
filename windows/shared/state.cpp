// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/state.h"

#include <any>

namespace skarvel {

SharedState& Shared(WindowSet& ws) {
  static_cast<void>(ws.vars(ws.rows().front().id));  // loads the first window
  std::any& shared = ws.shared();
  if (!shared.has_value()) shared.emplace<SharedState>();
  return std::any_cast<SharedState&>(shared);
}

Catalogue& CatalogueOf(WindowSet& ws) { return Shared(ws).catalogue; }
Selection& SelectionOf(WindowSet& ws) { return Shared(ws).selection; }
Dish& DishOf(WindowSet& ws) { return Shared(ws).dish; }
RotatorSetup& RotatorSetupOf(WindowSet& ws) { return Shared(ws).rotator; }
TimeBase& TimeBaseOf(WindowSet& ws) { return Shared(ws).time; }

}  // namespace skarvel
