// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a window forward: shown, and the view told to raise it, whether
// it was open already or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "windows/layouts/window_id.h"
#include "windows/tiny/tiny.h"

namespace skarvel {
namespace {

class Raises final : public ModelObserver {
 public:
  void windowRaised(WindowId w) override { raised.push_back(w); }
  void windowChanged(WindowId w) override { changed.push_back(w); }
  std::vector<WindowId> raised, changed;
};

TEST(BringForward, ShowsTheWindowAndRaisesItOpenOrNot) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  Raises seen;
  WindowSet ws(tiny::Registry(), clock, &seen);
  ws.start();
  // Not made yet: loaded, shown, raised.
  ws.bringForward(tiny::kId);
  EXPECT_TRUE(ws.shown(tiny::kId));
  EXPECT_EQ(ws.active(), tiny::kId);
  EXPECT_EQ(seen.raised, std::vector<WindowId>{tiny::kId});
  // Open already: show changes nothing the view would see, but it is
  // raised again.
  seen.changed.clear();
  ws.show(tiny::kId);
  EXPECT_TRUE(seen.changed.empty());
  ws.bringForward(tiny::kId);
  EXPECT_EQ(seen.raised, (std::vector<WindowId>{tiny::kId, tiny::kId}));
  // The main window, from the list.
  ws.bringForward(WindowId::Main);
  ASSERT_EQ(seen.raised.size(), 3u);
  EXPECT_EQ(seen.raised.back(), WindowId::Main);
  EXPECT_EQ(ws.active(), WindowId::Main);
  // A window that has ended is not raised.
  ws.close(WindowId::Main);
  ASSERT_TRUE(ws.ended());
  const std::size_t before = seen.raised.size();
  ws.bringForward(WindowId::Main);
  EXPECT_EQ(seen.raised.size(), before);
}

}  // namespace
}  // namespace skarvel
