// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/omm.h"

#include <algorithm>
#include <charconv>  // std::from_chars, std::to_chars
#include <cmath>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>  // the JSON reader (its SAX interface) and writer
#include <pugixml.hpp>        // the XML reader and writer
#include <utility>

#include "catalogue/element_lines.h"
#include "values/csv.h"  // CsvField, RFC 4180
#include "values/quoted.h"

namespace skarvel {

namespace {

constexpr std::array<std::string_view, kOmmKeyCount> kKeyNames = {
    "OBJECT_NAME",     "OBJECT_ID",           "EPOCH",
    "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE",  "ARG_OF_PERICENTER",   "MEAN_ANOMALY",
    "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO",  "REV_AT_EPOCH",        "BSTAR",
    "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",    "EPOCH_MICROSECONDS"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::string_view WithoutBom(std::string_view s) {
  if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
  return s;
}

// ---------------------------------------------------------------------------
// Values.

// A decimal number as the sources write it: "1.0027159", ".0037296",
// "-.3E-5", "+12.5", "0". No blank inside, no "nan" or "inf".
std::optional<double> ReadNumber(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!IsDigit(c) && c != '.' && c != '-' && c != 'e' && c != 'E' && c != '+')
      return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A whole number of at most `digits` digits, no sign.
std::optional<long long> ReadCount(std::string_view s, std::size_t digits) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.size() > digits) return std::nullopt;
  for (char c : s)
    if (!IsDigit(c)) return std::nullopt;
  long long v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

bool LeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Reads exactly n digits at s[at...]; nullopt when they are not digits.
std::optional<int> Digits(std::string_view s, std::size_t at, std::size_t n) {
  if (at + n > s.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!IsDigit(s[i])) return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// The decimal digits of numerator / denominator (numerator < denominator),
// by long division, without the leading "0.": 25 significant digits, which
// name the quotient to far below a double's resolution, or all of them
// where they end sooner.
std::string QuotientDigits(std::uint64_t numerator, std::uint64_t denominator) {
  std::string digits;
  std::uint64_t r = numerator;
  int significant = 0;
  while (r != 0 && significant < 25) {
    r *= 10;  // r < denominator <= 8.64e15, so r * 10 fits in 64 bits
    const auto digit = static_cast<char>('0' + r / denominator);
    if (digit != '0' || significant > 0) ++significant;
    digits += digit;
    r %= denominator;
  }
  return digits.empty() ? "0" : digits;
}

double ReadFixed(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  return v;
}

// The designator of line 1, columns 10-17, from OBJECT_ID "1988-091B":
// the year's last two digits, the launch number and the piece, "88091B".
std::string DesignatorOf(std::string_view objectId) {
  objectId = Trim(objectId);
  if (objectId == "UNKNOWN") return {};
  const bool united = objectId.size() >= 9 && objectId.size() <= 11 && objectId[4] == '-' &&
                      Digits(objectId, 0, 4) && Digits(objectId, 5, 3) &&
                      std::all_of(objectId.begin() + 8, objectId.end(),
                                  [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!united) return std::string(objectId);
  return std::string(objectId.substr(2, 2)) + std::string(objectId.substr(5));
}

// OBJECT_ID from the designator of line 1: "88091B" is 1988-091B (57 to 99
// are 19xx, as the two-line years).
std::string ObjectIdOf(std::string_view designator) {
  if (designator.size() >= 6 && designator.size() <= 8 && Digits(designator, 0, 5)) {
    const int yy = *Digits(designator, 0, 2);
    return std::to_string(yy >= 57 ? 1900 + yy : 2000 + yy) + "-" +
           std::string(designator.substr(2, 3)) + std::string(designator.substr(5));
  }
  return designator.empty() ? "UNKNOWN" : std::string(designator);
}

// ---------------------------------------------------------------------------
// CSV (RFC 4180): fields between commas, a field in double quotes may hold
// commas, line ends and doubled double quotes. Any of CR LF, LF or CR ends a
// row.

struct CsvRow {
  // The fields: views of the text, or of `owned` for a field in quotes.
  std::vector<std::string_view> fields;
  std::deque<std::string> owned;
  std::size_t line = 0;  // the row's first line
  bool ended = false;    // a line end closed it (the last row of a cut text has none)
  bool openQuote = false;
};

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  // The next row into row, or false at the end of the text.
  bool next(CsvRow& row) {
    if (at_ >= text_.size()) return false;
    row.fields.clear();
    row.owned.clear();
    row.line = line_;
    row.ended = row.openQuote = false;
    for (;;) {
      // A field without quotes is the run up to its end, taken as it stands.
      const std::size_t start = at_;
      while (at_ < text_.size() && !Special(text_[at_])) ++at_;
      if (at_ < text_.size() && text_[at_] == '"') {
        at_ = start;
        quotedField(row);
      } else {
        row.fields.push_back(text_.substr(start, at_ - start));
      }
      if (row.openQuote || at_ >= text_.size()) return true;
      const char c = text_[at_++];
      if (c == ',') continue;
      if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      ++line_;
      row.ended = true;
      return true;
    }
  }

 private:
  static bool Special(char c) { return c == ',' || c == '\r' || c == '\n' || c == '"'; }

  // A field with a part in double quotes: its text without them, each
  // doubled double quote one; it ends at a comma or line end outside them.
  void quotedField(CsvRow& row) {
    std::string& field = row.owned.emplace_back();
    bool quoted = false;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (quoted) {
        ++at_;
        if (c == '"') {
          if (at_ < text_.size() && text_[at_] == '"') {
            field += '"';
            ++at_;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n' || (c == '\r' && (at_ >= text_.size() || text_[at_] != '\n'))) ++line_;
          field += c;
        }
      } else if (c == '"') {
        quoted = true;
        ++at_;
      } else if (c == ',' || c == '\r' || c == '\n') {
        break;
      } else {
        field += c;
        ++at_;
      }
    }
    row.openQuote = quoted;
    row.fields.push_back(field);
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

bool BlankRow(const CsvRow& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](std::string_view f) { return Trim(f).empty(); });
}

OmmDocument ParseCsv(std::string_view text, std::size_t maxRecords) {
  OmmDocument doc;
  text = WithoutBom(text);
  CsvReader reader(text);
  CsvRow titles;
  bool any = false;
  while ((any = reader.next(titles)) && BlankRow(titles)) {
  }
  if (!any) {
    doc.titlesOnly = true;
    return doc;
  }
  std::vector<std::optional<OmmKey>> columns;
  for (std::string_view t : titles.fields) {
    std::optional<OmmKey> key = OmmKeyOf(Trim(t));
    // The first column of a name appearing twice wins.
    if (key && std::find(columns.begin(), columns.end(), key) != columns.end()) key.reset();
    columns.push_back(key);
  }
  // A row a line, near enough, for the room the records take.
  doc.records.reserve(std::min<std::size_t>(
      maxRecords, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1));
  std::size_t rows = 0;
  CsvRow row;
  while (reader.next(row)) {
    if (BlankRow(row)) continue;
    const bool cut = !row.ended && (row.openQuote || row.fields.size() < columns.size());
    if (cut) {
      doc.cutRecordLine = row.line;
      break;
    }
    ++rows;
    if (doc.records.size() >= maxRecords) continue;
    OmmFields& f = doc.records.emplace_back();
    f.line = row.line;
    for (std::size_t i = 0; i < row.fields.size() && i < columns.size(); ++i)
      if (columns[i]) f[*columns[i]] = std::string(row.fields[i]);
  }
  doc.held = rows;
  doc.titlesOnly = rows == 0 && !doc.cutRecordLine;
  return doc;
}

// ---------------------------------------------------------------------------
// JSON, read as events (nlohmann's SAX interface): no document tree is built.

class JsonRecords final : public nlohmann::json::json_sax_t {
 public:
  explicit JsonRecords(std::size_t maxRecords) : max_(maxRecords) {}

  bool null() override { return scalar(std::nullopt); }
  bool boolean(bool v) override { return scalar(std::string(v ? "true" : "false")); }
  bool number_integer(number_integer_t v) override { return scalar(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(std::to_string(v)); }
  // The number's own text, so that it is read as written.
  bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
  bool string(string_t& v) override { return scalar(std::move(v)); }
  // (An integer's text is made only for a key that is read.)
  bool binary(binary_t&) override { return scalar(std::nullopt); }

  bool start_object(std::size_t) override {
    ++depth_;
    // A record: an object in the top array, or the top object itself.
    if ((depth_ == 2 && topArray_) || (depth_ == 1 && !topArray_)) {
      inRecord_ = true;
      ++doc.held;
      current_ = OmmFields{};
    }
    return true;
  }
  bool key(string_t& k) override {
    key_ = depth_ == recordDepth() ? OmmKeyOf(k) : std::nullopt;
    return true;
  }
  bool end_object() override {
    if (inRecord_ && depth_ == recordDepth()) {
      inRecord_ = false;
      if (doc.records.size() < max_) doc.records.push_back(std::move(current_));
    }
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    if (depth_ == 1) topArray_ = true;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::json::exception&) override {
    errorAt_ = position;
    return false;
  }

  OmmDocument doc;
  std::optional<std::size_t> errorAt_;
  std::size_t nonObjects = 0;  // top-array items that are no objects

 private:
  int recordDepth() const { return topArray_ ? 2 : 1; }
  bool scalar(std::optional<std::string> v) {
    if (inRecord_ && depth_ == recordDepth()) {
      if (key_) current_[*key_] = std::move(v);
    } else if (depth_ == 1 && topArray_) {
      ++nonObjects;
    }
    key_.reset();
    return true;
  }

  std::size_t max_;
  int depth_ = 0;
  bool topArray_ = false;
  bool inRecord_ = false;
  std::optional<OmmKey> key_;
  OmmFields current_;
};

OmmDocument ParseJson(std::string_view text, std::size_t maxRecords) {
  text = WithoutBom(text);
  JsonRecords sax(maxRecords);
  // CelesTrak's records take some 400 bytes each.
  sax.doc.records.reserve(std::min<std::size_t>(maxRecords, text.size() / 300 + 1));
  nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
  if (sax.errorAt_) {
    OmmDocument doc;
    // nlohmann counts the bytes it has taken: past the last one, the text
    // ended before the document did.
    const std::size_t at = *sax.errorAt_;
    doc.failure = at >= Trim(text).size()
                      ? "its JSON text ends early, at byte " + std::to_string(text.size()) +
                            ", before its records are closed"
                      : "its JSON text cannot be read at byte " + std::to_string(at);
    return doc;
  }
  if (sax.nonObjects > 0 && sax.doc.held == 0) {
    OmmDocument doc;
    doc.failure = "its JSON array holds no objects, and an OMM record is an object";
    return doc;
  }
  return std::move(sax.doc);
}

// ---------------------------------------------------------------------------
// XML: an `ndm` holding `omm` messages, or one `omm` alone (CCSDS 502.0-B-3,
// 8.12). A message's values are the texts of its elements with no element
// inside them, found by name wherever they stand in it.

std::string_view LocalName(const char* name) {
  std::string_view n = name;
  const std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

void CollectLeaves(const pugi::xml_node& node, OmmFields& f) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (child.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      CollectLeaves(child, f);
    } else if (const std::optional<OmmKey> key = OmmKeyOf(LocalName(child.name()))) {
      if (!f[*key]) f[*key] = std::string(child.child_value());
    }
  }
}

std::size_t LineAt(std::string_view text, std::ptrdiff_t offset) {
  const std::size_t end =
      std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  return 1 + static_cast<std::size_t>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

OmmDocument ParseXml(std::string_view text, std::size_t maxRecords) {
  OmmDocument doc;
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed =
      xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    // A fault in the last tag, or an element left open at the end: the
    // text stops before the document does.
    const std::size_t at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
    const std::size_t lastTag = Trim(text).rfind('<');
    const bool atEnd = parsed.status == pugi::status_end_element_mismatch ||
                       (lastTag != std::string_view::npos && at >= lastTag);
    doc.failure = atEnd ? "its XML ends early, at byte " + std::to_string(text.size()) +
                              ", before its elements are closed"
                        : "its XML cannot be read at line " +
                              std::to_string(LineAt(text, parsed.offset)) + ": " +
                              parsed.description();
    return doc;
  }
  const pugi::xml_node root = xml.document_element();
  std::vector<pugi::xml_node> messages;
  if (LocalName(root.name()) == "omm") {
    messages.push_back(root);
  } else if (LocalName(root.name()) == "ndm") {
    for (pugi::xml_node m = root.first_child(); m; m = m.next_sibling())
      if (m.type() == pugi::node_element && LocalName(m.name()) == "omm") messages.push_back(m);
  } else {
    doc.failure = "its XML is no OMM: its root element is <" + std::string(root.name()) +
                  ">, not <ndm> or <omm>";
    return doc;
  }
  doc.held = messages.size();
  // Lines counted on from one message to the next, the text once over.
  std::size_t counted = 0, line = 1;
  for (const pugi::xml_node& m : messages) {
    if (doc.records.size() >= maxRecords) break;
    OmmFields f;
    const std::size_t at = std::min(
        text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(m.offset_debug(), 0)));
    if (at > counted) {
      line += static_cast<std::size_t>(
          std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                     text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
      counted = at;
    }
    f.line = line;
    CollectLeaves(m, f);
    doc.records.push_back(std::move(f));
  }
  return doc;
}

// ---------------------------------------------------------------------------
// KVN (CCSDS 502.0-B-3, section 7): a line "KEYWORD = value", a unit in
// square brackets after the value allowed, COMMENT lines and blank lines;
// each message starts with CCSDS_OMM_VERS.

OmmDocument ParseKvn(std::string_view text, std::size_t maxRecords) {
  OmmDocument doc;
  text = WithoutBom(text);
  std::optional<OmmFields> current;
  std::size_t line = 0;
  std::optional<OmmFields> first;  // the first message, as the others are to be
  auto finish = [&] {
    if (!current) return;
    if (!first) first = *current;
    ++doc.held;
    if (doc.records.size() < maxRecords) doc.records.push_back(std::move(*current));
    current.reset();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(at, end - at);
    ++line;
    at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    const std::string_view l = Trim(raw);
    if (l.empty() || l.starts_with("COMMENT")) continue;
    const std::size_t eq = l.find('=');
    const std::string_view keyword = Trim(l.substr(0, eq));
    if (keyword == "CCSDS_OMM_VERS") {
      finish();
      current = OmmFields{};
      current->line = line;
      continue;
    }
    if (!current || eq == std::string_view::npos) continue;
    std::string_view value = Trim(l.substr(eq + 1));
    if (value.ends_with(']')) {
      const std::size_t open = value.rfind('[');
      if (open != std::string_view::npos) value = Trim(value.substr(0, open));
    }
    if (const std::optional<OmmKey> key = OmmKeyOf(keyword))
      if (!(*current)[*key]) (*current)[*key] = std::string(value);
  }
  // A text that stops before the line end of its last line may have cut
  // that line's value short, and a last message that lacks a keyword the
  // first one has was cut at a line end: neither is taken.
  if (current) {
    const bool openLine = !text.empty() && text.back() != '\n' && text.back() != '\r';
    bool lacking = false;
    if (first)
      for (std::size_t k = 0; k < kOmmKeyCount; ++k)
        lacking = lacking || ((*first).values[k] && !current->values[k]);
    if (openLine || lacking) {
      doc.cutRecordLine = current->line;
      current.reset();
    }
  }
  finish();
  return doc;
}

// ---------------------------------------------------------------------------
// Writing.

// The shortest text that reads back as the same double.
std::string Shortest(double v) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : "0";
}

std::string EpochText(const ElementSet& set) {
  const UtcCalendar c = ToCalendar(set.epoch, 6);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%09.6f", c.year, c.month, c.day,
                c.hour, c.minute, c.second);
  return text;
}

// A record's values in CelesTrak's order, as text.
std::array<std::string, 17> ValuesOf(const OmmOut& r) {
  const ElementSet& s = *r.set;
  return {r.name,
          ObjectIdOf(s.internationalDesignator),
          EpochText(s),
          Shortest(s.meanMotionRevPerDay),
          Shortest(s.eccentricity),
          Shortest(s.inclinationDeg),
          Shortest(s.raanDeg),
          Shortest(s.argumentOfPerigeeDeg),
          Shortest(s.meanAnomalyDeg),
          std::to_string(s.ephemerisType),
          std::string(1, s.classification),
          std::to_string(s.catalogueNumber),
          std::to_string(s.elementSetNumber),
          std::to_string(s.revolutionNumber),
          Shortest(s.bstarPerEarthRadius),
          Shortest(s.meanMotionDotOver2RevPerDay2),
          Shortest(s.meanMotionDdotOver6RevPerDay3)};
}

// Which values are numbers in CelesTrak's JSON (the rest are strings).
constexpr std::array<bool, 17> kJsonNumber = {false, false, false, true, true,  true,
                                              true,  true,  true,  true, false, true,
                                              true,  true,  true,  true, true};

std::string WriteCsv(const std::vector<OmmOut>& records) {
  std::string out;
  for (std::size_t k = 0; k < 17; ++k) {
    if (k > 0) out += ',';
    out += kKeyNames[k];
  }
  out += "\r\n";
  for (const OmmOut& r : records) {
    const auto values = ValuesOf(r);
    for (std::size_t k = 0; k < 17; ++k) {
      if (k > 0) out += ',';
      out += CsvField(values[k]);
    }
    out += "\r\n";
  }
  return out;
}

std::string WriteJson(const std::vector<OmmOut>& records) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const OmmOut& r : records) {
    const auto values = ValuesOf(r);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < 17; ++k) {
      const std::string key(kKeyNames[k]);
      if (kJsonNumber[k]) {
        // Read back from its own text, so that the written number is the
        // set's double exactly.
        object[key] = nlohmann::ordered_json::parse(values[k]);
      } else {
        object[key] = values[k];
      }
    }
    array.push_back(std::move(object));
  }
  // Names that are no valid UTF-8 are written with replacement characters
  // rather than stopping the writer.
  return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string WriteXml(const std::vector<OmmOut>& records) {
  pugi::xml_document xml;
  pugi::xml_node decl = xml.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node ndm = xml.append_child("ndm");
  ndm.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  ndm.append_attribute("xsi:noNamespaceSchemaLocation") =
      "https://sanaregistry.org/r/ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd";
  for (const OmmOut& r : records) {
    const auto v = ValuesOf(r);
    pugi::xml_node omm = ndm.append_child("omm");
    omm.append_attribute("id") = "CCSDS_OMM_VERS";
    omm.append_attribute("version") = "2.0";
    pugi::xml_node header = omm.append_child("header");
    header.append_child("CREATION_DATE");
    header.append_child("ORIGINATOR");
    pugi::xml_node segment = omm.append_child("body").append_child("segment");
    pugi::xml_node meta = segment.append_child("metadata");
    auto put = [](pugi::xml_node parent, const char* name, const std::string& text) {
      parent.append_child(name).text().set(text.c_str());
    };
    put(meta, "OBJECT_NAME", v[0]);
    put(meta, "OBJECT_ID", v[1]);
    put(meta, "CENTER_NAME", "EARTH");
    put(meta, "REF_FRAME", "TEME");
    put(meta, "TIME_SYSTEM", "UTC");
    put(meta, "MEAN_ELEMENT_THEORY", "SGP4");
    pugi::xml_node data = segment.append_child("data");
    pugi::xml_node mean = data.append_child("meanElements");
    for (std::size_t k = 2; k <= 8; ++k) put(mean, kKeyNames[k].data(), v[k]);
    pugi::xml_node tle = data.append_child("tleParameters");
    for (std::size_t k = 9; k <= 16; ++k) put(tle, kKeyNames[k].data(), v[k]);
  }
  std::string out;
  struct Writer final : pugi::xml_writer {
    explicit Writer(std::string& o) : out(o) {}
    void write(const void* data, std::size_t size) override {
      out.append(static_cast<const char*>(data), size);
    }
    std::string& out;
  } writer(out);
  xml.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return out + "\n";
}

