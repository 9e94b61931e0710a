// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_update.h"

#include <cerrno>
#include <unordered_map>
#include <utility>

#include "catalogue/line_reader.h"
#include "platform/atomic_file.h"
#include "platform/plain_file.h"
#include "values/quoted.h"

namespace skarvel {

namespace {

std::string Described(const CatalogueFileEntry& e) {
  std::string name = e.name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return e.set ? name + " (" + std::to_string(e.set->catalogueNumber) + ")" : name;
}

}  // namespace

CatalogueUpdate UpdateEntries(const std::vector<CatalogueFileEntry>& present,
                              const std::vector<CatalogueFileEntry>& fetched) {
  // The newest fetched set of each number.
  std::unordered_map<int, const CatalogueFileEntry*> newest;
  for (const CatalogueFileEntry& f : fetched) {
    if (!f.set) continue;
    auto [at, added] = newest.try_emplace(f.set->catalogueNumber, &f);
    if (!added && at->second->set->epoch < f.set->epoch) at->second = &f;
  }
  CatalogueUpdate out;
  out.entries = present;
  for (CatalogueFileEntry& e : out.entries) {
    if (!e.set) {
      out.unreadable.push_back(Described(e));
      continue;
    }
    const auto found = newest.find(e.set->catalogueNumber);
    if (found == newest.end()) {
      out.notFound.push_back(Described(e));
      continue;
    }
    const CatalogueFileEntry& f = *found->second;
    if (!(e.set->epoch < f.set->epoch)) {
      ++out.alreadyNewest;
      continue;
    }
    e.line1 = f.line1;
    e.line2 = f.line2;
    e.set = f.set;
    e.problems = f.problems;
    e.noLines = f.noLines;
    ++out.updated;
  }
  return out;
}

std::variant<CatalogueText, std::string> CatalogueFileText(
    const std::vector<CatalogueFileEntry>& entries, CatalogueForm form, std::string_view lineEnd) {
  const bool lineForm = form == CatalogueForm::ThreeLine || form == CatalogueForm::TwoLine ||
                        form == CatalogueForm::None;
  bool allHaveLines = true;
  for (const CatalogueFileEntry& e : entries)
    allHaveLines = allHaveLines && !e.line1.empty() && !e.line2.empty();
  if (lineForm && allHaveLines) {
    CatalogueText out;
    out.form = form == CatalogueForm::TwoLine ? CatalogueForm::TwoLine : CatalogueForm::ThreeLine;
    for (const CatalogueFileEntry& e : entries) {
      if (out.form == CatalogueForm::ThreeLine) {
        out.text += e.name;
        out.text += lineEnd;
      }
      out.text += e.line1;
      out.text += lineEnd;
      out.text += e.line2;
      out.text += lineEnd;
    }
    return out;
  }
  const OmmForm omm = OmmFormOf(form).value_or(OmmForm::Csv);
  std::vector<OmmOut> records;
  records.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CatalogueFileEntry& e = entries[i];
    if (!e.set)
      return "entry " + std::to_string(i + 1) + " (" + Quoted(e.name) + ") cannot be written as " +
             std::string(OmmFormName(omm)) + ": its record cannot be read" +
             (e.problems.empty() ? std::string() : " (" + e.problems.front() + ")");
    std::string name = e.name;
    while (!name.empty() && name.back() == ' ') name.pop_back();  // a name line's padding
    records.push_back({std::move(name), &*e.set});
  }
  CatalogueText out;
  out.text = WriteOmm(omm, records);
  out.form = omm == OmmForm::Csv    ? CatalogueForm::OmmCsv
             : omm == OmmForm::Json ? CatalogueForm::OmmJson
             : omm == OmmForm::Xml  ? CatalogueForm::OmmXml
                                    : CatalogueForm::OmmKvn;
  return out;
}

std::string BackupName(const std::string& path) { return path + ".bak"; }

std::string WriteKeepingBackup(const std::string& path, std::string_view text) {
  // The previous file, whole (the atomic writer's limit is the reader's).
  auto previous = ReadPlainFile(path, kMaxOmmFileBytes);
  if (const auto* failure = std::get_if<FileFailure>(&previous)) {
    if (!(failure->what == FileFailure::What::CannotOpen && failure->error == ENOENT))
      return "cannot keep a copy of " + path + " as " + BackupName(path) + ": " +
             FailureReason(*failure);
  } else if (std::string error = WriteFileAtomically(
                 BackupName(path), std::get<std::string>(previous), Overwrite::Allow);
             !error.empty()) {
    return error;
  }
  return WriteFileAtomically(path, text, Overwrite::Allow);
}

}  // namespace skarvel
