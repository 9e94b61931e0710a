#include "orbit/trkcur.h"
namespace skarvel { void trkcur(WindowSet&) {} }
