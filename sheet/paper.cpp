// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/paper.h"

#include <cstdlib>
#include <fstream>

namespace skarvel::sheet {

namespace {

constexpr double kPointsPerInch = 72.0;
// The default of libpaper's file.
const char* const kSystemPaperFile = "/etc/papersize";
// A paper file is a line or two; a longer one is not read further.
constexpr int kMaxPaperFileLines = 100;

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The first name in a paper file: its first line that is neither blank nor
// a comment (#).
std::optional<std::string> FirstName(const char* path) {
  std::ifstream in(path);
  std::string line;
  for (int n = 0; n < kMaxPaperFileLines && std::getline(in, line); ++n) {
    const std::string_view t = Trimmed(line);
    if (t.empty() || t.front() == '#') continue;
    return std::string(t);
  }
  return std::nullopt;
}

}  // namespace

PaperSize SizeOf(Paper paper) {
  switch (paper) {
    case Paper::kA4: return {210 * kPointsPerMm, 297 * kPointsPerMm};
    case Paper::kLetter: return {8.5 * kPointsPerInch, 11 * kPointsPerInch};
  }
  return {};
}

std::optional<Paper> PaperFromName(std::string_view name) {
  name = Trimmed(name);
  if (SameLetters(name, "a4")) return Paper::kA4;
  if (SameLetters(name, "letter")) return Paper::kLetter;
  return std::nullopt;
}

std::string_view PaperName(Paper paper) { return paper == Paper::kA4 ? "A4" : "US Letter"; }

Paper SystemPaper() {
  std::optional<std::string> name;
  if (const char* env = std::getenv("PAPERSIZE"); env && *env) {
    name = env;
  } else if (const char* conf = std::getenv("PAPERCONF"); conf && *conf) {
    name = FirstName(conf);
  } else {
    name = FirstName(kSystemPaperFile);
  }
  if (name)
    if (const std::optional<Paper> p = PaperFromName(*name)) return *p;
  return Paper::kA4;
}

}  // namespace skarvel::sheet
