// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built skarvel binary in the current directory with a script on its
// standard input, and collects what it printed.
#pragma once

#include <string>
#include <string_view>

namespace skarvel::test {

struct RunResult {
  int status = -1;  // the exit status
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `skarvel ARGS` with script as standard input; args are passed to the
// shell as they stand, so quote what needs quoting.
RunResult RunSkarvel(std::string_view args, std::string_view script);

// The same under `env ENVIRONMENT timeout SECONDS`: environment holds env(1)
// words ("-u DISPLAY QT_QPA_PLATFORM=offscreen"). A run still going after
// the seconds is ended and gives status 124, as timeout(1) does.
RunResult RunSkarvelWithin(double seconds, std::string_view environment, std::string_view args,
                           std::string_view script);

// The value of one W.C line of a dump, or "<missing>".
std::string FieldOf(std::string_view dump, std::string_view windowDotControl);

}  // namespace skarvel::test