std::string WriteKvn(const std::vector<OmmOut>& records) {
  std::string out;
  for (const OmmOut& r : records) {
    const auto v = ValuesOf(r);
    // A name is one line of KVN: line ends in it become blanks.
    std::string name = v[0];
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out += "CCSDS_OMM_VERS = 2.0\n";
    out += "CREATION_DATE = \nORIGINATOR = \n";
    out += "OBJECT_NAME = " + name + "\n";
    out += "OBJECT_ID = " + v[1] + "\n";
    out += "CENTER_NAME = EARTH\nREF_FRAME = TEME\nTIME_SYSTEM = UTC\nMEAN_ELEMENT_THEORY = SGP4\n";
    for (std::size_t k = 2; k < 17; ++k) out += std::string(kKeyNames[k]) + " = " + v[k] + "\n";
    out += "\n";
  }
  return out;
}

}  // namespace

std::string_view OmmKeyName(OmmKey key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::optional<OmmKey> OmmKeyOf(std::string_view keyword) {
  if (keyword.size() >= 2 && keyword.front() == '"' && keyword.back() == '"')
    keyword = keyword.substr(1, keyword.size() - 2);
  // As the sources write it, then in any letter case.
  for (std::size_t k = 0; k < kOmmKeyCount; ++k)
    if (kKeyNames[k] == keyword) return static_cast<OmmKey>(k);
  for (std::size_t k = 0; k < kOmmKeyCount; ++k) {
    const std::string_view name = kKeyNames[k];
    if (name.size() == keyword.size() && std::equal(name.begin(), name.end(), keyword.begin(),
                                                    [](char a, char b) { return a == Upper(b); }))
      return static_cast<OmmKey>(k);
  }
  return std::nullopt;
}

std::variant<OmmEpoch, std::string> ParseOmmEpoch(std::string_view text) {
  const std::string_view t = Trim(text);
  const auto why = [&] {
    return "the EPOCH " + Quoted(t) + " is not a UTC time of the form 2026-08-08T04:53:38.452992";
  };
  const std::optional<int> year = Digits(t, 0, 4);
  if (!year || t.size() < 8 || t[4] != '-') return why();
  int month = 0, day = 0, dayOfYear = 0;
  std::size_t at = 0;
  if (t.size() > 7 && t[7] == '-') {  // YYYY-MM-DD
    const auto m = Digits(t, 5, 2), d = Digits(t, 8, 2);
    if (!m || !d) return why();
    month = *m;
    day = *d;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(*year, month))
      return "the EPOCH " + Quoted(t) + " names no day of the calendar";
    dayOfYear = day;
    for (int i = 1; i < month; ++i) dayOfYear += DaysInMonth(*year, i);
    at = 10;
  } else {  // YYYY-DDD
    const auto d = Digits(t, 5, 3);
    if (!d) return why();
    dayOfYear = *d;
    if (dayOfYear < 1 || dayOfYear > (LeapYear(*year) ? 366 : 365))
      return "the EPOCH " + Quoted(t) + " names no day of the calendar";
    at = 8;
  }
  std::uint64_t secondsOfDay = 0;
  std::uint64_t fraction = 0, scale = 1;  // the second's fraction is fraction / scale
  if (at < t.size()) {
    if (t[at] != 'T' && t[at] != ' ') return why();
    const auto h = Digits(t, at + 1, 2), mi = Digits(t, at + 4, 2);
    if (!h || !mi || t.size() < at + 6 || t[at + 3] != ':') return why();
    at += 6;
    int s = 0;
    if (at < t.size() && t[at] == ':') {
      const auto sec = Digits(t, at + 1, 2);
      if (!sec) return why();
      s = *sec;
      at += 3;
      if (at < t.size() && t[at] == '.') {
        ++at;
        const std::size_t first = at;
        int rounding = 0;
        while (at < t.size() && IsDigit(t[at])) {
          if (at - first < 11) {
            fraction = fraction * 10 + static_cast<std::uint64_t>(t[at] - '0');
            scale *= 10;
          } else if (at - first == 11) {
            rounding = t[at] >= '5';
          }
          ++at;
        }
        if (at == first) return why();
        fraction += static_cast<std::uint64_t>(rounding);
      }
    }
    if (at < t.size() && t[at] == 'Z') ++at;
    if (at != t.size()) return why();
    if (*h > 23 || *mi > 59 || s > 59)
      return "the EPOCH " + Quoted(t) +
             " names no time of day (hours 0 to 23, minutes and "
             "seconds 0 to 59)";
    secondsOfDay = static_cast<std::uint64_t>(*h * 3600 + *mi * 60 + s);
  }
  const std::uint64_t denominator = 86400 * scale;
  std::uint64_t numerator = secondsOfDay * scale + fraction;
  if (numerator >= denominator) numerator = denominator - 1;  // 10 ps short of midnight
  const std::string digits = QuotientDigits(numerator, denominator);
  OmmEpoch e;
  e.year = *year;
  e.dayOfYear = ReadFixed(std::to_string(dayOfYear) + "." + digits);
  const UtcInstant newYear = UtcInstant::FromCalendar(*year, 1, 1);
  e.instant = UtcInstant::FromParts(newYear.jd1 + (dayOfYear - 1), ReadFixed("0." + digits));
  return e;
}

