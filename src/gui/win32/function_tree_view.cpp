/*
 * Draws and scrolls a two-level tree kept as rows_ plus one open flag per top row. Lines()
 * flattens these into the lines now on show, and hit testing, scrolling and painting all count in
 * those line numbers, with first_ as the topmost. Input changes the selection, the flags or first_
 * and ends in Repaint, which redraws the back buffer; WM_PAINT only copies it. Changes to the
 * number of lines go through ScrollTo, which brings the bar and first_ back in step.
 */
#include "gui/win32/function_tree_view.h"

#include <windowsx.h>

#include <algorithm>

#include "core/model/utf16.h"
#include "gui/win32/gdi_canvas.h"
#include "gui/win32/key_assignment_controls.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraFunctionTree";
constexpr int kWheelLines = 3;
using screens::kFunctionTreeRowHeight;

screens::Picture Glyph(bool open) {
  return screens::Picture::Resource(open ? screens::kOpenGroupGlyph : screens::kClosedGroupGlyph);
}

}  // namespace

bool FunctionTreeView::Create(HWND parent, const screens::Rect& place) {
  if (!CreateChild(kClassName, parent, {place.left, place.top, place.Right(), place.Bottom()}, WS_VSCROLL,
                   CS_DBLCLKS)) {
    return false;
  }
  // The whole place: the client area is narrower while the scroll bar shows.
  buffer_.Resize(place.Extent());
  return true;
}

// The place in select must exist in rows, as its indices are not checked. Replacing selected_
// together with rows_ keeps it from pointing into the old rows.
void FunctionTreeView::Fill(std::vector<screens::FunctionTreeRow> rows, std::optional<screens::FunctionTreePlace> select) {
  rows_ = std::move(rows);
  open_.assign(rows_.size(), false);
  selected_ = select;
  first_ = 0;
  int shownAt = -1;
  if (select) {
    // The group has to be open before Lines() is called, or the child would have no line to be
    // found at.
    if (select->child) open_[static_cast<std::size_t>(select->top)] = true;
    const std::vector<Line> lines = Lines();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<std::size_t>(i)].place == *select) shownAt = i;
  }
  ScrollTo(shownAt >= VisibleLineCount() ? shownAt - VisibleLineCount() + 1 : 0);
}

std::u16string FunctionTreeView::SelectedCatalogueName() const {
  return selected_ ? std::u16string(RowOf(*selected_).catalogueName) : std::u16string();
}

// Built anew on each call, so line numbers hold only until a group is toggled or the rows are
// replaced.
std::vector<FunctionTreeView::Line> FunctionTreeView::Lines() const {
  std::vector<Line> lines;
  for (int top = 0; top < static_cast<int>(rows_.size()); ++top) {
    lines.push_back({{top, std::nullopt}, 0});
    if (!open_[static_cast<std::size_t>(top)]) continue;
    const int children = static_cast<int>(rows_[static_cast<std::size_t>(top)].children.size());
    for (int child = 0; child < children; ++child) lines.push_back({{top, child}, 1});
  }
  return lines;
}

// The reference points into rows_ and ends with the next Fill.
const screens::FunctionTreeRow& FunctionTreeView::RowOf(const screens::FunctionTreePlace& place) const {
  const screens::FunctionTreeRow& top = rows_[static_cast<std::size_t>(place.top)];
  return place.child ? top.children[static_cast<std::size_t>(*place.child)] : top;
}

// Counts whole rows only, and at least 1 so that paging still moves in a very low window.
int FunctionTreeView::VisibleLineCount() const {
  RECT client{};
  GetClientRect(handle(), &client);
  return std::max(1, static_cast<int>(client.bottom) / kFunctionTreeRowHeight);
}

int FunctionTreeView::LineAt(int y) const {
  if (y < 0) return -1;
  const int line = first_ + y / kFunctionTreeRowHeight;
  return line < static_cast<int>(Lines().size()) ? line : -1;
}

screens::Rect FunctionTreeView::ItemRect(int line, int level) const {
  RECT client{};
  GetClientRect(handle(), &client);
  const int left = screens::kFunctionTreeIndent * (level + 1);
  return {left, (line - first_) * kFunctionTreeRowHeight, std::max(0, static_cast<int>(client.right) - left),
          kFunctionTreeRowHeight};
}

// Press and Repaint both take the size from here, so the clickable area matches the drawn glyph
// even when the picture is not available.
screens::Size FunctionTreeView::GlyphSize(bool open) {
  const DecodedPicture* glyph = pictures_.Get(Glyph(open));
  return glyph ? screens::Size{glyph->width, glyph->height} : screens::kGlyphSizeWithoutBitmap;
}

// Closing a group can leave first_ past the new end, so it goes through ScrollTo to be clamped.
// The selection stays: a selected child that is now hidden is still what SelectedCatalogueName
// returns.
void FunctionTreeView::Toggle(int top) {
  open_[static_cast<std::size_t>(top)] = !open_[static_cast<std::size_t>(top)];
  ScrollTo(first_);
}

