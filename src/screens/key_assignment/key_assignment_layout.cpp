/*
 * Keeps the dialog's rectangles, label places and path shortening as tables and pure functions
 * that hold no changing state. Painting and mouse handling index the same tables by area, page or
 * row, so the order of the entries has to match the enums in the header. The hit tests answer with
 * one area or row part, or with a none value.
 */
#include "screens/key_assignment/key_assignment_layout.h"

#include <string>

#include "core/keymap/function_catalogue.h"

namespace velmora::screens {

// The index is the KeyMapArea value. Some rectangles overlap: x = 81 lies in the first and the
// second tab, and the strip covers y 30 to 36 while the tabs begin at 31.
const std::array<KeyMapHotArea, kKeyMapAreaCount> kKeyMapHotAreas = {{
    {{303, 2, 318, 17}, u"button-close-normal.png", u"button-close-over.png"},
    {{0, 31, 81, 57}, u"large_button.png", u"large_button.png"},
    {{81, 31, 162, 57}, u"large_button.png", u"large_button.png"},
    {{162, 31, 243, 57}, u"large_button.png", u"large_button.png"},
    {{243, 31, 324, 57}, u"large_button.png", u"large_button.png"},
    {{0, 30, 325, 36}, u"单键-组合键-功能选项.png", u"单键-组合键-功能选项.png"},
    {{19, 251, 29, 260}, u"Disable.png", u"Enable.png"},
    {{156, 246, 197, 268}, u"button-cancel-normal.png", u"button-cancel-over.png"},
    {{210, 246, 251, 268}, u"button-cancel-normal.png", u"button-cancel-over.png"},
    {{264, 246, 305, 268}, u"button-save-normal.png", u"button-save-over.png"},
}};

int HitTestKeyMapArea(int x, int y) {
  constexpr int kWiden = 5;
  const HotRect& box = kKeyMapHotAreas[kKeyMapDisableBox].rect;
  if (HotRect{box.left - kWiden, box.top - kWiden, box.right + kWiden, box.bottom + kWiden}.contains(x, y))
    return kKeyMapDisableBox;
  // The lower index wins an overlap: (81, 40) gives the first tab, and (50, 33) gives that tab and
  // not the strip.
  for (int area = 0; area < kKeyMapAreaCount; ++area) {
    if (kKeyMapHotAreas[area].rect.contains(x, y)) return area;
  }
  return kKeyMapNoArea;
}

const std::array<TabLabel, kPageCount> kTabLabels = {{
    {"key_assignment.tab.keys", 10, 35},
    {"key_assignment.tab.macro", 115, 115},
    {"key_assignment.tab.function", 182, 200},
    {"key_assignment.tab.advanced", 259, 280},
}};

int AdvancedRowTop(int row) { return 68 + 30 * row; }

std::optional<AdvancedHit> HitTestAdvanced(int x, int y) {
  for (int row = 0; row < kAdvancedRowCount; ++row) {
    const int y0 = AdvancedRowTop(row);
    if (HotRect{15, y0 + 4, 25, y0 + 13}.contains(x, y)) return AdvancedHit{row, AdvancedPart::CheckBox};
    if (HotRect{30, y0 + 1, 72, y0 + 16}.contains(x, y)) return AdvancedHit{row, AdvancedPart::Label};
    if (HotRect{83, y0, 243, y0 + 15}.contains(x, y)) return AdvancedHit{row, AdvancedPart::PathBox};
    if (HotRect{256, y0, 302, y0 + 15}.contains(x, y)) return AdvancedHit{row, AdvancedPart::Browse};
  }
  return std::nullopt;
}

const std::array<TextKey, kAdvancedRowCount> kAdvancedRowLabels = {
    "key_assignment.row.sound", "key_assignment.row.program", "key_assignment.row.file", "key_assignment.row.folder"};

std::u16string ShortenedPathForDisplay(std::u16string_view path) {
  constexpr std::size_t kWholeBelow = 14;
  // This return also keeps size() - 1 below from wrapping on an empty path.
  if (path.size() < kWholeBelow) return std::u16string(path);
  // A separator in the last position does not count: "D:\Music\" keeps looking further left.
  for (std::size_t i = path.size() - 1; i-- > 0;) {
    // The first i tested is size - 2, so the 16 units of "D:\Music\Albums\" become "..\Albums\".
    if (path[i] == u'\\' || path[i] == u'/') return u".." + std::u16string(path.substr(i));
  }
  return std::u16string(path);
}

bool IsFunctionGroupName(std::u16string_view text) {
  for (const CatalogueFunction& function : FunctionCatalogue) {
    // Functions outside a group carry an empty group name; without the first test an empty text
    // would pass for a group.
    if (!function.group.empty() && function.group == text) return true;
  }
  return false;
}

}  // namespace velmora::screens
