#include "clock/clocks.h"
namespace skarvel {
void clocks(WindowSet&, double&, double&, double&, double&, double&, double&) {}
void kivtime::Timer1_Timer(WindowSet&) {}
void kivtime::Timer2_Timer(WindowSet&) {}
void kivtime::Command2_Click(WindowSet&) {}
}  // namespace skarvel
