/*
 * Runs a modal box with its own message loop and returns the button that answered. Run measures
 * the text, sizes the window around it, adds one or two buttons and disables the owner; the loop
 * then dispatches messages until HandleMessage has put a value into answer_. The handlers do not
 * close the window: Run enables the owner again and hides the box, and the Window destructor
 * destroys it. Each way out without an answer gives the escape button.
 */
#include "gui/win32/skinned_message_box.h"

#include <algorithm>
#include <optional>

#include "gui/win32/skin_fonts.h"
#include "gui/win32/wide_text.h"
#include "gui/win32/window.h"
#include "screens/skin_palette.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraMessageBox";
// These must stay the standard IDOK and IDCANCEL, which IsDialogMessageW sends for Return and
// Escape.
constexpr int kOkId = IDOK;
constexpr int kCancelId = IDCANCEL;
constexpr int kMargin = 18;
constexpr int kTextCell = 16;
constexpr int kMaximumTextWidth = 420;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;

COLORREF Ref(screens::Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

// Hides the GDI function of the same name inside this namespace, hence the :: on the call below.
// The brush is made and deleted on each call.
void FillRect(HDC dc, const RECT& rect, screens::Colour colour) {
  HBRUSH brush = CreateSolidBrush(Ref(colour));
  ::FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

class MessageBoxWindow final : public Window {
 public:
  MessageBoxWindow(std::wstring text, screens::MessageBoxButtons buttons) : text_(std::move(text)), buttons_(buttons) {}

  screens::MessageButton Run(HWND owner, const std::wstring& caption) {
    // The font must be there before MeasureText and AddButton, which both use it.
    font_ = fonts_.Get(screens::Face::Hei, kTextCell, FW_NORMAL);
    const SIZE textSize = MeasureText();
    const int buttonCount = buttons_.cancelShown ? 2 : 1;
    // With both buttons this is 2 * 76 + 8 = 160.
    const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    const int clientWidth = std::max({static_cast<int>(textSize.cx), screens::kMessageBoxMinimumWidth, buttonsWidth}) +
                            2 * kMargin;
    // One line of text 16 high gives 18 + 16 + 18 + 26 + 18 = 96.
    const int clientHeight = kMargin + textSize.cy + kMargin + kButtonHeight + kMargin;
    textRect_ = {kMargin, kMargin, clientWidth - kMargin, kMargin + textSize.cy};

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, clientWidth, clientHeight};
    // Turns the wanted client size into the outer size that window creation takes; the styles here
    // must match those passed to CreateTopLevel.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    if (!CreateTopLevel(kClassName, caption, style, WS_EX_DLGMODALFRAME, frame.right - frame.left,
                        frame.bottom - frame.top, owner)) {
      // The owner has not been disabled yet, so nothing needs undoing.
      return buttons_.escapeButton;
    }
    // Buttons are aligned to the right margin: in a client 300 wide, two start at 300 - 18 - 160 =
    // 122 and 122 + 76 + 8 = 206, and the second ends at 282.
    int left = clientWidth - kMargin - buttonsWidth;
    const int top = clientHeight - kMargin - kButtonHeight;
    AddButton(kOkId, screens::kOkButtonText, left, top);
    if (buttons_.cancelShown) AddButton(kCancelId, screens::kCancelButtonText, left + kButtonWidth + kButtonGap, top);
    CentreOver(owner);

    // Remembered so that an owner already disabled, for instance by another modal window, is not
    // enabled on the way out.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetFocus(GetDlgItem(handle(), IdOf(buttons_.defaultButton)));
    MSG message;
    while (!answer_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
      // Handles Tab, Return and Escape for the buttons; a message it has taken must not be
      // dispatched a second time.
      if (IsDialogMessageW(handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // GetMessageW has removed the WM_QUIT that ended this loop, so it is posted again for the loop
    // outside, with its exit code.
    if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
    // The owner comes back before this box goes, so that it, not another program, is activated.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    ShowWindow(handle(), SW_HIDE);
    if (owner) SetActiveWindow(owner);
    return answer_.value_or(buttons_.escapeButton);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area itself; reporting the erase as done avoids a
        // flicker of another background.
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle(), &paint);
        RECT client{};
        GetClientRect(handle(), &client);
        FillRect(dc, client, screens::palette::kWindow);
        HGDIOBJ oldFont = SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, Ref(screens::palette::kText));
        RECT text = textRect_;
        // The flags must match those in MeasureText, or the text would wrap differently from the
        // size measured for it.
        DrawTextW(dc, text_.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, oldFont);
        EndPaint(handle(), &paint);
        return 0;
      }
      case WM_DRAWITEM:
        // Owner-drawn buttons have no look of their own: Windows asks their parent to draw them
        // through this message.
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case kOkId:
            // Return comes as OK whichever button has the focus: the focused one answers.
            answer_ = GetFocus() == GetDlgItem(handle(), kCancelId) ? screens::MessageButton::Cancel
                                                                     : screens::MessageButton::Ok;
            return 0;
          case kCancelId:
            // The Cancel button, or Escape (which the dialog keys send as Cancel).
            answer_ = buttons_.cancelShown ? screens::MessageButton::Cancel : buttons_.escapeButton;
            return 0;
          default:
            break;
        }
        break;
      case WM_CLOSE:
        // Returning without the default handling keeps the window alive, as Run still has to hide
        // it after the loop.
        answer_ = buttons_.escapeButton;
        return 0;
      default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
  }

 private:
  static int IdOf(screens::MessageButton button) { return button == screens::MessageButton::Cancel ? kCancelId : kOkId; }

  // DT_CALCRECT draws nothing and fits the rectangle to the text wrapped at 420 pixels. A single
  // word wider than that widens the result, and the box with it.
  SIZE MeasureText() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    RECT rect{0, 0, kMaximumTextWidth, 0};
    DrawTextW(dc, text_.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    // Empty text still gets the height of one line, 16 pixels.
    return SIZE{rect.right - rect.left, std::max<LONG>(rect.bottom - rect.top, kTextCell)};
  }

  void AddButton(int id, const char* text, int left, int top) {
    HWND button = CreateWindowExW(0, L"BUTTON", Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                  left, top, kButtonWidth, kButtonHeight, handle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }

  void DrawButton(const DRAWITEMSTRUCT& item) {
    using namespace screens::palette;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    RECT rect = item.rcItem;
    FillRect(item.hDC, rect, focused ? kAccent : kLine);  // the border: red on the button Return answers
    // Shrinking by one pixel before the second fill leaves the first colour visible as a one-pixel
    // border.
    InflateRect(&rect, -1, -1);
    FillRect(item.hDC, rect, pressed ? kAccentDark : kButton);
    // Room for 15 characters and the terminator; GetWindowTextW cuts a longer label.
    wchar_t label[16]{};
    GetWindowTextW(item.hwndItem, label, 16);
    HGDIOBJ oldFont = SelectObject(item.hDC, font_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, Ref(kText));
    DrawTextW(item.hDC, label, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, oldFont);
  }

  // A hidden or minimised owner has no useful place on the screen, so the work area stands in for
  // it. Over an owner from 100 to 900, a box 300 wide starts at 100 + (800 - 300) / 2 = 350.
  void CentreOver(HWND owner) {
    RECT area{};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
      GetWindowRect(owner, &area);
    else
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(handle(), &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(handle(), nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  std::wstring text_;
  screens::MessageBoxButtons buttons_;
  SkinFonts fonts_;
  // Borrowed from fonts_, which deletes it.
  HFONT font_ = nullptr;
  RECT textRect_{};
  std::optional<screens::MessageButton> answer_;
};

}  // namespace

screens::MessageButton RunSkinnedMessageBox(HWND owner, const std::string& caption, const std::string& text,
                                            screens::MessageBoxButtons buttons) {
  MessageBoxWindow box(Wide(text), buttons);
  return box.Run(owner, Wide(caption));
}

}  // namespace velmora::win32