void FunctionTreeView::Press(POINT at, bool doubleClick) {
  const int line = LineAt(at.y);
  if (line < 0) return;
  const Line shown = Lines()[static_cast<std::size_t>(line)];
  const bool group = !RowOf(shown.place).children.empty();
  if (group) {
    const bool open = open_[static_cast<std::size_t>(shown.place.top)];
    // Tested before selecting, so a press on the glyph leaves the selection alone. A double click
    // there arrives as two presses and toggles twice.
    if (screens::FunctionTreeToggleHit(ItemRect(line, shown.level), GlyphSize(open), {at.x, at.y}))
      return Toggle(shown.place.top);
  }
  selected_ = shown.place;
  if (group && doubleClick) return Toggle(shown.place.top);
  Repaint();
}

void FunctionTreeView::ScrollTo(int first) {
  const int lines = static_cast<int>(Lines().size());
  // The bar may come or go with the new lines and change the client area: set it first.
  SCROLLINFO bar{sizeof(bar), SIF_RANGE | SIF_PAGE, 0, lines - 1, static_cast<UINT>(VisibleLineCount()), 0, 0};
  SetScrollInfo(handle(), SB_VERT, &bar, FALSE);
  // With 25 lines and 10 visible, first_ stays within 0 to 15; when everything fits it is 0.
  first_ = std::clamp(first, 0, std::max(0, lines - VisibleLineCount()));
  // The position is set in a second step because it is clamped against the page and range just
  // stored.
  bar.fMask = SIF_POS;
  bar.nPos = first_;
  SetScrollInfo(handle(), SB_VERT, &bar, TRUE);
  Repaint();
}

void FunctionTreeView::ScrollBarMessage(WORD request) {
  SCROLLINFO bar{};
  bar.cbSize = sizeof(bar);
  bar.fMask = SIF_ALL;
  GetScrollInfo(handle(), SB_VERT, &bar);
  switch (request) {
    case SB_LINEUP: ScrollTo(first_ - 1); break;
    case SB_LINEDOWN: ScrollTo(first_ + 1); break;
    case SB_PAGEUP: ScrollTo(first_ - VisibleLineCount()); break;
    case SB_PAGEDOWN: ScrollTo(first_ + VisibleLineCount()); break;
    case SB_THUMBTRACK:
    // nTrackPos holds the full 32-bit position, while the message itself carries only 16 bits.
    case SB_THUMBPOSITION: ScrollTo(bar.nTrackPos); break;
    case SB_TOP: ScrollTo(0); break;
    // Deliberately past the end; ScrollTo clamps it to the last page.
    case SB_BOTTOM: ScrollTo(static_cast<int>(Lines().size())); break;
    default: break;
  }
}

void FunctionTreeView::Repaint() {
  if (!handle()) return;
  GdiCanvas canvas(buffer_, pictures_, fonts_);
  const screens::Size size = buffer_.size();
  canvas.Fill({0, 0, size.width, size.height}, screens::kFunctionTreeGround);
  const bool focused = GetFocus() == handle();
  const std::vector<Line> lines = Lines();
  // One line more than the whole rows, for a row cut off at the bottom edge.
  const int last = std::min(static_cast<int>(lines.size()), first_ + VisibleLineCount() + 1);
  for (int line = first_; line < last; ++line) {
    const Line& shown = lines[static_cast<std::size_t>(line)];
    const screens::Rect item = ItemRect(line, shown.level);
    // The band is filled first, across the full buffer width, so that glyph and text land on top
    // of it.
    if (screens::FunctionTreeBandShown(selected_ == shown.place, focused, false)) {
      canvas.Fill({0, item.top, size.width, item.height}, screens::kFunctionTreeBand);
    }
    const screens::FunctionTreeRow& row = RowOf(shown.place);
    if (!row.children.empty()) {
      const bool open = open_[static_cast<std::size_t>(shown.place.top)];
      canvas.DrawWholePicture(Glyph(open), screens::FunctionTreeGlyphRect(item, GlyphSize(open)).TopLeft());
    }
    screens::TextStyle style = ControlTextStyle();
    style.colour = screens::kFunctionTreeText;
    canvas.DrawText(Utf16ToUtf8(row.text), {item.left + screens::kFunctionTreeTextShift, item.top + 1, 0, 0}, style);
  }
  GdiFlush();
  InvalidateRect(handle(), nullptr, FALSE);
}

LRESULT FunctionTreeView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != handle()) SetFocus(handle());
      Press({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEWHEEL:
      // A delta of -240 is two notches towards the user: -2 * 3 taken from first_ moves the view
      // down 6 lines.
      ScrollTo(first_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines);
      return 0;
    case WM_VSCROLL:
      ScrollBarMessage(LOWORD(wParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Repaint();  // the band shows only while the tree has the focus
      return 0;
    // Also arrives when the scroll bar appears or goes, which changes the client width that
    // ItemRect uses. The buffer needs no resizing, as it covers the whole place.
    case WM_SIZE:
      Repaint();
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace velmora::win32
