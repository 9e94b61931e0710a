// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/save_site.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "platform/atomic_file.h"
#include "values/field_text.h"
#include "windows/main/layout.h"
#include "windows/main/state.h"
#include "windows/time/layout.h"

namespace skarvel {

namespace {

constexpr const char* kFileName = "defaults.txt";

}  // namespace

std::array<std::string, kSiteRecords> SiteValues(WindowSet& ws) {
  const MainVars& v = kivtle::Vars(ws);
  return {NumText(ws.value(kivtime::HScroll1)),
          ws.text(kivtle::lates),
          ws.text(kivtle::lones),
          v.zonenm,
          ws.text(kivtle::Text3),
          NumText(v.dishDiameterM),
          NumText(v.dishFrequencyGHz)};
}

void SaveSite(WindowSet& ws) {
  std::error_code ec;
  const std::filesystem::path where = std::filesystem::absolute(kFileName, ec);
  const std::string shown = ec ? std::string(kFileName) : where.string();
  const std::array<std::string, kSiteRecords> values = SiteValues(ws);
  // The latitude and longitude are written as the main window shows them,
  // and must be numbers for the reader to take them back.
  for (int i : {1, 2}) {
    if (!DirectNumber(values[static_cast<std::size_t>(i)])) {
      ws.message("The site is not saved: the " + std::string(i == 1 ? "latitude" : "longitude") +
                 " \"" + values[static_cast<std::size_t>(i)] + "\" is not a number; " + shown +
                 " is unchanged.");
      return;
    }
  }
  const auto text = SiteFileText(values, kivtle::Vars(ws).defaultsRemarks);
  if (text.index() == 1) {
    ws.message("The site is not saved: " + std::get<1>(text) + "; " + shown + " is unchanged.");
    return;
  }
  if (const auto failure = WriteFileAtomically(kFileName, std::get<0>(text), true)) {
    ws.message("The site is not saved: " + *failure + "; nothing was changed.");
    return;
  }
  ws.message("The site is saved in " + shown + ".");
}

}  // namespace skarvel
