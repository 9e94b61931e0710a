// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's About text.
#pragma once

#include <string>
#include <string_view>

namespace skarvel::kivtle {

// "SKARVEL", three notice lines, " Version " and the project's version (1.02)
// continued by the first of seven more notice lines, every notice line
// followed by crlf.
std::string AboutText(std::string_view crlf);

}  // namespace skarvel::kivtle
