// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a check that stops the run with a report, a
// scratch current directory holding the shipped sample files, and a look
// over every field for a text that no computation may leave behind.
#pragma once

#include <unistd.h>  // mkdtemp

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/layout.h"
#include "model/window_set.h"
#include "tests/support/no_number_word.h"
#include "windows/layouts/window_id.h"
#include "windows/registry/registry.h"  // SpecOf, ControlName

namespace skarvel::fuzz {

// Reports a broken property and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what, const std::string& detail, const char* file,
                                int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n%s\n", file, line, what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(cond, detail)                                               \
  do {                                                                         \
    if (!(cond)) ::skarvel::fuzz::Broken(#cond, (detail), __FILE__, __LINE__); \
  } while (0)

// A fresh directory under the system's temporary directory, made the current
// directory for the whole run, with the sample defaults.txt and tvro.tle in
// it; removed at a normal exit, left behind after a crash. The file and
// directory arguments of the run are made absolute first, so that inputs and
// corpus directories named relative to where the run started are still found.
inline void EnterScratchDir(int* argc, char*** argv) {
  static std::vector<std::string> absolute;
  absolute.reserve(static_cast<std::size_t>(*argc));
  for (int i = 1; i < *argc; ++i) {
    const std::string_view arg = (*argv)[i];
    if (arg.starts_with("-")) continue;
    absolute.push_back(std::filesystem::absolute(std::string(arg)).string());
    (*argv)[i] = absolute.back().data();
  }

  static std::filesystem::path dir;
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("cannot make a scratch directory");
    std::abort();
  }
  dir = pattern;
  const std::filesystem::path samples = SKARVEL_SAMPLES;
  for (const char* name : {"defaults.txt", "tvro.tle"})
    std::filesystem::copy_file(samples / name, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::current_path(dir);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  });
}

// Writes a file of the scratch directory, byte for byte.
inline void WriteFile(const char* name, std::string_view bytes) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) {
    std::perror(name);
    std::abort();
  }
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Whether a text holds "nan" or "inf" as a word of its own.
inline bool ContainsNoNumberWord(std::string_view text) { return test::HoldsNoNumberWord(text); }

// No control of a loaded window may show a NaN or an infinity: the fields
// that a computation fills never get such a text. `except` names the
// controls whose text comes straight from the input (the selected element
// set in Text24, say), which are not looked at.
template <typename Except>
void CheckNoNonNumbers(const WindowSet& ws, Except except) {
  for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track}) {
    if (!ws.loaded(w)) continue;
    const WindowSpec& layout = SpecOf(w);
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
      const ControlRef c{w, static_cast<std::uint16_t>(i)};
      if (except(c)) continue;
      const std::string& text = ws.peek(c).text;
      FUZZ_CHECK(!ContainsNoNumberWord(text), ControlName(c) + " shows \"" + text + "\"");
    }
  }
}

}  // namespace skarvel::fuzz
