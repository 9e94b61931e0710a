#include "pointing/rddef.h"
namespace skarvel { void rddef(WindowSet&) {} }
