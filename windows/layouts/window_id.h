// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the program, each named by the index of its row in the
// registry (windows/registry/registry.cpp). A new window takes a name here,
// a row there, a layout table in windows/layouts and a folder of its own.
#pragma once

#include <cstdint>

namespace skarvel {

enum class WindowId : std::uint8_t { Main, Time, Track, Sky, AllSats, Fetch };

}  // namespace skarvel
