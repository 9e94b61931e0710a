// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set file read whole, before anything of the catalogue
// changes: its form found from its content (three-line records, element sets
// without name lines, or OMM as CSV, JSON, XML or KVN), its records made into
// entries, and what the user is to be told, in order. A read either accepts
// the file, whose entries then replace the catalogue, or refuses it with the
// reason, and the catalogue stays as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/element_set.h"
#include "catalogue/omm.h"

namespace skarvel {

enum class CatalogueForm : std::uint8_t {
  None,       // nothing read: a refusal, or a file that cannot be read
  ThreeLine,  // a name line, line 1 and line 2 a record
  TwoLine,    // line 1 and line 2 a record, named by the catalogue number
  OmmCsv,
  OmmJson,
  OmmXml,
  OmmKvn,
};

// The OMM form of a catalogue form; nullopt for the line forms.
std::optional<OmmForm> OmmFormOf(CatalogueForm form);

enum class CatalogueRefusal : std::uint8_t {
  None,                // accepted
  CannotRead,          // not there, a directory, a device, no permission ...
  NoElementSet,        // lines in which no record is an element set
  NoCompleteRecord,    // fewer lines than a record, not all blank
  Utf16,               // two bytes a character
  FirstLinesNotNames,  // one or two extra lines at the top
  LinesCutShort,       // element lines that stop before their fields do
  OmmUnreadable,       // OMM JSON or XML that cannot be parsed, or ends early
  OmmNoElementSet,     // OMM records none of which gives an element set
  ChangedWhileRead,    // the file changed during the read, and again when read again
};

struct CatalogueFileEntry {
  std::string name;  // the name line, OBJECT_NAME, or the catalogue number
  // The element lines as the file gives them; for an OMM record, the two
  // lines it is equivalent to, written with their checksums, or empty when
  // two lines cannot hold it (then noLines says why).
  std::string line1, line2;
  // The set, or nothing when a field cannot be read; and what is wrong with
  // the record, one sentence a fault (empty when nothing is).
  std::optional<ElementSet> set;
  std::vector<std::string> problems;
  std::string noLines;  // "the catalogue number 400123 is above 339999, ..."
};

struct CatalogueFileRead {
  CatalogueRefusal refusal = CatalogueRefusal::None;
  bool accepted() const { return refusal == CatalogueRefusal::None; }
  // Why it is refused, as a clause ("it is written in UTF-16 ..."); the
  // refusal's message holds it. Empty when accepted.
  std::string reason;
  CatalogueForm form = CatalogueForm::None;
  std::vector<CatalogueFileEntry> entries;  // at most maxRecords, in the file's order
  std::size_t held = 0;                     // the records the file holds, kept or not
  // A last record the file cuts off (a download that stopped early, say):
  // it is not among the entries, and a note says so.
  bool lastRecordCut = false;
  // Every message for the user, in order: notes on the lines, then either
  // the refusal (its own message last) or what the read did.
  std::vector<std::string> messages;
};

struct CatalogueReadOptions {
  // The catalogue's size: records past it are counted, never kept.
  std::size_t maxRecords = 299;
  // Runs after each read of the file and before it is looked at again to
  // see whether it changed meanwhile (a test rewrites the file here).
  std::function<void()> afterEachRead;
};

// Reads the plain file of that name (a bare name in the current directory).
// A file whose size, time of change or identity differs after the read from
// before it is read once more; if it changes again, it is refused.
CatalogueFileRead ReadCatalogueFile(const std::string& name,
                                    const CatalogueReadOptions& options = {});

// The same for bytes in memory, shownName standing for the file in the
// messages (an answer of a server, a fuzzer's input).
CatalogueFileRead ReadCatalogueText(std::string_view bytes, std::string_view shownName,
                                    const CatalogueReadOptions& options = {});

// A file of at most this many bytes is read as OMM: some 40 times the size
// of CelesTrak's whole GEO group as XML.
inline constexpr std::size_t kMaxOmmFileBytes = 64u << 20;

}  // namespace skarvel
