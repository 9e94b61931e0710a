#include "catalogue/tlefld.h"
namespace skarvel { void tlefld(WindowSet&) {} }
