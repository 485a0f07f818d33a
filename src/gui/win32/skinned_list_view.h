#pragma once
// The Win32 view of a skinned list (screens/skinned_list.h holds its rows and rules): a child
// window that draws the rows over a picture of what lies behind it (never a plain fill and never
// a selection band), each row as SkinnedListRows::Look says, and tells the rows what the user did.
//
//   - a left click on a row selects it (a click below the rows changes nothing); Up, Down, Home
//     and End move the selection; the wheel scrolls three rows;
//   - a double click on a row opens an in-place edit box over it (BeginEditSelected); Enter keeps
//     the text, Escape discards it, and every other end (a click elsewhere, the wheel, the box
//     losing the focus) keeps it;
//   - the right button asks the owner for its menu (contextMenu) as it goes down or, for rows set
//     so, as it comes up, selecting nothing;
//   - other keys go on to the parent window (Escape closes a dialog).
//
// Grounds: a picture from a point of it (the macro manager's lists: bitmap 145 from (7, 22); the
// profile list: its dialog's own picture under the list).
//
//   SkinnedListView list(pictures, fonts);
//   list.Create(dialog, kProfileListRect, {Picture::SkinFile(kProfileManagerSkin), {1, 34}}, kProfileListStyle);
//   list.Bind(rows);
#include <functional>

#include "gui/win32/back_buffer.h"
#include "gui/win32/in_place_edit.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/window.h"
#include "screens/skinned_list.h"

namespace velmora::win32 {

class SkinnedListView final : public Window, private screens::SkinnedListView {
 public:
  // What the list shows behind its rows: `picture` from `origin` on.
  struct Ground {
    screens::Picture picture;
    screens::Point origin;
  };

  SkinnedListView(SkinPictures& pictures, SkinFonts& fonts) : pictures_(pictures), fonts_(fonts) {}
  ~SkinnedListView() override;

  // The list at `place` of `parent`'s client area.
  bool Create(HWND parent, const screens::Rect& place, Ground ground, const screens::ListStyle& style);
  // Shows these rows from now on and tells them what the user does.
  void Bind(screens::SkinnedListRows& rows);
  // An open edit box is kept now (the owner's click or menu comes first).
  void KeepOpenEdit();
  // Every row is as tall as "XYZ" in the list's font.
  int RowHeight() const { return rowHeight_; }

  // A right click on the list, at this point of the screen.
  std::function<void(POINT)> contextMenu;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // screens::SkinnedListView
  void RowInserted(int index) override;
  void RowRemoved(int index) override;
  void RowsCleared() override;
  void SelectionChanged() override;
  void OpenEditBox(int row, const std::u16string& text, bool digitsOnly) override;
  std::u16string EditBoxText() const override;
  void CloseEditBox() override;

  HFONT Font();
  int VisibleRows() const;
  // The row under a client point, -1 for none.
  int RowAt(int y) const;
  RECT RowRect(int row) const;
  void ScrollBy(int rows);
  void ShowRow(int row);
  void UserMoved(int row);
  void Repaint();

  SkinPictures& pictures_;
  SkinFonts& fonts_;
  BackBuffer buffer_;
  screens::SkinnedListRows* rows_ = nullptr;
  Ground ground_;
  screens::ListStyle style_;
  int rowHeight_ = 16;
  int top_ = 0;  // the first row shown
  InPlaceEdit edit_;
  LPARAM editOpening_ = 0;
};

}  // namespace velmora::win32
