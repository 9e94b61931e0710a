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
#include "windows/shared/rotator_setup.h"
#include "windows/shared/site.h"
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
  // The site as given, to every digit (windows/shared/site.h), where the
  // field's text is accepted; the text that is refused otherwise.
  const SkySite& site = SiteOf(ws);
  const bool latitude = site.latitudeGiven && site.latitudeRefused.empty();
  const bool longitude = site.longitudeGiven && site.longitudeRefused.empty();
  return {zone ? t.zoneRecord : NumText(ws.value(kivtime::HScroll1)),
          latitude ? NumText(site.latitudeDeg) : ws.text(kivtle::lates),
          longitude ? NumText(site.westLongitudeDeg) : ws.text(kivtle::lones),
          zone && t.labelFollowsZone ? std::string("system") : t.zonenm,
          ws.text(kivtle::Text3),
          NumText(dish.diameterM),
          NumText(dish.frequencyGHz),
          NumText(dish.offsetDeg),
          RotatorSetupOf(ws).model,
          RotatorSetupOf(ws).address};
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
  // The latitude and longitude must be a site for the reader to take them
  // back: a text the main window refuses is not saved, and says why.
  const SkySite& site = SiteOf(ws);
  for (int i : {1, 2}) {
    const std::string name = i == 1 ? "latitude" : "longitude";
    const std::string& value = values[static_cast<std::size_t>(i)];
    // "the site's latitude must be from -90 to 90 degrees": what it says
    // after the name.
    const std::string& refused = i == 1 ? site.latitudeRefused : site.longitudeRefused;
    const std::string prefix = "the site's " + name;
    std::string why = refused.starts_with(prefix) ? refused.substr(prefix.size()) : "";
    if (why.empty() && !DirectNumber(value)) why = " is not a number";
    if (why.empty()) continue;
    ws.message("The site is not saved: the " + name + " \"" + value + "\"" + why + "; " + shown +
               " is unchanged.");
    return;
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
  ws.inform("The site is saved in " + shown + ".");
}

}  // namespace

void SaveSite(WindowSet& ws) { Save(ws, Overwrite::Allow); }

}  // namespace skarvel
