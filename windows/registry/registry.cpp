// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/registry/registry.h"

#include "windows/allsats/window.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/main/window.h"
#include "windows/skytrack/rotator_column.h"
#include "windows/skytrack/window.h"
#include "windows/time/window.h"
#include "windows/track/window.h"

namespace skarvel {

namespace {

// One row per window, in the order of WindowId. Closing any of the three
// original windows closes every window, which ends the program; the sky
// track window closes alone.
// The controls that save a file, per window: the main window's PRINT SHEET
// (the sky track window's figures, which that window's folder writes) and
// the sky track window's SAVE TRACK and SAVE PROGRAM TRACK.
constexpr const FileSave* kMainSaves[] = {&skytrack::kPrintSheet};
constexpr const FileSave* kSkySaves[] = {&skytrack::kSaveTrack, &skytrack::kSaveProgram};

// clang-format off
constinit const WindowRow kRows[] = {
    {.id = WindowId::Main,  .layout = &kivtle::kWindow,    .behaviour = &kivtle::kBehaviour,
     .closing = Closing::AllWindows, .makeVars = MakeVars<MainVars>, .fileSaves = kMainSaves},
    {.id = WindowId::Time,  .layout = &kivtime::kWindow,   .behaviour = &kivtime::kBehaviour,
     .closing = Closing::AllWindows, .makeVars = MakeVars<TimeVars>},
    {.id = WindowId::Track, .layout = &kivtletk3::kWindow, .behaviour = &kivtletk3::kBehaviour,
     .closing = Closing::AllWindows},
    {.id = WindowId::Sky,   .layout = &skytrack::kWindow, .behaviour = &skytrack::kBehaviour,
     .closing = Closing::ItselfOnly, .makeVars = MakeVars<skytrack::Vars>,
     .fileSaves = kSkySaves, .spanTable = skytrack::TrackSpan,
     .settle = skytrack::SettleRotator},
    {.id = WindowId::AllSats, .layout = &allsats::kWindow, .behaviour = &allsats::kBehaviour,
     .closing = Closing::ItselfOnly, .makeVars = MakeVars<AllSatsVars>},
};
// clang-format on

}  // namespace

std::span<const WindowRow> Registry() { return kRows; }

const WindowSpec& SpecOf(WindowId window) {
  return *kRows[static_cast<std::size_t>(window)].layout;
}

std::string ControlName(ControlRef c) {
  const WindowSpec& window = SpecOf(c.window);
  return std::string(window.name) + "." + std::string(window.controls[c.index].name);
}

}  // namespace skarvel
