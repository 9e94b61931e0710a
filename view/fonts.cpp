// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QString>
#include <algorithm>
#include <utility>

namespace skarvel::view {

namespace {

// MS Sans Serif is rarely there: faces of the same build come first (Arial's
// metrics, as Liberation Sans and Nimbus Sans have them), then Helvetica.
constexpr std::string_view kMsSansSerifStandIns[] = {"MS Sans Serif", "Microsoft Sans Serif",
                                                     "Arial",         "Liberation Sans",
                                                     "Nimbus Sans",   "Helvetica"};

// fontconfig's font list, which Qt's font database is built from here: the
// family names of the faces listed under exactly this family.
std::vector<std::string> SystemFamilies(std::string_view family) {
  std::vector<std::string> names;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return names;
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = objects ? FcFontList(nullptr, pattern, objects) : nullptr) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* value = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &value) == FcResultMatch && value)
        names.emplace_back(reinterpret_cast<const char*>(value));
    }
    FcFontSetDestroy(set);
  }
  if (objects) FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return names;
}

// The family Qt is asked for, per face, resolved the first time the face is
// asked for: the layouts name one.
const QString& ResolvedFamily(std::string_view face) {
  static std::vector<std::pair<std::string, QString>> resolved;
  const auto found = std::find_if(resolved.begin(), resolved.end(),
                                  [face](const auto& entry) { return entry.first == face; });
  if (found != resolved.end()) return found->second;
  resolved.emplace_back(std::string(face),
                        QString::fromStdString(ResolveFamily(face, SystemFamilies)));
  return resolved.back().second;
}

}  // namespace

std::vector<std::string_view> StandIns(std::string_view face) {
  if (face == kMsSansSerifStandIns[0])
    return {std::begin(kMsSansSerifStandIns), std::end(kMsSansSerifStandIns)};
  return {face};
}

std::string ResolveFamily(std::string_view face, const FamilyLister& list) {
  for (const std::string_view family : StandIns(face)) {
    const std::vector<std::string> listed = list(family);
    const auto named = std::find_if(listed.begin(), listed.end(),
                                    [](const std::string& name) { return !name.empty(); });
    if (named != listed.end()) return *named;
  }
  return std::string(face);
}

QFont LayoutFont(std::string_view face, double points) {
  QFont font = QApplication::font();
  if (!face.empty()) {
    font.setFamily(ResolvedFamily(face));
    font.setStyleHint(QFont::SansSerif);  // the platform's sans-serif where the face is missing
  }
  if (points > 0) font.setPointSizeF(points);
  return font;
}

}  // namespace skarvel::view
