// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/about.h"

#include <array>

#include "generated/version.h"

namespace skarvel::kivtle {

std::string AboutText(std::string_view crlf) {
  constexpr std::array<std::string_view, 3> kBefore = {
      "Dish pointing for TVRO satellite receivers", "from NORAD two-line element sets",
      "and the latitude and longitude of your site."};
  constexpr std::array<std::string_view, 7> kAfter = {
      " for geosynchronous satellites, inclined orbits included.",
      "Shows azimuth, elevation and polar-mount declination,",
      "orbital height, inclination, longitude and drift,",
      "and the times the satellite crosses the equator.",
      "Element sets are read from the file the FILE menu opens;",
      "the site comes from defaults.txt in the current folder.",
      "Press any key or click OK to close this text."};
  std::string text = "SKARVEL";
  text += crlf;
  for (std::string_view line : kBefore) (text += line) += crlf;
  text += " Version ";
  text += kVersion;
  for (std::string_view line : kAfter) (text += line) += crlf;
  return text;
}

}  // namespace skarvel::kivtle
