// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the site defaults file as "SAVE SITE" writes it: one record a
// line, a value and a remark, in the form the defaults reader takes (list
// input, pointing/list_input.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace skarvel {

// The records: the UTC offset, latitude, west longitude, zone label,
// element-set file, dish diameter, dish frequency and the dish's offset
// angle. A record added at the end takes a remark here, its words and
// whether it is a text in site_file.cpp, and its reading in the defaults
// reader.
inline constexpr int kSiteRecords = 10;

// The remark each record takes when the file that was read held none.
// clang-format off
inline constexpr std::array<std::string_view, kSiteRecords> kStandardRemarks = {
    "UTC offset in hours: local time minus UTC",
    "site latitude in degrees: north positive",
    "site longitude in degrees: west positive",
    "time zone label",
    "element-set file",
    "dish diameter in metres",
    "dish frequency in GHz",
    "offset angle of the dish in degrees: 0 for a prime-focus dish",
    "rotator's Hamlib model number: 2 for a rotctld",
    "rotator's address: HOST:PORT, or the device of a serial rotator",
};
// clang-format on

// A text as one field of list input: quoted when it holds a comma, begins
// or ends with a blank or begins with a double quote (or is empty), so that
// the reader gives it back whole; nullopt when no field can hold it (a line
// end, or a double quote that must be quoted).
std::optional<std::string> ListFieldText(std::string_view text);

// The file's text, the values as given and each remark (an empty one, or
// one that holds control bytes or bytes that are not UTF-8, takes the
// standard remark); or the sentence that says which value no field can hold.
std::variant<std::string, std::string> SiteFileText(
    const std::array<std::string, kSiteRecords>& values,
    const std::array<std::string, kSiteRecords>& remarks);

}  // namespace skarvel
