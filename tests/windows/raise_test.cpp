// SPDX-License-Identifier: GPL-3.0-or-later
// The windows Skarvel added come in front when their menu item is chosen,
// open or not, and a double-click in ALL SATELLITES brings forward the main
// window whose selection it changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/layouts/window_id.h"
#include "windows/registry/registry.h"

namespace skarvel {
namespace {

class Raises final : public ModelObserver {
 public:
  void windowRaised(WindowId w) override { raised.push_back(w); }
  std::vector<WindowId> raised;
};

TEST(WindowsForward, AMenuItemRaisesItsWindowOpenOrNotAndAListsDoubleClickTheMainWindow) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  Raises seen;
  WindowSet ws(Registry(), clock, &seen);
  ws.start();
  RunVirtual(ws, clock, 2000);
  for (int twice = 0; twice < 2; ++twice) {
    ws.userClick(kivtle::gosky);
    ws.userClick(kivtle::goallsats);
  }
  EXPECT_EQ(seen.raised, (std::vector<WindowId>{WindowId::Sky, WindowId::AllSats, WindowId::Sky,
                                                WindowId::AllSats}));
  EXPECT_TRUE(ws.shown(WindowId::Sky));
  EXPECT_TRUE(ws.shown(WindowId::AllSats));
  // The third row: the main window's selection moves to it, and the main
  // window comes in front.
  seen.raised.clear();
  RunVirtual(ws, clock, 1000);
  ws.userActivateRow(allsats::List, 2);
  EXPECT_EQ(seen.raised, std::vector<WindowId>{WindowId::Main});
  EXPECT_EQ(ws.active(), WindowId::Main);
}

}  // namespace
}  // namespace skarvel
