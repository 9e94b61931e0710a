// SPDX-License-Identifier: GPL-3.0-or-later
// Renewing the element sets of a catalogue from newer ones (a group fetched
// from the source), and the file that holds the result: each entry takes
// the newer set of the same catalogue number and keeps its place and its
// name; the file is written in a form that holds all its numbers, the
// previous one kept beside it as NAME.bak.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"

namespace skarvel {

struct CatalogueUpdate {
  std::vector<CatalogueFileEntry> entries;  // the present ones, in their order, renewed
  std::size_t updated = 0;                  // entries that took a newer set
  std::size_t alreadyNewest = 0;            // found, but the set held is as new or newer
  // Entries the newer sets do not hold, as "NAME (19548)", in their order;
  // and entries whose lines cannot be read, so that their number is unknown.
  std::vector<std::string> notFound;
  std::vector<std::string> unreadable;
};

// Each present entry with a set is matched by catalogue number with the
// fetched entries that have one; the newest of those (the latest epoch)
// replaces it when its epoch is later than the present one's. The entry
// keeps its name; its lines, set, problems and noLines become the fetched
// entry's.
CatalogueUpdate UpdateEntries(const std::vector<CatalogueFileEntry>& present,
                              const std::vector<CatalogueFileEntry>& fetched);

// The text of an element-set file holding the entries, and its form.
struct CatalogueText {
  std::string text;
  CatalogueForm form = CatalogueForm::None;
};

// The file's text in the form given when that form holds every entry: the
// line forms need two lines for each (a catalogue number up to 339999);
// where an entry has none, OMM CSV is written instead, which holds every
// number. The line forms end each line with lineEnd. An entry whose record
// cannot be read is written as it was read in the line forms, and cannot be
// written as OMM: the answer then says which and why.
std::variant<CatalogueText, std::string> CatalogueFileText(
    const std::vector<CatalogueFileEntry>& entries, CatalogueForm form,
    std::string_view lineEnd = "\r\n");

// The name of the copy of the previous file: NAME.bak beside it.
std::string BackupName(const std::string& path);

// Writes text to path atomically (platform/atomic_file.h), the file there
// before kept as BackupName(path), itself written atomically and replacing
// an earlier one. Empty on success, otherwise what went wrong, naming the
// file; on failure path holds what it held.
std::string WriteKeepingBackup(const std::string& path, std::string_view text);

}  // namespace skarvel
