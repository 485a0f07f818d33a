#pragma once
// Geometry and fixed texts of the key assignment dialog: its ten hot areas, the sixteen areas of
// the advanced page, the tab labels and the advanced rows. Plain data and pure functions, so the
// painting, the mouse handlers and the tests agree on every rectangle. Rectangles are client
// pixels and include all four edges.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screens/text/text_keys.h"

namespace velmora::screens {

// Inclusive rectangle (left, top, right, bottom).
struct HotRect {
  int left, top, right, bottom;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

enum KeyMapArea : int {
  kKeyMapNoArea = -1,
  kKeyMapClose = 0,
  kKeyMapTab0 = 1,  // tabs of pages 0..3 are areas 1..4
  kKeyMapTab1 = 2,
  kKeyMapTab2 = 3,
  kKeyMapTab3 = 4,
  kKeyMapTabStrip = 5,
  kKeyMapDisableBox = 6,
  kKeyMapDefault = 7,  // "初始值"
  kKeyMapCancel = 8,   // "取消"
  kKeyMapSave = 9,     // "保存"
};
inline constexpr int kKeyMapAreaCount = 10;

struct KeyMapHotArea {
  HotRect rect;
  const char16_t* normalPicture;
  const char16_t* hoverPicture;
};
extern const std::array<KeyMapHotArea, kKeyMapAreaCount> kKeyMapHotAreas;

// The disable check box is matched first, within its rectangle widened by 5 pixels on every
// side; then the first of areas 0..9 that holds the point.
int HitTestKeyMapArea(int x, int y);

// ---- pages
enum KeyMapPage : int { kPageKeys = 0, kPageMacro = 1, kPageFunction = 2, kPageAdvanced = 3 };
inline constexpr int kPageCount = 4;

struct TabLabel {
  TextKey text;
  int x;        // label at (x, 39)
  int markerX;  // "cursor.png" at (markerX, 30) when the page is current
};
extern const std::array<TabLabel, kPageCount> kTabLabels;

// ---- advanced page: four rows, y0 = 68 + 30 r, four areas a row
inline constexpr int kAdvancedRowCount = 4;
int AdvancedRowTop(int row);
enum class AdvancedPart { CheckBox, Label, PathBox, Browse };
struct AdvancedHit {
  int row;
  AdvancedPart part;
};
std::optional<AdvancedHit> HitTestAdvanced(int x, int y);

// Row labels: 0 "播放声音", 1 "启动程序", 2 "打开文件", 3 "打开目录".
extern const std::array<TextKey, kAdvancedRowCount> kAdvancedRowLabels;

// The path as the advanced page shows it: whole when shorter than 14 UTF-16 units, otherwise ".."
// followed by its last separator ('\' or '/', not counting one in the last position) and what
// follows it. A long path without such a separator is shown whole.
std::u16string ShortenedPathForDisplay(std::u16string_view path);

// Group items of the function tree: saving one of them is refused.
bool IsFunctionGroupName(std::u16string_view text);

// The dialog's size without its background picture, and where its controls sit.
inline constexpr int kKeyAssignmentDefaultWidth = 325;
inline constexpr int kKeyAssignmentDefaultHeight = 280;
struct ControlPlace {
  int left, top, width, height;
};
inline constexpr ControlPlace kFunctionTreePlace{10, 60, 295, 160};
inline constexpr ControlPlace kSingleKeyBoxPlace{20, 89, 280, 15};
inline constexpr ControlPlace kCombinationBoxPlace{20, 139, 280, 15};
inline constexpr ControlPlace kMacroListPlace{20, 79, 280, 150};

}  // namespace velmora::screens
