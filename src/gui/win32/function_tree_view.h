#pragma once
// The function tree of the key assignment dialog on Windows: a child window that draws the rows
// of screens/key_assignment/function_tree_model.h itself, on the tree's solid ground: each row's
// white text 7 pixels right of its standard place, the group glyphs (bitmaps 133 closed, 134
// open) before the groups, the band behind the selected row while the tree has the focus.
//   - a left press on a row selects it; on a group's glyph or branch cell it opens or closes the
//     group instead;
//   - a double click on a group opens or closes it;
//   - the wheel and the scroll bar scroll; the bar shows only when the rows do not fit.
#include <optional>
#include <string>
#include <vector>

#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/window.h"
#include "screens/key_assignment/function_tree_model.h"

namespace velmora::win32 {

class FunctionTreeView final : public Window {
 public:
  FunctionTreeView(SkinPictures& pictures, SkinFonts& fonts) : pictures_(pictures), fonts_(fonts) {}

  bool Create(HWND parent, const screens::Rect& place);
  // Shows `rows`, every group closed but the one of `select`, which is selected and scrolled into
  // view; nothing is selected without it.
  void Fill(std::vector<screens::FunctionTreeRow> rows, std::optional<screens::FunctionTreePlace> select);
  // What the selected row stands for (FunctionTreeRow::catalogueName); empty when none is selected.
  std::u16string SelectedCatalogueName() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A row as shown: where it is in the model and how deep.
  struct Line {
    screens::FunctionTreePlace place;
    int level = 0;
  };

  std::vector<Line> Lines() const;
  const screens::FunctionTreeRow& RowOf(const screens::FunctionTreePlace& place) const;
  int VisibleLineCount() const;
  // The line under a client point's y, -1 for none.
  int LineAt(int y) const;
  screens::Rect ItemRect(int line, int level) const;
  screens::Size GlyphSize(bool open);
  void Press(POINT at, bool doubleClick);
  void Toggle(int top);
  void ScrollTo(int first);
  void ScrollBarMessage(WORD request);
  void Repaint();

  SkinPictures& pictures_;
  SkinFonts& fonts_;
  BackBuffer buffer_;
  std::vector<screens::FunctionTreeRow> rows_;
  std::vector<bool> open_;  // a flag per top row
  std::optional<screens::FunctionTreePlace> selected_;
  int first_ = 0;  // the first line shown
};

}  // namespace velmora::win32
