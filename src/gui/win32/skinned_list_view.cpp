/*
 * Draws the bound rows into a back buffer and turns mouse and keyboard input into calls on them.
 * The rows own the count, the selection and the edit state, while the view keeps the scroll
 * position, the row height and the edit box. Input reaches the rows through UserMoved and the edit
 * calls; changes in the rows come back through the private overrides, which repaint. Create makes
 * the window and buffer that painting needs, Bind attaches the rows, and bound rows must outlive
 * the view, whose destructor still calls them.
 */
#include "gui/win32/skinned_list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "core/model/utf16.h"
#include "gui/win32/gdi_canvas.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraSkinnedList";
// Used for the measured font and for the drawn text alike; if the two differed, the row height
// would not fit the text.
constexpr int kFontWeight = 700;
constexpr int kWheelRows = 3;

// On Windows wchar_t and char16_t are both 16 bits wide, so units are copied one for one,
// surrogate pairs included.
std::wstring ToWide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
std::u16string FromWide(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

SkinnedListView::~SkinnedListView() {
  edit_.Close();
  if (rows_) rows_->SetView(nullptr);
}

bool SkinnedListView::Create(HWND parent, const screens::Rect& place, Ground ground, const screens::ListStyle& style) {
  ground_ = std::move(ground);
  style_ = style;
  const RECT area{place.left, place.top, place.Right(), place.Bottom()};
  // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and the double click could not open the
  // edit box.
  if (!CreateChild(kClassName, parent, area, WS_VISIBLE | WS_CLIPCHILDREN, CS_DBLCLKS)) return false;
  buffer_.Resize({place.width, place.height});
  // The height of "XYZ" in the list's font.
  HDC dc = buffer_.dc();
  HGDIOBJ previous = SelectObject(dc, Font());
  SIZE extent{};
  GetTextExtentPoint32W(dc, L"XYZ", 3, &extent);
  SelectObject(dc, previous);
  // At least 1, because RowAt and VisibleRows divide by it.
  rowHeight_ = std::max<int>(1, extent.cy);
  Repaint();
  return true;
}

void SkinnedListView::Bind(screens::SkinnedListRows& rows) {
  // The former rows are detached first, so that they no longer report to a view showing others.
  if (rows_) rows_->SetView(nullptr);
  rows_ = &rows;
  rows_->SetView(this);
  top_ = 0;
  Repaint();
}

HFONT SkinnedListView::Font() { return fonts_.Get(style_.face, style_.cellHeight, kFontWeight); }

void SkinnedListView::KeepOpenEdit() {
  if (rows_ && rows_->Editing()) rows_->EndEdit(true);
}

// ---- rows and scrolling ----------------------------------------------------------------------

int SkinnedListView::VisibleRows() const { return std::max(1, buffer_.size().height / rowHeight_); }

int SkinnedListView::RowAt(int y) const {
  // A negative y is refused before the division, which rounds towards zero: -5 / 16 would give 0
  // and hit the first row shown. With top_ 4 and rows 16 high, y 40 gives row 4 + 2 = 6.
  if (!rows_ || y < 0) return -1;
  const int row = top_ + y / rowHeight_;
  return row < rows_->Count() ? row : -1;
}

RECT SkinnedListView::RowRect(int row) const {
  const int top = (row - top_) * rowHeight_;
  return RECT{0, top, buffer_.size().width, top + rowHeight_};
}

void SkinnedListView::ScrollBy(int rows) {
  const int count = rows_ ? rows_->Count() : 0;
  // The last row stops at the bottom edge: with 10 rows and 4 visible, top_ 5 scrolled by 3
  // becomes 6, not 8. A list shorter than the view stays at 0.
  top_ = std::clamp(top_ + rows, 0, std::max(0, count - VisibleRows()));
  Repaint();
}

// Scrolls no further than needed and leaves the repaint to the caller. With top_ 0 and 4 visible
// rows, row 6 gives 6 - 4 + 1 = 3, so rows 3 to 6 show.
void SkinnedListView::ShowRow(int row) {
  if (row < 0) return;
  if (row < top_) top_ = row;
  else if (row >= top_ + VisibleRows()) top_ = row - VisibleRows() + 1;
}

void SkinnedListView::UserMoved(int row) {
  // Takes any number, so callers may pass RowAt's -1 or the count - 1 of an empty list; nothing
  // changes then.
  if (!rows_ || row < 0 || row >= rows_->Count()) return;
  ShowRow(row);
  rows_->UserSelected(row);
  Repaint();
}

// ---- the rows' view --------------------------------------------------------------------------

void SkinnedListView::RowInserted(int) { Repaint(); }
// Scrolling by 0 clamps top_ again, since the shorter list may now end above it.
void SkinnedListView::RowRemoved(int) { ScrollBy(0); }

void SkinnedListView::RowsCleared() {
  top_ = 0;
  Repaint();
}

void SkinnedListView::SelectionChanged() {
  ShowRow(rows_ ? rows_->Selected() : -1);
  Repaint();
}

void SkinnedListView::OpenEditBox(int row, const std::u16string& text, bool digitsOnly) {
  // Scrolling comes first, because RowRect depends on top_ and the box must lie over the row's
  // final place.
  ShowRow(row);
  Repaint();
  RECT place = RowRect(row);
  place.top -= 2;  // 2 pixels taller above and below
  place.bottom += 2;
  // Kept to compare with the lParam of kEndMessage, which tells this opening's end from that of an
  // earlier box.
  editOpening_ = edit_.Open(handle(), place, ToWide(text), Font(), digitsOnly);
}

std::u16string SkinnedListView::EditBoxText() const { return FromWide(edit_.Text()); }

void SkinnedListView::CloseEditBox() {
  edit_.Close();
  Repaint();
}

// ---- painting --------------------------------------------------------------------------------

void SkinnedListView::Repaint() {
  // Calls that come before the window and its buffer exist do nothing.
  if (!handle() || !buffer_.dc()) return;
  const screens::Size size = buffer_.size();
  GdiCanvas canvas(buffer_, pictures_, fonts_);
  canvas.Fill({0, 0, size.width, size.height}, {});
  canvas.DrawPicture(ground_.picture, {ground_.origin.x, ground_.origin.y, size.width, size.height}, {0, 0});
  if (rows_) {
    const bool enabled = IsWindowEnabled(handle()) != FALSE;
    for (int row = top_; row < rows_->Count(); ++row) {
      const RECT area = RowRect(row);
      // A row partly below the edge is still drawn; the first one wholly outside ends the loop.
      if (area.top >= size.height) break;
      const screens::ListRowLook look = rows_->Look(row, enabled, style_.colours);
      const std::string text = Utf16ToUtf8(look.text);
      screens::TextStyle textStyle;
      textStyle.face = style_.face;
      textStyle.cellHeight = style_.cellHeight;
      textStyle.weight = kFontWeight;
      // The shadow goes first so that the text itself lies over it.
      if (look.shadow) {
        textStyle.colour = *look.shadow;
        const int offset = style_.colours.shadowOffset;
        canvas.DrawText(text, {area.left + offset, area.top + offset, 0, 0}, textStyle);
      }
      textStyle.colour = look.text_colour;
      canvas.DrawText(text, {area.left, area.top, 0, 0}, textStyle);
      if (look.icon != 0) {
        canvas.DrawWholePicture(screens::Picture::Resource(look.icon),
                                {area.right - screens::kIconFromRight, area.top});
      }
    }
  }
  // GDI may hold drawing calls back in a batch; this carries them out before the buffer is shown.
  GdiFlush();
  InvalidateRect(handle(), nullptr, FALSE);
}

// ---- input -----------------------------------------------------------------------------------

LRESULT SkinnedListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
      KeepOpenEdit();
      SetFocus(handle());
      UserMoved(RowAt(GET_Y_LPARAM(lParam)));
      return 0;
    case WM_LBUTTONDBLCLK: {
      KeepOpenEdit();
      SetFocus(handle());
      const int row = RowAt(GET_Y_LPARAM(lParam));
      UserMoved(row);
      // Editing acts on the rows' selection, so it begins only if that really is the row clicked.
      if (rows_ && row >= 0 && rows_->Selected() == row) rows_->BeginEditSelected();
      return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      if (message == WM_RBUTTONDOWN) KeepOpenEdit();
      const screens::MenuButtonEdge edge =
          message == WM_RBUTTONDOWN ? screens::MenuButtonEdge::Press : screens::MenuButtonEdge::Release;
      if (!rows_ || rows_->MenuOn() != edge) return 0;
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(handle(), &at);
      if (contextMenu) contextMenu(at);
      return 0;
    }
    case WM_MOUSEWHEEL:
      KeepOpenEdit();
      // Only the sign of the delta counts: a turn away from the user moves three rows up, whatever
      // its size.
      ScrollBy(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -kWheelRows : kWheelRows);
      return 0;
    case WM_KEYDOWN: {
      const int count = rows_ ? rows_->Count() : 0;
      const int selected = rows_ ? rows_->Selected() : -1;
      switch (wParam) {
        // With nothing selected, Up and Down both pick the first row. At the ends the selection
        // stays: Down on row 4 of 5 gives min(4, 5) = 4.
        case VK_UP: UserMoved(selected < 0 ? 0 : std::max(0, selected - 1)); return 0;
        case VK_DOWN: UserMoved(selected < 0 ? 0 : std::min(count - 1, selected + 1)); return 0;
        case VK_HOME: UserMoved(0); return 0;
        case VK_END: UserMoved(count - 1); return 0;
        default:
          // Escape and the rest belong to the window around the list.
          return SendMessageW(GetParent(handle()), message, wParam, lParam);
      }
    }
    case InPlaceEdit::kEndMessage:
      // A message of the box still open (not of one closed since).
      if (rows_ && edit_.IsOpen() && lParam == editOpening_) rows_->EndEdit(wParam != 0);
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace velmora::win32
