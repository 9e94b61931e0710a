// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/save_site.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "platform/atomic_file.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/main/state.h"
#include "windows/shared/dish.h"
#include "windows/shared/time_base.h"

namespace skarvel {

namespace {

constexpr const char* kFileName = "defaults.txt";

}  // namespace

std::array<std::string, kSiteRecords> SiteValues(WindowSet& ws) {
  const TimeBase& t = TimeBaseOf(ws);
  const Dish& dish = DishOf(ws);
  // A zone that still sets the offset is written as it was named ("system",
  // "Asia/Kolkata"), and a label that follows it as "system", so that the
  // saved site goes on following summer time.
  const bool zone = FollowsZone(ws) && !t.zoneRecord.empty();
  return {zone ? t.zoneRecord : NumText(ws.value(kivtime::HScroll1)),
          ws.text(kivtle::lates),
          ws.text(kivtle::lones),
          zone && t.labelFollowsZone ? std::string("system") : t.zonenm,
          ws.text(kivtle::Text3),
          NumText(dish.diameterM),
          NumText(dish.frequencyGHz)};
}

namespace {

void Save(WindowSet& ws, Overwrite overwrite);

// The user was asked, and said to replace the file.
void SaveReplacing(WindowSet& ws) { Save(ws, Overwrite::Force); }

void Save(WindowSet& ws, Overwrite overwrite) {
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
  // Replacing defaults.txt is what the user asked for; a file that is
  // read-only or has a second name is replaced once the user says so. Where
  // no one can be asked, the writer refuses it and says why.
  if (overwrite == Overwrite::Allow) {
    const ReplaceCheck check = CheckReplace(shown);
    if (check.verdict == ReplaceCheck::Verdict::Ask &&
        ws.ask(ReplaceQuestion(shown, check, "the site"), SaveReplacing))
      return;
  }
  if (const std::string failure = WriteFileAtomically(shown, std::get<0>(text), overwrite);
      !failure.empty()) {
    ws.message("The site is not saved: " + failure + "; nothing was changed.");
    return;
  }
  ws.message("The site is saved in " + shown + ".");
}

}  // namespace

void SaveSite(WindowSet& ws) { Save(ws, Overwrite::Allow); }

}  // namespace skarvel
