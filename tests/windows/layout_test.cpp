// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/registry/registry.h"

namespace skarvel {
namespace {

constexpr WindowId kWindows[] = {WindowId::Main, WindowId::Time, WindowId::Track};

const ControlSpec& LayoutOf(ControlRef ref) { return SpecOf(ref.window).controls[ref.index]; }

const ControlSpec* Find(const WindowSpec& window, std::string_view name) {
  for (const ControlSpec& c : window.controls)
    if (c.name == name) return &c;
  return nullptr;
}

TEST(LayoutTest, EachWindowIsItsOwnTable) {
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    SCOPED_TRACE(std::string(w.name));
    EXPECT_EQ(w.id, id);
    EXPECT_FALSE(w.controls.empty());
  }
}

TEST(LayoutTest, NamesAreUniqueAndNonEmpty) {
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    std::set<std::string_view> seen;
    for (const ControlSpec& c : w.controls) {
      SCOPED_TRACE(std::string(w.name) + "." + std::string(c.name));
      EXPECT_FALSE(c.name.empty());
      EXPECT_TRUE(seen.insert(c.name).second) << "duplicate name";
    }
  }
}

TEST(LayoutTest, MenuItemsBelongToATitleOfTheirWindow) {
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    for (const ControlSpec& c : w.controls) {
      if (c.kind != Kind::MenuItem) continue;
      SCOPED_TRACE(std::string(w.name) + "." + std::string(c.name));
      const ControlSpec* title = Find(w, c.menu);
      ASSERT_NE(title, nullptr) << "no control named " << c.menu;
      EXPECT_EQ(title->kind, Kind::MenuTitle) << c.menu << " is not a menu title";
    }
  }
}

TEST(LayoutTest, ScrollBarsStartInsideTheirRange) {
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    for (const ControlSpec& c : w.controls) {
      if (c.kind != Kind::HScrollBar && c.kind != Kind::VScrollBar) continue;
      SCOPED_TRACE(std::string(w.name) + "." + std::string(c.name));
      EXPECT_LT(c.min, c.max);
      EXPECT_GE(c.value, c.min);
      EXPECT_LE(c.value, c.max);
      EXPECT_GE(c.smallStep, 1);
      EXPECT_GE(c.largeStep, c.smallStep);
    }
  }
}

// Every control drawn on the window has a size; every timer has an interval.
TEST(LayoutTest, ControlsHaveSizesAndTimersIntervals) {
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    for (const ControlSpec& c : w.controls) {
      SCOPED_TRACE(std::string(w.name) + "." + std::string(c.name));
      if (c.kind == Kind::Timer) {
        EXPECT_GT(c.interval, 0);
      } else if (c.kind != Kind::MenuTitle && c.kind != Kind::MenuItem) {
        EXPECT_GT(c.width, 0);
        EXPECT_GT(c.height, 0);
      }
    }
  }
}

TEST(LayoutTest, TabIndexesAreUniqueWithinAWindow) {
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    std::set<int> seen;
    for (const ControlSpec& c : w.controls) {
      if (c.tabIndex < 0) continue;
      SCOPED_TRACE(std::string(w.name) + "." + std::string(c.name));
      EXPECT_TRUE(seen.insert(c.tabIndex).second) << "tab index " << c.tabIndex << " taken twice";
    }
  }
}

// Texts whose blanks are easy to lose, read through the named constants so
// that a constant resolved against the wrong window shows up too.
TEST(LayoutTest, TextsKeepTheirBlanks) {
  struct Case {
    ControlRef ref;
    std::string_view text;
  };
  // clang-format off
  const Case cases[] = {
      {kivtle::Label4, "              At EPOCH  TIME                AT CURRENT TIME"},
      {kivtle::gotrack, " goto track form   "},
      {kivtle::track, ""},
      {kivtime::Label1, " LOCAL TIME"},
      {kivtime::Label2, "    UTC"},
      {kivtime::Text3, " "},
      {kivtime::Text11, " "},
      {kivtletk3::Text3, ""},
      {kivtletk3::FILE, "TLE"},
      {kivtle::kivcurtim, "Text14"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ControlSpec& layout = LayoutOf(c.ref);
    SCOPED_TRACE(ControlName(c.ref));
    EXPECT_EQ(layout.text, c.text);
  }
}

TEST(LayoutTest, HiddenControlsStartHidden) {
  const ControlRef hidden[] = {kivtle::Drive1,   kivtle::Dir1,     kivtle::File1,    kivtle::ESCC,
                               kivtle::kivabout, kivtle::Command2, kivtle::Command1, kivtle::ept,
                               kivtle::aop,      kivtle::mnan,     kivtle::raon,     kivtime::djda};
  for (ControlRef ref : hidden) {
    SCOPED_TRACE(std::string(LayoutOf(ref).name));
    EXPECT_FALSE(LayoutOf(ref).visible);
  }
  for (const ControlSpec& c : SpecOf(WindowId::Track).controls) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_TRUE(c.visible);
  }
}

// Every text box and scroll bar the user sees has a tool tip of one line
// saying what it shows, and every text box a name the problem marks use; the
// only ones without are the About text and the boxes of the track window
// that nothing fills. The three windows have names for the marks too.
TEST(LayoutTest, EveryFieldHasATipAndANameForItsMarks) {
  const ControlRef noField[] = {kivtle::kivabout, kivtletk3::Text1, kivtletk3::Text4,
                                kivtletk3::Text5, kivtletk3::Text6, kivtletk3::Text7,
                                kivtletk3::etsan, kivtletk3::Text14};
  auto isField = [&](ControlRef ref) {
    for (ControlRef c : noField)
      if (c == ref) return false;
    return true;
  };
  for (WindowId id : kWindows) {
    const WindowSpec& w = SpecOf(id);
    EXPECT_TRUE(w.called.ends_with(" window")) << w.name;
    for (std::size_t i = 0; i < w.controls.size(); ++i) {
      const ControlSpec& c = w.controls[i];
      const ControlRef ref{id, static_cast<std::uint16_t>(i)};
      SCOPED_TRACE(ControlName(ref));
      const bool box = c.kind == Kind::TextBox;
      const bool bar = c.kind == Kind::HScrollBar || c.kind == Kind::VScrollBar;
      if (!(box || bar) || !isField(ref)) {
        EXPECT_TRUE(c.tip.empty());
        continue;
      }
      if (box) {
        EXPECT_FALSE(c.called.empty());
      }
      if (!c.visible) continue;  // a hidden copy has no tip to show
      EXPECT_FALSE(c.tip.empty());
      EXPECT_EQ(c.tip.find('\n'), std::string_view::npos);
    }
  }
  // The tips the user asked for, word for word.
  EXPECT_EQ(LayoutOf(kivtle::decadj).tip, "polar-mount declination offset, degrees");
  EXPECT_EQ(LayoutOf(kivtle::orbht).tip, "above the equator, statute miles");
  EXPECT_EQ(LayoutOf(kivtle::lones).tip, "site longitude, degrees west of Greenwich");
}

// ESC closes the file chooser, and only it.
TEST(LayoutTest, TheChoosersEscButtonIsTheOnlyCancelButton) {
  for (WindowId id : kWindows)
    for (std::size_t i = 0; i < SpecOf(id).controls.size(); ++i) {
      const ControlRef ref{id, static_cast<std::uint16_t>(i)};
      EXPECT_EQ(LayoutOf(ref).cancel, ref == kivtle::ESCC) << ControlName(ref);
    }
}

}  // namespace
}  // namespace skarvel
