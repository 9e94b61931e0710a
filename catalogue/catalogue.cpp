#include "catalogue/catalogue.h"
namespace skarvel {
void readtle(WindowSet&) {}
void kivtle::VScroll1_Change(WindowSet&) {}
}  // namespace skarvel
