// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/update.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_update.h"
#include "fetch/gp_service.h"
#include "platform/plain_file.h"
#include "values/quoted.h"
#include "windows/layouts/main.h"
#include "windows/main/catalogue.h"
#include "windows/main/state.h"
#include "windows/shared/catalogue.h"

namespace skarvel::kivtle {

namespace {

constexpr std::string_view kWhat = "UPDATE ELEMENT SETS: ";
// The poll's interval while the fetch runs, the layout's: the progress
// moves five times a second.
constexpr int kPollMs = kControls[UPDPOLL.index].interval;

std::string QuotedFile(const std::string& name) { return Quoted(name, 200); }

// "123 kB", "1.2 MB".
std::string BytesText(std::uint64_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  if (bytes < 1'000'000) return std::to_string((bytes + 500) / 1000) + " kB";
  const std::uint64_t tenths = (bytes + 50'000) / 100'000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

void ShowProgress(WindowSet& ws, const std::string& text) {
  ws.setText(UPDSTATUS, text);
  for (ControlRef c : {UPDSTATUS, UPDCANCEL}) {
    ws.setVisible(c, true);
    ws.bringToFront(c);
  }
}

// Ends a run: its fetch let go of, the poll stopped, the progress hidden.
void EndRun(WindowSet& ws, UpdateRun& run) {
  run = UpdateRun{};
  ws.setInterval(UPDPOLL, 0);
  for (ControlRef c : {UPDSTATUS, UPDCANCEL}) ws.setVisible(c, false);
  ws.setText(UPDSTATUS, "");
}

// The line ends the file uses, for writing it back with the same: those of
// its first line, CR LF when it has none.
std::string LineEndOf(const std::string& name) {
  auto opened = PlainFile::Open(name);
  if (!std::holds_alternative<PlainFile>(opened)) return "\r\n";
  std::string head;
  if (!std::holds_alternative<std::size_t>(std::get<PlainFile>(opened).readSome(head)))
    return "\r\n";
  const std::size_t at = head.find_first_of("\r\n");
  if (at == std::string::npos) return "\r\n";
  if (head[at] == '\n') return "\n";
  return at + 1 < head.size() && head[at + 1] == '\n' ? "\r\n" : "\r";
}

// Whether a record read now is the entry the catalogue holds.
bool SameRecord(const CatalogueEntry& held, const CatalogueFileEntry& read) {
  if (held.name != read.name || held.line1 != read.line1 || held.line2 != read.line2 ||
      held.noLines != read.noLines || held.set.has_value() != read.set.has_value())
    return false;
  if (!held.set) return true;
  ElementSet a = *held.set, b = *read.set;
  a.warnings.clear();
  b.warnings.clear();
  return a == b;
}

// Why the file on the disk is no longer the one the catalogue was read
// from, or empty when it is.
std::string ChangedSinceRead(const Catalogue& catalogue) {
  CatalogueReadOptions options;
  options.maxRecords = static_cast<std::size_t>(kCatalogueSize);
  const CatalogueFileRead now = ReadCatalogueFile(catalogue.file, options);
  if (!now.accepted()) return now.reason.empty() ? std::string("it cannot be read") : now.reason;
  if (now.entries.size() != catalogue.count || now.held != catalogue.held)
    return "it holds " + std::to_string(now.held) + " element sets now, and " +
           std::to_string(catalogue.held) + " when it was read";
  for (std::size_t i = 0; i < catalogue.count; ++i)
    if (!SameRecord(catalogue.satlist[i], now.entries[i]))
      return "its record " + std::to_string(i + 1) + " is not the one read";
  return {};
}

// Where the fetched sets came from: the answer to each query, asked now or
// kept from an earlier ask, and how old that answer is.
std::string SourcesText(const GpResult& result, const std::string& service) {
  std::string out;
  for (const GpAnswer& a : result.answers) {
    out += out.empty() ? "the answer of " : " and the answer of ";
    out += service + " to " + a.query;
    if (a.fromCache) {
      out += " of " + GpAgeText(a.ageSeconds) + " ago, kept in " + a.cacheFile +
             " (the same query is not asked again within 2 hours)";
    } else {
      out += ", asked now";
      if (!a.cacheProblem.empty()) out += " (it could not be kept: " + a.cacheProblem + ")";
    }
  }
  return out;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// The update's end, once its fetch is done: the file renewed and read
// again, or why nothing is changed.
void Finish(WindowSet& ws) {
  UpdateRun& run = Vars(ws).update;
  const GpResult result = run.fetch->wait();
  const std::string file = run.file;
  const int reads = run.reads;
  const std::string service = run.service;
  EndRun(ws, run);

  if (result.failure) {
    ws.message(std::string(kWhat) + result.failure->message);
    return;
  }
  const Catalogue& catalogue = CatalogueOf(ws);
  const std::string quoted = QuotedFile(file);
  if (catalogue.reads != reads) {
    ws.message(std::string(kWhat) +
               "another element-set file was read while the update ran; no file is changed. "
               "Choose UPDATE ELEMENT SETS again to update the one read now.");
    return;
  }
  if (const std::string changed = ChangedSinceRead(catalogue); !changed.empty()) {
    ws.message(std::string(kWhat) + quoted + " has changed since it was read (" + changed +
               "); no file is changed. Open it again with FILE OPEN, then update it.");
    return;
  }

  std::vector<CatalogueFileEntry> present;
  present.reserve(catalogue.count);
  for (std::size_t i = 0; i < catalogue.count; ++i)
    present.push_back(FileEntryOf(catalogue.satlist[i]));
  const CatalogueUpdate update = UpdateEntries(present, result.entries());
  const std::string sources = SourcesText(result, service);
  std::string rest;
  if (!update.notFound.empty()) rest += "; not found: " + Joined(update.notFound);
  if (!update.unreadable.empty())
    rest += "; kept as they are, since their lines cannot be read: " + Joined(update.unreadable);

  // What was done, as asked, is information; what went wrong, a message.
  if (update.updated == 0) {
    ws.inform(std::string(kWhat) + "none of the " + std::to_string(present.size()) +
              " element sets of " + quoted + " has a newer one in " + sources + ": " +
              std::to_string(update.alreadyNewest) + " are the newest there are" + rest +
              "; the file is not changed.");
    return;
  }
  const auto text = CatalogueFileText(update.entries, catalogue.form, LineEndOf(file));
  if (const auto* why = std::get_if<std::string>(&text)) {
    ws.message(std::string(kWhat) + quoted + " cannot be written back: " + *why +
               "; no file is changed.");
    return;
  }
  const CatalogueText& written = std::get<CatalogueText>(text);
  if (const std::string failure = WriteKeepingBackup(file, written.text); !failure.empty()) {
    ws.message(std::string(kWhat) + failure + "; no file is changed.");
    return;
  }

  // Read again as FILE OPEN reads it.
  ws.setText(Text3, file);
  readtle(ws);
  ComputeForSelection(ws);

  std::string said = std::string(kWhat) + std::to_string(update.updated) + " of the " +
                     std::to_string(present.size()) + " element sets of " + quoted +
                     " are updated from " + sources;
  if (update.alreadyNewest > 0)
    said += "; " + std::to_string(update.alreadyNewest) +
            (update.alreadyNewest == 1 ? " was" : " were") + " the newest already";
  said += rest;
  if (written.form != catalogue.form) {
    const std::optional<OmmForm> omm = OmmFormOf(written.form);
    said += "; it is written as " + std::string(omm ? OmmFormName(*omm) : "three-line records") +
            ", a form that holds all its numbers";
  }
  said += "; the previous file is kept as " + QuotedFile(BackupName(file)) + ".";
  ws.inform(said);
}

}  // namespace

void UPDATE_Click(WindowSet& ws) {
  UpdateRun& run = Vars(ws).update;
  if (run.fetch) {
    ws.message(std::string(kWhat) + "an update is running already; wait for it, or CANCEL it.");
    return;
  }
  const Catalogue& catalogue = CatalogueOf(ws);
  if (catalogue.count == 0 || catalogue.file.empty()) {
    ws.message(std::string(kWhat) +
               "no element-set file is read, so there is nothing to update; open one with FILE "
               "OPEN first.");
    return;
  }
  const std::string quoted = QuotedFile(catalogue.file);
  // Written back, a file must keep every record it holds.
  if (catalogue.held > catalogue.count) {
    ws.message(std::string(kWhat) + quoted + " holds " + std::to_string(catalogue.held) +
               " element sets, more than the " + std::to_string(catalogue.count) +
               " the catalogue reads; written back, it would lose the rest, so it is not "
               "updated.");
    return;
  }
  if (catalogue.lastRecordCut) {
    ws.message(std::string(kWhat) + "the last record of " + quoted +
               " is cut short; written back, it would be lost, so the file is not updated. "
               "Complete or remove that record, and open the file again.");
    return;
  }
  // The settings are read at each update, never at the start.
  GpSettings settings = GpSettingsFromEnvironment();
  run.service = settings.serviceUrl;
  run.file = catalogue.file;
  run.reads = catalogue.reads;
  run.fetch = std::make_shared<GpFetch>(std::move(settings), ws.utcNowS());
  ws.setInterval(UPDPOLL, kPollMs);
  UPDPOLL_Timer(ws);
}

void UPDCANCEL_Click(WindowSet& ws) {
  UpdateRun& run = Vars(ws).update;
  if (!run.fetch) return;
  run.fetch->cancel();
  run.cancelling = true;
  UPDPOLL_Timer(ws);
}

void UPDPOLL_Timer(WindowSet& ws) {
  UpdateRun& run = Vars(ws).update;
  if (!run.fetch) {
    ws.setInterval(UPDPOLL, 0);
    return;
  }
  if (run.fetch->done()) return Finish(ws);
  const GpProgress p = run.fetch->progress();
  std::string text = "UPDATE ELEMENT SETS of " + QuotedFile(run.file) + "\r\n";
  text += run.cancelling ? "cancelling" : "asking " + run.service;
  if (p.queries > 1)
    text += " (query " + std::to_string(p.query + 1) + " of " + std::to_string(p.queries) + ")";
  text += ": " + BytesText(p.bytes.receivedBytes);
  if (p.bytes.totalBytes) text += " of " + BytesText(*p.bytes.totalBytes);
  text += " received\r\nCANCEL stops it; no file changes until the answer is in whole.";
  ShowProgress(ws, text);
}

void FinishUpdate(WindowSet& ws) {
  if (Vars(ws).update.fetch) Finish(ws);
}

}  // namespace skarvel::kivtle
