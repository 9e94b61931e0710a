// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <variant>

#include "catalogue/element_lines.h"
#include "catalogue/health.h"
#include "catalogue/line_notes.h"
#include "catalogue/line_reader.h"
#include "platform/plain_file.h"
#include "values/quoted.h"

namespace skarvel {

namespace {

// A record is a name line, line 1 and line 2; a full catalogue of them is
// maxRecords * 3 lines. One line more is read to know whether the file goes
// on; the rest are only counted.
constexpr std::size_t kLinesPerRecord = 3;

// Element lines are 69 characters and name lines 24. A longer line is kept
// up to this length, so that a file of huge lines cannot exhaust memory; the
// element columns all lie well inside it.
constexpr std::size_t kKeptLineLength = 65536;

// The first lines looked at for the form: an OMM text shows it within them.
constexpr std::size_t kHeadBytes = 16384;

std::string QuotedName(std::string_view name) { return Quoted(name, 200); }

// A refusal: the notes on the lines, then the message that says why.
struct Refusal {
  std::string_view quoted;
  std::string why;
};

CatalogueFileRead Refused(CatalogueRefusal refusal, std::vector<std::string> notes, Refusal r) {
  CatalogueFileRead out;
  out.refusal = refusal;
  out.messages = std::move(notes);
  out.messages.push_back("The element-set file " + std::string(r.quoted) +
                         " is not read: " + r.why + "; the catalogue stays as it was.");
  out.reason = std::move(r.why);
  return out;
}

std::string CutLinesNote(std::string_view quoted, const std::vector<std::size_t>& cut) {
  const std::string keep = std::to_string(kKeptLineLength);
  if (cut.size() == 1)
    return "The element-set file " + std::string(quoted) + ": line " + std::to_string(cut.front()) +
           " is longer than " + keep + " characters; only its first " + keep + " are kept.";
  return "The element-set file " + std::string(quoted) + ": " + std::to_string(cut.size()) +
         " lines, the first of them line " + std::to_string(cut.front()) + ", are longer than " +
         keep + " characters; only the first " + keep + " characters of each are kept.";
}

std::string CountNote(std::string_view quoted, std::size_t held, std::size_t kept) {
  return "The element-set file " + std::string(quoted) + ": the file holds " +
         std::to_string(held) + " element sets; the first " + std::to_string(kept) + " are read.";
}

bool Blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Text in two bytes a character: a byte-order mark, or (for the Latin
// letters and digits of a name or an element line) every other byte NUL and
// the bytes between them not.
bool IsUtf16(std::string_view first) {
  if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) return true;
  const std::size_t n = std::min<std::size_t>(first.size(), 256) & ~std::size_t{1};
  if (n < 4) return false;
  std::size_t evenNul = 0, oddNul = 0;
  for (std::size_t i = 0; i < n; ++i) (i % 2 == 0 ? evenNul : oddNul) += first[i] == '\0';
  const std::size_t half = n / 2;
  return (oddNul * 10 >= half * 9 && evenNul * 10 <= half) ||
         (evenNul * 10 >= half * 9 && oddNul * 10 <= half);
}

// Whether a line has the columns of element line n (1 or 2), its checksum
// aside: the line number and a blank, a catalogue number in columns 3-7
// (digits, blanks, or a letter and digits), and blanks in the columns that
// part its fields, as far as the line goes. A line cut short keeps its form.
bool HasElementColumns(std::string_view line, int n) {
  if (line.size() < 8 || line[0] != '0' + n || line[1] != ' ') return false;
  for (std::size_t i = 2; i < 7; ++i) {
    const char c = line[i];
    const bool ok = (c >= '0' && c <= '9') || c == ' ' || (i == 2 && c >= 'A' && c <= 'Z');
    if (!ok) return false;
  }
  static constexpr std::size_t kBlanks1[] = {9, 18, 33, 44, 53, 62, 64};
  static constexpr std::size_t kBlanks2[] = {8, 17, 26, 34, 43, 52};
  const auto check = [&](const auto& columns) {
    for (std::size_t column : columns)
      if (column <= line.size() && line[column - 1] != ' ') return false;
    return true;
  };
  return n == 1 ? check(kBlanks1) : check(kBlanks2);
}

// A way to group the lines into records: records of perRecord lines, the
// first starting after `offset` lines.
struct Grouping {
  std::size_t perRecord;
  std::size_t offset;
};

// How many lines records of this grouping explain: the lines of every
// record whose last two lines have the columns of line 1 and line 2.
std::size_t Explained(const std::vector<std::string>& lines, Grouping g) {
  std::size_t count = 0;
  for (std::size_t first = g.offset; first + g.perRecord <= lines.size(); first += g.perRecord)
    if (HasElementColumns(lines[first + g.perRecord - 2], 1) &&
        HasElementColumns(lines[first + g.perRecord - 1], 2))
      count += g.perRecord;
  return count;
}

// The grouping that explains the most lines; on a tie the earlier of:
// three-line records from line 1, two-line ones from line 1, then the
// groupings that start one or two lines in.
Grouping ChooseGrouping(const std::vector<std::string>& lines) {
  constexpr Grouping kOrder[] = {{3, 0}, {2, 0}, {3, 1}, {2, 1}, {3, 2}};
  Grouping best = kOrder[0];
  std::size_t most = Explained(lines, best);
  for (const Grouping& g : kOrder) {
    const std::size_t n = Explained(lines, g);
    if (n > most) {
      most = n;
      best = g;
    }
  }
  return best;
}

// "its records start at line 2: line 1 ("GEO group") stands before them and
// is no name line of a record; remove it and open the file again".
std::string ExtraLinesWhy(const std::vector<std::string>& lines, Grouping g) {
  const bool one = g.offset == 1;
  const std::string what = g.perRecord == 3 ? "records" : "element sets";
  return "its " + what + " start at line " + std::to_string(g.offset + 1) + ": " +
         (one ? "line 1 (" + Quoted(lines[0]) + ") stands"
              : "lines 1 to " + std::to_string(g.offset) + " (the first " + Quoted(lines[0]) +
                    ") stand") +
         " before them and " + (one ? "is" : "are") + " no " +
         (g.perRecord == 3 ? "name line of a record" : "element line") + "; remove " +
         (one ? "it" : "them") + " and open the file again";
}

// The name an entry of a two-line file takes: its catalogue number as the
// file writes it, or in full for the letter form ("A0056" is 100056).
std::string TwoLineEntryName(std::string_view line1, const std::optional<ElementSet>& set) {
  std::string name = TwoLineName(line1);
  if (set && !name.empty() && name[0] >= 'A' && name[0] <= 'Z')
    name = std::to_string(set->catalogueNumber);
  return name;
}

CatalogueFileRead FromLines(TextLines file, std::string_view quoted,
                            const CatalogueReadOptions& options,
                            const std::function<std::size_t()>& countAllLines) {
  const std::size_t maxRecords = options.maxRecords;
  const std::size_t maxLines = maxRecords * kLinesPerRecord;
  if (!file.lines.empty() && IsUtf16(file.lines[0]))
    return Refused(CatalogueRefusal::Utf16, {},
                   Refusal{quoted,
                           "it is written in UTF-16 (two bytes a character), and element sets "
                           "are plain text: save it as ASCII or UTF-8 and open it again"});

  const Grouping grouping = ChooseGrouping(file.lines);
  if (grouping.offset > 0)
    return Refused(CatalogueRefusal::FirstLinesNotNames, {},
                   Refusal{quoted, ExtraLinesWhy(file.lines, grouping)});
  const bool twoLine = grouping.perRecord == 2;
  const std::size_t perRecord = grouping.perRecord;

  // Records are found by counting lines; an incomplete last record (a name
  // line alone, or a name line and line 1) is dropped, with a note.
  const std::size_t records = std::min(file.lines.size() / perRecord, maxRecords);
  // The notes on the lines, before the kept lines move into the entries;
  // lines past the last record kept are no concern of theirs.
  const std::size_t linesRead = file.lines.size();
  if (records == maxRecords) file.lines.resize(records * perRecord);
  std::vector<std::string> notes = LineNotes(file, perRecord, quoted);
  const bool lastCut =
      records < maxRecords && file.lines.size() % perRecord != 0 &&
      !std::all_of(file.lines.end() - static_cast<std::ptrdiff_t>(file.lines.size() % perRecord),
                   file.lines.end(), Blank);

  CatalogueFileRead out;
  out.form = twoLine ? CatalogueForm::TwoLine : CatalogueForm::ThreeLine;
  out.entries.resize(records);
  bool anyElementSet = false;
  for (std::size_t i = 0; i < records; ++i) {
    CatalogueFileEntry& entry = out.entries[i];
    const std::size_t first = perRecord * i;
    entry.line1 = std::move(file.lines[first + perRecord - 2]);
    entry.line2 = std::move(file.lines[first + perRecord - 1]);
    ElementSetParse parse = ParseElementSet(entry.line1, entry.line2);
    if (auto* set = std::get_if<ElementSet>(&parse)) {
      entry.problems = std::move(set->warnings);
      entry.set = std::move(*set);
    } else {
      entry.problems = ElementSetProblems(parse, entry.line1, entry.line2);
    }
    entry.name = twoLine ? TwoLineEntryName(entry.line1, entry.set) : std::move(file.lines[first]);
    // A record whose lines read as an element set, or one of whose lines is
    // an element line with a checksum that agrees: a set with a fault in
    // one field is still the user's, while a web page or a picture that
    // happens to hold a line beginning with "1" is not.
    anyElementSet = anyElementSet || entry.set || IsCheckedElementLine(entry.line1, 1) ||
                    IsCheckedElementLine(entry.line2, 2);
  }

  if (records > 0 && !anyElementSet) {
    // Element lines that stop before their fields do: a download cut short.
    for (std::size_t i = 0; i < records; ++i) {
      const CatalogueFileEntry& e = out.entries[i];
      if (!HasElementColumns(e.line1, 1) || !HasElementColumns(e.line2, 2)) continue;
      const bool firstShort = e.line1.size() < 69;
      if (!firstShort && e.line2.size() >= 69) continue;
      const std::size_t line = perRecord * i + (firstShort ? perRecord - 1 : perRecord);
      const std::size_t length = firstShort ? e.line1.size() : e.line2.size();
      return Refused(
          CatalogueRefusal::LinesCutShort, std::move(notes),
          Refusal{quoted, "its element lines are cut short: line " + std::to_string(line) +
                              " ends at column " + std::to_string(length) +
                              ", and an element line has 69 columns"});
    }
    return Refused(CatalogueRefusal::NoElementSet, std::move(notes),
                   Refusal{quoted,
                           "none of its records is an element set (a name line, then a line "
                           "starting with 1 and a line starting with 2)"});
  }
  if (records == 0 && !std::all_of(file.lines.begin(), file.lines.end(), Blank))
    return Refused(CatalogueRefusal::NoCompleteRecord, std::move(notes),
                   Refusal{quoted,
                           "it holds no complete element set (a name line, then a line starting "
                           "with 1 and a line starting with 2)"});

  out.messages = std::move(notes);
  out.lastRecordCut = lastCut;
  if (records == 0)
    out.messages.push_back("The element-set file " + std::string(quoted) +
                           " holds no complete element set; the catalogue is now empty.");
  std::vector<std::size_t> cut;
  for (std::size_t line : file.cut)
    if (line <= records * perRecord) cut.push_back(line);
  if (!cut.empty()) out.messages.push_back(CutLinesNote(quoted, cut));

  // The limit: a file that may hold more records than are kept has the rest
  // counted, never kept.
  out.held = records;
  if (records == maxRecords && records > 0) {
    const std::size_t lines = linesRead <= maxLines ? linesRead : countAllLines();
    const std::size_t held = lines / perRecord;
    out.held = std::max(held, records);
    if (held > records) out.messages.push_back(CountNote(quoted, held, records));
  }
  return out;
}

CatalogueFileRead FromOmm(OmmForm form, std::string_view text, std::string_view quoted,
                          const CatalogueReadOptions& options) {
  const std::string formName(OmmFormName(form));
  OmmDocument doc = ParseOmm(form, text, options.maxRecords);
  if (doc.failure)
    return Refused(CatalogueRefusal::OmmUnreadable, {},
                   Refusal{quoted, "it is " + formName + ", but " + *doc.failure});

  CatalogueFileRead out;
  out.form = form == OmmForm::Csv    ? CatalogueForm::OmmCsv
             : form == OmmForm::Json ? CatalogueForm::OmmJson
             : form == OmmForm::Xml  ? CatalogueForm::OmmXml
                                     : CatalogueForm::OmmKvn;
  out.held = doc.held;
  bool anyElementSet = false;
  out.entries.reserve(doc.records.size());
  for (const OmmFields& fields : doc.records) {
    CatalogueFileEntry entry;
    std::variant<ElementLines, std::string> lines;
    auto parsed = ElementSetFromOmm(fields, &lines);
    if (auto* set = std::get_if<ElementSet>(&parsed)) {
      if (auto* l = std::get_if<ElementLines>(&lines)) {
        entry.line1 = std::move(l->line1);
        entry.line2 = std::move(l->line2);
      } else {
        entry.noLines = std::move(std::get<std::string>(lines));
      }
      entry.set = std::move(*set);
      anyElementSet = true;
    } else {
      entry.problems = std::move(std::get<std::vector<std::string>>(parsed));
    }
    const std::optional<std::string>& name = fields[OmmKey::ObjectName];
    if (name && !name->empty()) {
      entry.name = *name;
    } else if (entry.set) {
      entry.name = std::to_string(entry.set->catalogueNumber);
    } else {
      entry.name = fields[OmmKey::NoradCatId].value_or("");
    }
    out.entries.push_back(std::move(entry));
  }

  std::vector<std::string> notes;
  if (doc.cutRecordLine) {
    out.lastRecordCut = true;
    notes.push_back("The element-set file " + std::string(quoted) +
                    ": its last record, from line " + std::to_string(*doc.cutRecordLine) +
                    ", is cut short and is not read.");
  }
  if (out.held == 0)
    return Refused(CatalogueRefusal::OmmNoElementSet, std::move(notes),
                   Refusal{quoted, "it is " + formName + ", but it holds no record" +
                                       (doc.titlesOnly ? " under its row of column titles" : "")});
  if (!anyElementSet) {
    const CatalogueFileEntry& first = out.entries.front();
    std::string why = "it is " + formName + ", but none of its " + std::to_string(out.held) +
                      (out.held == 1 ? " record is" : " records is") + " an element set";
    if (!first.problems.empty())
      why += " (record 1" +
             (doc.records.front().line ? ", line " + std::to_string(doc.records.front().line)
                                       : std::string()) +
             ": " + first.problems.front() + ")";
    return Refused(CatalogueRefusal::OmmNoElementSet, std::move(notes), Refusal{quoted, why});
  }
  out.messages = std::move(notes);
  if (out.held > out.entries.size())
    out.messages.push_back(CountNote(quoted, out.held, out.entries.size()));
  return out;
}

// The OMM form of a file from its first bytes; nullopt for the line forms
// (and for text in UTF-16, which the line forms refuse).
std::optional<OmmForm> FormOf(std::string_view head) {
  const std::string_view first = head.substr(0, head.find_first_of("\r\n"));
  if (IsUtf16(first)) return std::nullopt;
  return DetectOmmForm(head);
}

// What says whether a file changed: its identity, size and time of change.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long changedNs = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

std::optional<Stamp> StampOf(const std::string& name) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size,
               static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

CatalogueFileRead CannotRead(const std::string& quoted, const std::string& why) {
  CatalogueFileRead out;
  out.refusal = CatalogueRefusal::CannotRead;
  out.reason = why;
  out.messages.push_back("Cannot read the element-set file " + quoted + ": " + why + ".");
  return out;
}

CatalogueFileRead ReadOnce(const std::string& name, const CatalogueReadOptions& options) {
  const std::string quoted = QuotedName(name);
  const std::size_t maxLines = options.maxRecords * kLinesPerRecord;
  // The first bytes say the form: OMM is read whole, the line forms a line
  // at a time, only as far as the catalogue needs.
  std::string head;
  {
    auto opened = PlainFile::Open(name);
    if (auto* failure = std::get_if<FileFailure>(&opened))
      return CannotRead(quoted, FailureReason(*failure));
    auto got = std::get<PlainFile>(opened).readSome(head);
    if (auto* failure = std::get_if<FileFailure>(&got))
      return CannotRead(quoted, FailureReason(*failure));
  }
  if (const std::optional<OmmForm> form = FormOf(std::string_view(head).substr(0, kHeadBytes))) {
    auto whole = ReadPlainFile(name, kMaxOmmFileBytes);
    if (const auto* failure = std::get_if<FileFailure>(&whole))
      return CannotRead(quoted, failure->what == FileFailure::What::TooLarge
                                    ? "it is larger than " +
                                          std::to_string(kMaxOmmFileBytes >> 20) +
                                          " MB, more than an OMM file of a catalogue's "
                                          "satellites needs"
                                    : FailureReason(*failure));
    return FromOmm(*form, std::get<std::string>(whole), quoted, options);
  }
  TextLines file = ReadLinesOf(name, maxLines + 1, kKeptLineLength);
  if (file.failure) return CannotRead(quoted, *file.failure);
  return FromLines(std::move(file), quoted, options,
                   [&]() -> std::size_t { return CountLinesOf(name).value_or(maxLines + 1); });
}

}  // namespace

std::optional<OmmForm> OmmFormOf(CatalogueForm form) {
  switch (form) {
    case CatalogueForm::OmmCsv: return OmmForm::Csv;
    case CatalogueForm::OmmJson: return OmmForm::Json;
    case CatalogueForm::OmmXml: return OmmForm::Xml;
    case CatalogueForm::OmmKvn: return OmmForm::Kvn;
    default: return std::nullopt;
  }
}

CatalogueFileRead ReadCatalogueFile(const std::string& name, const CatalogueReadOptions& options) {
  for (int attempt = 0; attempt < 2; ++attempt) {  // read once more after a change
    const std::optional<Stamp> before = StampOf(name);
    CatalogueFileRead read = ReadOnce(name, options);
    if (options.afterEachRead) options.afterEachRead();
    const std::optional<Stamp> after = StampOf(name);
    // A file that cannot be read is said so at once; one that is the same
    // after the read as before it was read whole.
    if (read.refusal == CatalogueRefusal::CannotRead || (before && after && *before == *after))
      return read;
  }
  return Refused(CatalogueRefusal::ChangedWhileRead, {},
                 Refusal{QuotedName(name),
                         "it changed while it was read, and again while it was read once more "
                         "(its size or time of change after the read differs from before it); "
                         "open it again once it is written"});
}

CatalogueFileRead ReadCatalogueText(std::string_view bytes, std::string_view shownName,
                                    const CatalogueReadOptions& options) {
  const std::string quoted = QuotedName(shownName);
  const std::size_t maxLines = options.maxRecords * kLinesPerRecord;
  if (const std::optional<OmmForm> form = FormOf(bytes.substr(0, kHeadBytes)))
    return FromOmm(*form, bytes, quoted, options);
  return FromLines(SplitLines(bytes, maxLines + 1, kKeptLineLength), quoted, options,
                   [&] { return CountLines(bytes); });
}

}  // namespace skarvel