std::variant<ElementSet, std::vector<std::string>> ElementSetFromOmm(
    const OmmFields& f, std::variant<ElementLines, std::string>* linesOut) {
  ElementSet e;
  std::vector<std::string> problems;
  auto missing = [&](OmmKey k) {
    problems.push_back("the " + std::string(OmmKeyName(k)) + " is missing");
  };
  auto text = [&](OmmKey k) -> std::optional<std::string_view> {
    if (!f[k] || Trim(*f[k]).empty()) return std::nullopt;
    return Trim(*f[k]);
  };

  if (const auto id = text(OmmKey::NoradCatId)) {
    // A number of up to nine digits (CCSDS 502.0-B-3, table 4-3).
    if (const auto n = ReadCount(*id, 9)) {
      e.catalogueNumber = static_cast<int>(*n);
    } else {
      problems.push_back("the NORAD_CAT_ID " + Quoted(*id) +
                         " is not a catalogue number (a whole number of up to nine digits)");
    }
  } else {
    missing(OmmKey::NoradCatId);
  }

  if (const auto epoch = text(OmmKey::Epoch)) {
    std::string written(*epoch);
    // Space-Track's older records: "2016-04-17 12:16:35" and the
    // microseconds apart.
    if (const auto micro = text(OmmKey::EpochMicroseconds);
        micro && written.find('.') == std::string::npos) {
      if (const auto us = ReadCount(*micro, 6)) {
        char frac[8];
        std::snprintf(frac, sizeof frac, ".%06lld", *us);
        written += frac;
      }
    }
    auto parsed = ParseOmmEpoch(written);
    if (auto* ok = std::get_if<OmmEpoch>(&parsed)) {
      e.epochYear = ok->year;
      e.epochDay = ok->dayOfYear;
      e.epoch = ok->instant;
    } else {
      problems.push_back(std::get<std::string>(parsed));
    }
  } else {
    missing(OmmKey::Epoch);
  }

  struct Number {
    OmmKey key;
    double ElementSet::*to;
    bool required;
  };
  const Number numbers[] = {
      {OmmKey::MeanMotion, &ElementSet::meanMotionRevPerDay, true},
      {OmmKey::Eccentricity, &ElementSet::eccentricity, true},
      {OmmKey::Inclination, &ElementSet::inclinationDeg, true},
      {OmmKey::RaOfAscNode, &ElementSet::raanDeg, true},
      {OmmKey::ArgOfPericenter, &ElementSet::argumentOfPerigeeDeg, true},
      {OmmKey::MeanAnomaly, &ElementSet::meanAnomalyDeg, true},
      {OmmKey::Bstar, &ElementSet::bstarPerEarthRadius, false},
      {OmmKey::MeanMotionDot, &ElementSet::meanMotionDotOver2RevPerDay2, false},
      {OmmKey::MeanMotionDdot, &ElementSet::meanMotionDdotOver6RevPerDay3, false},
  };
  for (const Number& n : numbers) {
    const auto t = text(n.key);
    if (!t) {
      if (n.required) missing(n.key);
      continue;
    }
    if (const auto v = ReadNumber(*t)) {
      e.*n.to = *v;
    } else {
      problems.push_back("the " + std::string(OmmKeyName(n.key)) + " " + Quoted(*t) +
                         " is not a number");
    }
  }

  struct Count {
    OmmKey key;
    int ElementSet::*to;
    std::size_t digits;
  };
  const Count counts[] = {{OmmKey::EphemerisType, &ElementSet::ephemerisType, 1},
                          {OmmKey::ElementSetNo, &ElementSet::elementSetNumber, 9},
                          {OmmKey::RevAtEpoch, &ElementSet::revolutionNumber, 9}};
  for (const Count& c : counts) {
    const auto t = text(c.key);
    if (!t) continue;
    if (const auto v = ReadCount(*t, c.digits)) {
      e.*c.to = static_cast<int>(*v);
    } else {
      problems.push_back("the " + std::string(OmmKeyName(c.key)) + " " + Quoted(*t) +
                         (c.digits == 1 ? std::string(" is not a whole number of one digit")
                                        : " is not a whole number of up to " +
                                              std::to_string(c.digits) + " digits"));
    }
  }

  if (const auto c = text(OmmKey::ClassificationType)) {
    if (c->size() == 1) {
      e.classification = (*c)[0];
    } else {
      problems.push_back("the CLASSIFICATION_TYPE " + Quoted(*c) + " is not one letter");
    }
  }
  if (const auto id = text(OmmKey::ObjectId)) e.internationalDesignator = DesignatorOf(*id);

  if (!problems.empty()) return problems;
  // The checksums of the two lines the set is equivalent to.
  auto lines = FormatElementLines(e);
  if (const auto* l = std::get_if<ElementLines>(&lines)) {
    e.checksums[0] = {l->line1[68] - '0', l->line1[68] - '0'};
    e.checksums[1] = {l->line2[68] - '0', l->line2[68] - '0'};
  }
  if (linesOut) *linesOut = std::move(lines);
  return e;
}

