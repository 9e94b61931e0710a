#include "pointing/calcaim.h"
namespace skarvel { void calcaim(WindowSet&) {} }
