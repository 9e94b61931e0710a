// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator that drives the dish, as the user names it: its Hamlib model
// number and its address, as typed (rotator/address.h reads them). Their
// start values, then those of defaults.txt's ninth and tenth records, then
// those typed in the sky track window's ROTMODEL and ROTADDR; "SAVE SITE"
// writes them back.
#pragma once

#include <string>

#include "model/window_set.h"

namespace skarvel {

struct RotatorSetup {
  std::string model = "2";                 // NET rotctl (rotator/address.h kNetRotctlModel)
  std::string address = "127.0.0.1:4533";  // rotctld's own port (kDefaultAddress)
};

// The shared setup (windows/shared/state.h).
RotatorSetup& RotatorSetupOf(WindowSet& ws);

}  // namespace skarvel
