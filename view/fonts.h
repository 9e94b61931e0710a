// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the layouts name, resolved once each to the family that is
// drawn: the first of the face's stand-ins that the system has. Every
// widget's font then names that family, so that no font of any size walks a
// list of substitutes (and builds the fallback lists of the families it
// passes) before it reaches the face that is used.
#pragma once

#include <QFont>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skarvel::view {

// The families of the system's font list that are exactly the given family
// (no aliases, no substitutes), as the list spells them: empty when the
// system has no face of it.
using FamilyLister = std::function<std::vector<std::string>(std::string_view family)>;

// The families that stand in for a face, in order of preference, the face
// itself first.
std::vector<std::string_view> StandIns(std::string_view face);

// The family to ask Qt for: the first stand-in the lister knows, as it
// spells it, or the face itself when the system has none of them (the
// platform's sans-serif then stands in).
std::string ResolveFamily(std::string_view face, const FamilyLister& list);

// The font of a layout's face at a size in points: the application's font
// when the face is empty, its size when points is 0. The face is resolved
// through fontconfig's font list the first time it is asked for.
QFont LayoutFont(std::string_view face, double points);

}  // namespace skarvel::view
