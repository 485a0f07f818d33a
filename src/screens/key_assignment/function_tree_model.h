#pragma once
// The function tree of the key assignment dialog, with no toolkit: what it lists (the function
// catalogue, top-level functions and the functions of each group under the group's row, by their
// names in the program's language), which row a key's function selects (its group opened), and
// how a row is drawn (white text 7 pixels right of its place, a band behind the selected row while
// the tree has the focus, the program's glyph before a group: bitmap 133 closed, 134 open; a
// press on the glyph opens or closes it).
#include <optional>
#include <string>
#include <vector>

#include "screens/canvas.h"
#include "screens/geometry.h"

namespace velmora::screens {

struct FunctionTreeRow {
  std::u16string text;                     // a function's or a group's name as shown
  std::vector<FunctionTreeRow> children;  // a group's functions; empty for a function
  // What the row stands for, whatever the language: the function's or the group's name in
  // FunctionCatalogue, which is what a key's assignment names.
  std::u16string_view catalogueName;
};

// The catalogue as rows, in its order: a group row gathers the functions of one group that
// follow each other.
std::vector<FunctionTreeRow> BuildFunctionTree();

// Where a row is: its index among the top rows, and among its group's rows when it is in one.
struct FunctionTreePlace {
  int top = -1;
  std::optional<int> child;
  friend bool operator==(const FunctionTreePlace&, const FunctionTreePlace&) = default;
};

// The first function row that stands for the catalogue's function `name` in tree order (never a
// group row); nothing for an empty or unknown name. Its group is opened when it is selected.
std::optional<FunctionTreePlace> FindFunctionRow(const std::vector<FunctionTreeRow>& rows, const std::u16string& name);

inline constexpr int kFunctionTreeRowHeight = 16;  // whatever the desktop's font
// A row's standard text place starts this far right per level, the top level included (the
// group glyphs sit in the first step).
inline constexpr int kFunctionTreeIndent = 20;
inline constexpr int kFunctionTreeTextShift = 7;
inline constexpr Colour kFunctionTreeGround = Colour::FromRef(0x1E1E1E);
inline constexpr Colour kFunctionTreeBand = Colour::FromRef(0x2F2E66);
inline constexpr Colour kFunctionTreeText{255, 255, 255};
inline constexpr int kClosedGroupGlyph = 133;
inline constexpr int kOpenGroupGlyph = 134;
inline constexpr Size kGlyphSizeWithoutBitmap{9, 9};

// The glyph before a group row whose standard text place is `itemRect`: left of the shifted
// text, 2 pixels apart, 4 pixels down.
constexpr Rect FunctionTreeGlyphRect(const Rect& itemRect, Size glyph) {
  const int textLeft = itemRect.left + kFunctionTreeTextShift;
  return {textLeft - glyph.width - 2, itemRect.top + 4, glyph.width, glyph.height};
}

// Whether a press at `at` on a group row whose standard text place is `itemRect` opens or closes
// the group instead of selecting it: on its glyph, or in the indentation step left of the place
// (the tree's branch cell).
constexpr bool FunctionTreeToggleHit(const Rect& itemRect, Size glyph, Point at) {
  const Rect branch{itemRect.left - kFunctionTreeIndent, itemRect.top, kFunctionTreeIndent, itemRect.height};
  return branch.Contains(at) || FunctionTreeGlyphRect(itemRect, glyph).Contains(at);
}

// Whether the selected row shows its band: while the tree has the focus, or always when the tree
// is told to keep it.
constexpr bool FunctionTreeBandShown(bool selected, bool treeHasFocus, bool showSelectionAlways) {
  return selected && (treeHasFocus || showSelectionAlways);
}

}  // namespace velmora::screens
