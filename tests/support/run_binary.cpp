// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/run_binary.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace skarvel::test {

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs prefix, the binary and args through the shell.
RunResult RunCommand(const std::string& prefix, std::string_view args, std::string_view script) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto stem = "skarvel-run-" + std::to_string(::getpid()) + "-" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(&script));
  const auto in = dir / (stem + ".in"), out = dir / (stem + ".out"), err = dir / (stem + ".err");
  {
    std::ofstream f(in, std::ios::binary);
    f.write(script.data(), static_cast<std::streamsize>(script.size()));
  }
  const std::string command = prefix + "'" + SKARVEL_BINARY + "' " + std::string(args) + " <'" +
                              in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  std::error_code ec;
  for (const auto& p : {in, out, err}) std::filesystem::remove(p, ec);
  return r;
}

}  // namespace

RunResult RunSkarvel(std::string_view args, std::string_view script) {
  return RunCommand("", args, script);
}

RunResult RunSkarvelWithin(double seconds, std::string_view environment, std::string_view args,
                           std::string_view script) {
  // -k: a run that does not end on the TERM signal is killed a second later.
  return RunCommand(
      "env " + std::string(environment) + " timeout -k 1 " + std::to_string(seconds) + " ", args,
      script);
}

std::string FieldOf(std::string_view dump, std::string_view windowDotControl) {
  const std::string key = std::string(windowDotControl) + "=";
  std::size_t at = 0;
  while (at < dump.size()) {
    const std::size_t end = dump.find('\n', at);
    const std::string_view line =
        dump.substr(at, end == std::string_view::npos ? dump.npos : end - at);
    if (line.starts_with(key)) return std::string(line.substr(key.size()));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return "<missing>";
}

}  // namespace skarvel::test
