// SPDX-License-Identifier: GPL-3.0-or-later
// The user's edits of the track window's element fields, for every window:
// the selected entry's element set with the edited values in place of those
// of its lines, its model made by the same checks as the catalogue's
// (windows/shared/catalogue.h), kept in Selection::edited, and the
// selection's topic told, so that SKY TRACK, ALL SATELLITES and the main
// window's check of its aim compute from what the track window shows, as the
// main window's own pointing always has. A field whose text is still what
// tlefld wrote keeps the set's own value to every digit. Selecting an entry
// again (tlefld) ends the edits: the fields then show its lines once more.
#pragma once

#include "model/window_set.h"

namespace skarvel {

// From the Change handler of each of the nine element fields. Does nothing
// while tlefld fills them, nor without a selected entry whose lines give an
// element set to edit.
void ElementFieldEdited(WindowSet& ws);

// tlefld's bracket around its writes, and what it wrote.
void ElementFieldsFilling(WindowSet& ws);
void ElementFieldsFilled(WindowSet& ws);

}  // namespace skarvel
