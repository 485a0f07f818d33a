/*
 * Wraps one child EDIT control whose parent passes on the messages Windows sends about it. User
 * edits come in through HandleCommand and leave through `edited`; colour requests come in through
 * HandleColour and are answered from the look kept by Create. Until Create has made the control,
 * the calls find no box and have no effect.
 */
#include "gui/win32/number_box.h"

#include <vector>

namespace velmora::win32 {

namespace {

COLORREF Ref(screens::Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

}  // namespace

NumberBox::~NumberBox() {
  if (box_) DestroyWindow(box_);
  if (ground_) DeleteObject(ground_);
}

bool NumberBox::Create(HWND parent, const screens::Rect& place, const screens::NumberBoxLook& look, HFONT font,
                       int maxDigits) {
  look_ = look;
  box_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                         place.left, place.top, place.width, place.height, parent, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
  if (!box_) return false;
  if (!ground_) ground_ = CreateSolidBrush(Ref(look_.ground));
  SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetLimit(maxDigits);
  return true;
}

std::wstring NumberBox::Text() const {
  if (!box_) return {};
  // The reported length leaves out the terminating null: "12" gives 2, so the buffer holds 3.
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(box_)) + 1);
  const int length = GetWindowTextW(box_, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

void NumberBox::Show(const std::wstring& text, int maxDigits) {
  if (!box_) return;
  // SetWindowTextW sends EN_CHANGE before it returns, so HandleCommand runs inside this call and
  // the flag keeps `edited` quiet.
  showing_ = true;
  SetLimit(maxDigits);
  SetWindowTextW(box_, text.c_str());
  showing_ = false;
}

void NumberBox::SetLimit(int maxDigits) {
  // The limit holds back typing only, not text set by the program, and 0 means the system's
  // maximum rather than no digits.
  if (box_) SendMessageW(box_, EM_LIMITTEXT, static_cast<WPARAM>(maxDigits), 0);
}

void NumberBox::Enable(bool enabled) {
  if (box_) EnableWindow(box_, enabled ? TRUE : FALSE);
}

bool NumberBox::HandleCommand(WPARAM wParam, LPARAM lParam) {
  if (!box_ || reinterpret_cast<HWND>(lParam) != box_) return false;
  if (HIWORD(wParam) == EN_CHANGE && !showing_ && edited) edited(Text());
  return true;
}

std::optional<LRESULT> NumberBox::HandleColour(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!box_ || reinterpret_cast<HWND>(lParam) != box_) return std::nullopt;
  // A disabled EDIT control asks with WM_CTLCOLORSTATIC, so both messages are needed.
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return std::nullopt;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, Ref(IsWindowEnabled(box_) ? look_.digits : look_.disabledDigits));
  SetBkColor(dc, Ref(look_.ground));
  // The system only borrows this brush; the box keeps it until its destructor.
  return reinterpret_cast<LRESULT>(ground_);
}

}  // namespace velmora::win32
