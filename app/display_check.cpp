// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <algorithm>

#include "values/quoted.h"

namespace skarvel::app {

namespace {

// Qt's name for the default platform of its Linux builds.
constexpr std::string_view kDefaultPlatform = "xcb";
// The socket a Wayland client connects to when WAYLAND_DISPLAY is not set
// (wl_display_connect of libwayland-client).
constexpr std::string_view kDefaultWaylandName = "wayland-0";

bool Given(const std::optional<std::string>& s) { return s && !s->empty(); }

// The names of a ';'-separated list, each without what follows its colon.
void AddNames(std::string_view list, std::vector<std::string>& out) {
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    std::string_view entry = list.substr(0, end);
    entry = entry.substr(0, entry.find(':'));
    if (!entry.empty()) out.emplace_back(entry);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
}

// Why the X display cannot be opened, or nullopt when it can.
std::optional<std::string> X11Reason(const DisplaySettings& s, const DisplayProbes& probes) {
  if (!Given(s.display)) return "DISPLAY is not set";
  if (probes.x11Answers(*s.display)) return std::nullopt;
  return "no X server answers at DISPLAY " + Quoted(*s.display, 80);
}

// Why the Wayland display cannot be opened, or nullopt when its socket is there.
std::optional<std::string> WaylandReason(const DisplaySettings& s, const DisplayProbes& probes) {
  const std::string name =
      Given(s.waylandDisplay) ? *s.waylandDisplay : std::string(kDefaultWaylandName);
  std::string path = name;
  if (!name.starts_with('/')) {
    if (!Given(s.runtimeDir))
      return "XDG_RUNTIME_DIR is not set, which holds the Wayland socket " + Quoted(name, 80);
    path = *s.runtimeDir + "/" + name;
  }
  if (probes.waylandSocketIs(path)) return std::nullopt;
  return (Given(s.waylandDisplay) ? std::string() : "WAYLAND_DISPLAY is not set, and ") +
         "there is no Wayland socket " + Quoted(path, 120);
}

}  // namespace

std::vector<std::string> PlatformCandidates(const DisplaySettings& s) {
  std::vector<std::string> out;
  if (Given(s.platformArgument)) {
    AddNames(*s.platformArgument, out);
  } else if (Given(s.qpaPlatform)) {
    AddNames(*s.qpaPlatform, out);
  } else {
    if (Given(s.waylandDisplay) || s.sessionType == "wayland") out.emplace_back("wayland");
    out.emplace_back(kDefaultPlatform);
  }
  return out;
}

std::optional<std::string> NoDisplayReason(const DisplaySettings& s, const DisplayProbes& probes) {
  const std::vector<std::string> candidates = PlatformCandidates(s);
  if (candidates.empty()) return std::nullopt;  // a list of no names: Qt's to report
  std::vector<std::string> reasons;
  auto add = [&](const std::string& reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
      reasons.push_back(reason);
  };
  bool waylandTried = false;
  for (const std::string& name : candidates) {
    std::optional<std::string> reason;
    if (name == "xcb") {
      reason = X11Reason(s, probes);
    } else if (name.starts_with("wayland")) {  // wayland, wayland-egl, wayland-brcm
      waylandTried = true;
      reason = WaylandReason(s, probes);
    } else {
      return std::nullopt;  // no display server needed, or one that Qt alone knows
    }
    if (!reason) return std::nullopt;
    add(*reason);
  }
  // With no platform named, say too why Wayland was not tried.
  if (!Given(s.platformArgument) && !Given(s.qpaPlatform) && !waylandTried)
    add("WAYLAND_DISPLAY is not set");
  std::string out;
  for (const std::string& reason : reasons) out += (out.empty() ? "" : "; ") + reason;
  return out;
}

std::string NoDisplayMessage(std::string_view reason) {
  return "skarvel: no display could be opened for the windows: " + std::string(reason) + ".\n" +
         "skarvel: start it in a desktop session, or run \"skarvel --headless\" to use it without "
         "windows.\n";
}

}  // namespace skarvel::app
