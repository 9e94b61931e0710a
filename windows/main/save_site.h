// SPDX-License-Identifier: GPL-3.0-or-later
// "SAVE SITE": the site as the windows hold it, written to defaults.txt in
// the current folder, so that the next start reads it.
#pragma once

#include <array>
#include <string>

#include "model/window_set.h"
#include "pointing/site_file.h"

namespace skarvel {

// The values of the records as the windows hold them: the time window's UTC
// offset, the main window's latitude and longitude, the zone label, the
// element-set file, the dish diameter, frequency and offset angle.
std::array<std::string, kSiteRecords> SiteValues(WindowSet& ws);

// Replaces defaults.txt in the current folder with the site, and says where
// it went; when it cannot be written, says why and changes nothing. One that
// is read-only or has a second name is replaced once the user, asked why,
// says so (WindowSet::ask); where no one can be asked, it is left as it is,
// and the message says why.
void SaveSite(WindowSet& ws);

}  // namespace skarvel
