// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointing/site_file.h"

#include "values/terminal_text.h"

namespace skarvel {

namespace {

constexpr std::array<std::string_view, kSiteRecords> kWhat = {"the UTC offset",
                                                              "the latitude",
                                                              "the longitude",
                                                              "the zone label",
                                                              "the element-set file name",
                                                              "the dish diameter",
                                                              "the dish frequency",
                                                              "the dish's offset angle",
                                                              "the rotator's model",
                                                              "the rotator's address"};
// The records that hold a text, which stands in double quotes as the sample
// file quotes it; numbers stand bare.
constexpr std::array<bool, kSiteRecords> kIsText = {false, false, false, true,  true,
                                                    false, false, false, false, true};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::string> ListFieldText(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  const bool needsQuotes = text.empty() || text.find(',') != std::string_view::npos ||
                           IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '"';
  if (!needsQuotes) return std::string(text);
  if (text.find('"') != std::string_view::npos) return std::nullopt;
  return "\"" + std::string(text) + "\"";
}

std::variant<std::string, std::string> SiteFileText(
    const std::array<std::string, kSiteRecords>& values,
    const std::array<std::string, kSiteRecords>& remarks) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool text = kIsText[i];
    std::optional<std::string> value = ListFieldText(values[i]);
    if (value && text && !value->starts_with('"') && values[i].find('"') == std::string::npos)
      value = "\"" + values[i] + "\"";
    if (!value)
      return std::variant<std::string, std::string>(
          std::in_place_index<1>, std::string(kWhat[i]) + " \"" + values[i] +
                                      "\" holds a line end or a double quote that the "
                                      "defaults file cannot hold");
    // A remark of control bytes (a UTF-16 file's NULs, a binary file) is no
    // remark to keep.
    const std::string remarkText = remarks[i].empty() || HoldsControlBytes(remarks[i])
                                       ? std::string(kStandardRemarks[i])
                                       : remarks[i];
    std::optional<std::string> remark = ListFieldText(remarkText);
    if (remark && !remark->starts_with('"') && remarkText.find('"') == std::string::npos)
      remark = "\"" + remarkText + "\"";
    if (!remark) remark = "\"" + std::string(kStandardRemarks[i]) + "\"";
    out += *value + "," + *remark + "\n";
  }
  return std::variant<std::string, std::string>(std::in_place_index<0>, out);
}

}  // namespace skarvel