std::optional<OmmForm> DetectOmmForm(std::string_view head) {
  head = WithoutBom(head);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view rest = head.substr(first);
  if (rest.front() == '[' || rest.front() == '{') {
    const std::size_t next = rest.find_first_not_of(" \t\r\n", 1);
    if (next == std::string_view::npos) return OmmForm::Json;  // cut after its bracket
    const char c = rest[next];
    if ((rest.front() == '[' && (c == '{' || c == ']')) ||
        (rest.front() == '{' && (c == '"' || c == '}')))
      return OmmForm::Json;
    return std::nullopt;
  }
  if (rest.front() == '<') {
    // The root element: past the declaration, comments and a document type.
    std::size_t at = 0;
    while (at < rest.size()) {
      at = rest.find('<', at);
      if (at == std::string_view::npos || at + 1 >= rest.size()) return std::nullopt;
      const char c = rest[at + 1];
      if (c == '?' || c == '!') {
        at = rest.find('>', at);
        if (at == std::string_view::npos) return std::nullopt;
        continue;
      }
      std::size_t end = rest.find_first_of(" \t\r\n/>", at + 1);
      if (end == std::string_view::npos) end = rest.size();
      std::string_view name = rest.substr(at + 1, end - at - 1);
      if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
        name = name.substr(colon + 1);
      if (name == "ndm" || name == "omm") return OmmForm::Xml;
      return std::nullopt;
    }
    return std::nullopt;
  }
  // The first line that is no comment.
  std::size_t at = first;
  while (at < head.size()) {
    std::size_t end = head.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = Trim(head.substr(at, end - at));
    if (!line.empty() && !line.starts_with("COMMENT")) {
      if (line.starts_with("CCSDS_OMM_VERS")) return OmmForm::Kvn;
      if (line.find(',') == std::string_view::npos) return std::nullopt;
      CsvReader titles(line);
      CsvRow row;
      titles.next(row);
      bool id = false, epoch = false, motion = false;
      for (std::string_view t : row.fields) {
        const std::optional<OmmKey> k = OmmKeyOf(Trim(t));
        id = id || k == OmmKey::NoradCatId;
        epoch = epoch || k == OmmKey::Epoch;
        motion = motion || k == OmmKey::MeanMotion;
      }
      return id && epoch && motion ? std::optional<OmmForm>(OmmForm::Csv) : std::nullopt;
    }
    at = end + 1;
  }
  return std::nullopt;
}

OmmDocument ParseOmm(OmmForm form, std::string_view text, std::size_t maxRecords) {
  switch (form) {
    case OmmForm::Csv: return ParseCsv(text, maxRecords);
    case OmmForm::Json: return ParseJson(text, maxRecords);
    case OmmForm::Xml: return ParseXml(text, maxRecords);
    case OmmForm::Kvn: return ParseKvn(text, maxRecords);
  }
  return {};
}

std::string_view OmmFormName(OmmForm form) {
  switch (form) {
    case OmmForm::Csv: return "OMM CSV";
    case OmmForm::Json: return "OMM JSON";
    case OmmForm::Xml: return "OMM XML";
    case OmmForm::Kvn: return "OMM KVN";
  }
  return "OMM";
}

std::string WriteOmm(OmmForm form, const std::vector<OmmOut>& records) {
  switch (form) {
    case OmmForm::Csv: return WriteCsv(records);
    case OmmForm::Json: return WriteJson(records);
    case OmmForm::Xml: return WriteXml(records);
    case OmmForm::Kvn: return WriteKvn(records);
  }
  return {};
}

}  // namespace skarvel
