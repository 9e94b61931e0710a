// A window set on a virtual clock in a scratch current directory, for tests
// that drive the real three windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"
#include "values/date_serial.h"
#include "model/clock_source.h"
#include "model/window_set.h"
#include "windows/main/state.h"
#include "windows/registry.h"
#include "windows/time/state.h"

namespace skarvel::test {

// Collects the messages the model gives the user.
class MessageLog final : public ModelObserver {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

class Harness {
 public:
  // The local clock starts at the given local date and time.
  explicit Harness(DateSerial startLocal = MakeSerial(1995, 10, 7, 9, 5, 9))
      : clock(startLocal), ws(Registry(), clock, &log) {}

  // Advances the virtual clock, running every tick due on the way.
  void wait(double seconds) {
    RunVirtual(ws, clock, static_cast<std::int64_t>(seconds * 1000.0 + 0.5));
  }

  ScratchDir dir;  // made the current directory first, before anything reads it
  VirtualClock clock;
  MessageLog log;
  WindowSet ws;
};

}  // namespace skarvel::test
