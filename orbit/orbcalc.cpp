#include "orbit/orbcalc.h"
namespace skarvel { void orbcalc(WindowSet&) {} }
