// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless.h"

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>
#include <istream>
#include <ostream>

#include "driver/driver.h"

namespace skarvel::app {

int RunHeadless(std::istream* script, std::optional<DateSerial> start) {
  // The buffers std::cin, std::cout and std::cerr have in libstdc++: on the
  // C streams, in step with them. <iostream> would set all of those up at
  // every start of the program, the desktop's too.
  // As there, standard error is written at once and, like a read of
  // standard input, flushes standard output first.
  __gnu_cxx::stdio_sync_filebuf<char> outBuf(stdout), errBuf(stderr), inBuf(stdin);
  std::ostream out(&outBuf);
  std::ostream err(&errBuf);
  err.setf(std::ios::unitbuf);
  err.tie(&out);
  if (script) return driver::Run(*script, out, err, start);
  std::istream in(&inBuf);
  in.tie(&out);
  return driver::Run(in, out, err, start);
}

}  // namespace skarvel::app
