// SPDX-License-Identifier: GPL-3.0-or-later
// The headless driver's script reader on any script, and a short run of the
// script on the shipped sample files with a fixed clock. Checked: every line
// parses to a command, a line to skip or a message; a run stops with status
// 2 exactly at the first malformed line and says which; every line printed
// is W.C=TEXT or W.C!=PROBLEM; and the dump that ends each run shows no NaN
// or infinity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "driver/driver.h"
#include "fuzz/fuzz_support.h"
#include "values/date_serial.h"

namespace {

using namespace skarvel;

// The virtual time one script may let pass: ten minutes of timers run in
// well under a second; scripts that wait longer are left out, so that each
// input stays quick.
constexpr std::int64_t kMaxWaitMs = 10 * 60 * 1000;

bool WellFormedOutputLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view name = line.substr(0, eq);
  if (name.ends_with('!')) name.remove_suffix(1);
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view window = name.substr(0, dot);
  for (const WindowRow& row : Registry())
    if (row.layout->name == window) return true;
  return false;
}

// A printed value as the control holds it: backslash escapes undone, so
// that the "n" of an escaped line end does not run into the next word.
std::string Unescaped(std::string_view printed) {
  std::string out;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] == '\\' && i + 1 < printed.size()) {
      const char next = printed[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += printed[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchDir(argc, argv);
  // A script that clicks UPDATE or FETCH asks the GP service: here, a port of
  // this computer where nothing listens, which refuses at once; its answers
  // would be kept in the scratch folder. Nothing is ever asked beyond it.
  ::setenv("SKARVEL_GP_URL", "http://127.0.0.1:1/gp.php", 1);
  ::setenv("SKARVEL_GP_TIMEOUT", "1", 1);
  ::setenv("XDG_CACHE_HOME", std::filesystem::current_path().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  // The file chooser goes wherever a path leads; "/" and ".." could reach a
  // device that never ends or a pipe that blocks, so the scripts stay in the
  // scratch directory.
  if (script.find('/') != std::string_view::npos || script.find("..") != std::string_view::npos)
    return -1;

  std::int64_t waited = 0;
  std::optional<int> firstBad;
  int number = 0;
  std::size_t at = 0;
  while (at < script.size()) {
    const std::size_t end = script.find('\n', at);
    const std::string_view line =
        script.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? script.size() : end + 1;
    ++number;
    const auto parsed = driver::ParseLine(line);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
      FUZZ_CHECK(!error->empty(), "an empty message for line " + std::to_string(number));
      if (!firstBad) firstBad = number;
    } else if (const auto* cmd = std::get_if<driver::Command>(&parsed)) {
      if (cmd->verb == driver::Verb::Wait) {
        FUZZ_CHECK(cmd->number >= 0, "wait of " + std::to_string(cmd->number) + " ms");
        if (!firstBad) waited += cmd->number;
      }
      if (cmd->control)
        FUZZ_CHECK(cmd->window == cmd->control->window, "line " + std::to_string(number));
    }
    if (waited > kMaxWaitMs) return -1;
  }

  // The run ends with a dump of all three windows.
  std::string full(script);
  if (!full.empty() && full.back() != '\n') full += '\n';
  full += "dump\n";
  std::istringstream in(full);
  std::ostringstream out, err;
  const int status = driver::Run(in, out, err, MakeSerial(2026, 8, 8, 21, 0, 0));

  if (firstBad) {
    FUZZ_CHECK(status == 2, "status " + std::to_string(status) + " after a malformed line");
    const std::string said = "script line " + std::to_string(*firstBad) + ": ";
    FUZZ_CHECK(err.str().find(said) != std::string::npos, "no \"" + said + "\" in: " + err.str());
  } else {
    FUZZ_CHECK(status == 0, "status " + std::to_string(status) + ": " + err.str());
  }

  // Typed texts show as typed; a script without such words must not make
  // the computations show a NaN or an infinity.
  const bool typedNoNumber = fuzz::ContainsNoNumberWord(script);
  // csv and track print comma-separated lines of their own; the dump's
  // W.C=TEXT lines are checked in scripts without them.
  const bool printsCsv =
      script.find("csv") != std::string::npos || script.find("track") != std::string::npos;
  if (printsCsv) return 0;
  const std::string printed = out.str();
  std::size_t from = 0;
  while (from < printed.size()) {
    const std::size_t end = printed.find('\n', from);
    FUZZ_CHECK(end != std::string::npos, "printed text does not end with a line end");
    const std::string_view line(printed.data() + from, end - from);
    FUZZ_CHECK(WellFormedOutputLine(line), "printed line \"" + std::string(line) + "\"");
    if (!typedNoNumber)
      FUZZ_CHECK(!fuzz::ContainsNoNumberWord(Unescaped(line.substr(line.find('=') + 1))),
                 "printed line \"" + std::string(line) + "\"");
    from = end + 1;
  }
  return 0;
}
