/*
 * Hosts the macro manager screen in a modal popup: window messages go in to screen_, and the
 * screen calls back through the front-end overrides for the loop box, the key hook, the name timer
 * and repainting. Run covers one whole opening: it builds the window and its controls, opens the
 * screen, disables the main window and pumps messages until open_ turns false. EndDialog turns it
 * false and records in ok_ whether Run hands back the edit. Steps given to Later travel through
 * the window's message queue and run from HandleMessage.
 */
#include "gui/win32/macro_manager_window.h"

#include <windowsx.h>

#include "gui/win32/gdi_canvas.h"
#include "gui/win32/modal_dialog.h"
#include "gui/win32/key_hook.h"
#include "gui/win32/message_box_prompts.h"
#include "gui/win32/popup_menu.h"
#include "gui/win32/wide_text.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraMacroManager";
// The LPARAM carries a heap-allocated std::function, which the handler takes over and deletes.
constexpr UINT kRunStepMessage = WM_APP + 1;
constexpr UINT_PTR kNameTimer = 1;
constexpr int kHookModePressesAndReleases = 1;

const screens::Picture& Background() {
  static const screens::Picture picture = screens::Picture::SkinFile(screens::kMacroManagerBackground);
  return picture;
}

// The macro manager's lists show program bitmap 145 behind their rows.
SkinnedListView::Ground ListGround() {
  return {screens::Picture::Resource(screens::kListGroundBitmap), screens::kListGroundOrigin};
}

}  // namespace

MacroManagerWindow::MacroManagerWindow(screens::ProgramState& program, SkinPictures& pictures, SkinFonts& fonts)
    : pictures_(pictures), fonts_(fonts), screen_(program, *this), macroList_(pictures, fonts),
      stepList_(pictures, fonts) {
  screen_.SetPrompts(MessageBoxPrompts([this] { return handle(); }));
  loopBox_.edited = [this](const std::wstring& text) {
    // wchar_t is 16 bits wide on Windows, so copying unit by unit keeps the UTF-16 text unchanged.
    const std::u16string digits(text.begin(), text.end());
    screen_.LoopTextChanged(digits);
    screen_.LoopTextEdited(digits);
  };
}

// After a normal opening Run has already called Closed, so Closed must tolerate a second call.
// Front-end calls made from here still reach this class's overrides, because the members and the
// window's base are destroyed only afterwards.
MacroManagerWindow::~MacroManagerWindow() { screen_.Closed(); }

bool MacroManagerWindow::Create(HWND mainWindow) {
  const DecodedPicture* background = pictures_.Get(Background());
  // Without a background picture an empty size goes in, which leaves the window's size to
  // DialogSize.
  const screens::Size size = screens::MacroManagerScreen::DialogSize(
      background ? screens::Size{background->width, background->height} : screens::Size{});
  if (!CreateTopLevel(kClassName, Wide(screens::Text(screens::kMacroManagerTitle)), WS_POPUP | WS_CLIPCHILDREN, 0,
                      size.width, size.height, mainWindow)) {
    return false;
  }
  RECT main{};
  GetWindowRect(mainWindow, &main);
  // A popup window is placed in screen coordinates, the same ones GetWindowRect gives for the main
  // window, so no conversion is needed.
  const screens::Point at = screens::MacroManagerScreen::PlaceOver(
      screens::Rect::FromEdges(main.left, main.top, main.right, main.bottom), size);
  SetWindowPos(handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // PaintDialog takes the area it fills from this buffer, so the buffer must have the window's
  // size before the first repaint.
  buffer_.Resize(size);

  // The first control that fails stops the rest, and Run then returns null before it has disabled
  // the main window.
  if (!macroList_.Create(handle(), screens::kMacroListRect, ListGround(), screens::kMacroListStyle) ||
      !stepList_.Create(handle(), screens::kStepListRect, ListGround(), screens::kMacroListStyle) ||
      !loopBox_.Create(handle(), screens::kLoopBoxRect, screens::kLoopBoxLook,
                       fonts_.Get(screens::Face::Arial, screens::kLoopBoxLook.fontHeight, screens::kLoopBoxLook.fontWeight),
                       screens::kLoopDigits)) {
    return false;
  }
  macroList_.Bind(screen_.MacroList());
  stepList_.Bind(screen_.StepList());
  // The menu acts on the row selected before the right click.
  stepList_.contextMenu = [this](POINT at) { ShowStepMenu(at); };
  return true;
}

std::unique_ptr<MacroLibraryEdit> MacroManagerWindow::Run(HWND mainWindow) {
  if (!Create(mainWindow)) return nullptr;
  // Starting from false makes an ending that bypasses EndDialog, such as the program quitting,
  // count as Cancel.
  ok_ = false;
  screen_.Open();
  EnableWindow(mainWindow, FALSE);
  ShowWindow(handle(), SW_SHOW);
  SetForegroundWindow(handle());
  SetFocus(macroList_.handle());
  open_ = true;
  // The loop holds a reference to open_, so an EndDialog called while a message is handled is seen
  // at the loop's next test.
  RunModalLoop(open_);
  open_ = false;
  // However the dialog ended: edits closed unkept, the hook removed, the timer stopped.
  screen_.Closed();
  // The main window takes input again before this one goes, so that it becomes the active one.
  EnableWindow(mainWindow, TRUE);
  ShowWindow(handle(), SW_HIDE);
  SetForegroundWindow(mainWindow);
  // The edit is fetched after Closed, so Closed has to leave a confirmed edit in place.
  return ok_ ? screen_.Edit() : nullptr;
}

void MacroManagerWindow::ShowStepMenu(POINT at) {
  const int chosen = ChooseFromMenu(handle(), screens::StepMenu(), at);
  // Zero is taken as no choice, so a step command with that value could not be run from the menu.
  if (chosen != 0) screen_.RunStepCommand(static_cast<screens::StepCommand>(chosen));
}

// ---- input -----------------------------------------------------------------------------------

void MacroManagerWindow::LeftPressed(POINT at) {
  // A click beside the lists ends their open edit first (kept), as the box's loss of focus does.
  macroList_.KeepOpenEdit();
  stepList_.KeepOpenEdit();
  // The capture brings the release here even when the pointer has left the window.
  SetCapture(handle());
  if (!screens::MacroManagerScreen::DragsAt({at.x, at.y})) return;
  drag_.Start(handle());
}

LRESULT MacroManagerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
      LeftPressed({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      if (drag_.Move(handle(), wParam)) return 0;
      // With the capture held the pointer may be left of or above the window. These macros keep
      // the sign: a low word of 0xFFFF reads as -1, not 65535.
      screen_.PointerMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == handle()) ReleaseCapture();
      if (drag_.End()) return 0;  // the release ends the drag; it is no click
      screen_.LeftClickReleased({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      // Enter and Escape belong to the focused control (the in-place edit box); they never end
      // the dialog.
      return 0;
    case WM_COMMAND:
      if (loopBox_.HandleCommand(wParam, lParam)) return 0;
      break;
    // An edit control asks for its colours with WM_CTLCOLOREDIT while enabled and with
    // WM_CTLCOLORSTATIC while disabled, so the loop box needs both.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (const std::optional<LRESULT> colours = loopBox_.HandleColour(message, wParam, lParam)) return *colours;
      break;
    case KeyHook::kHookedKeyMessage:
      screen_.HookedKey(static_cast<int>(wParam), lParam != 0);
      return 0;
    case KeyHook::kHookRemovedMessage:
      // Heard late, after this window took the hook again, it ends nothing.
      if (ProgramKeyHook().Owner() != handle()) screen_.HookRemoved();
      return 0;
    case WM_CLOSE:
      // Alt+F4: Cancel.
      EndDialog(false);
      return 0;
    case kRunStepMessage: {
      // The pointer takes ownership before the step runs, so the function is freed even if the
      // step throws.
      std::unique_ptr<std::function<void()>> step(reinterpret_cast<std::function<void()>*>(lParam));
      if (step && *step) (*step)();
      return 0;
    }
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

// ---- the screen's front end ------------------------------------------------------------------

std::u16string MacroManagerWindow::LoopBoxText() const {
  const std::wstring text = loopBox_.Text();
  return std::u16string(text.begin(), text.end());
}

void MacroManagerWindow::ShowLoopBoxText(const std::u16string& text, int maxLength) {
  loopBox_.Show(std::wstring(text.begin(), text.end()), maxLength);
}

void MacroManagerWindow::SetLoopBoxLimit(int maxLength) { loopBox_.SetLimit(maxLength); }
void MacroManagerWindow::EnableLoopBox(bool enabled) { loopBox_.Enable(enabled); }

bool MacroManagerWindow::InstallKeyHook() {
  return ProgramKeyHook().installhook(handle(), kHookModePressesAndReleases);
}

void MacroManagerWindow::RemoveKeyHook() {
  // The owner is compared first so that a hook since taken by another window stays installed.
  if (ProgramKeyHook().Owner() == handle()) ProgramKeyHook().removehook();
}

// Once the post succeeds, the queued message owns the heap copy. With no window, or when the post
// fails, the copy is deleted here and the step does not run.
void MacroManagerWindow::Later(std::function<void()> step) {
  auto* carried = new std::function<void()>(std::move(step));
  if (!handle() || !PostMessageW(handle(), kRunStepMessage, 0, reinterpret_cast<LPARAM>(carried))) delete carried;
}

void MacroManagerWindow::RunNameTimer(bool running) {
  if (!handle()) return;
  if (running) StartTimer(kNameTimer, screens::kNameTimerMs, [this] { screen_.SyncNamesFromList(); }, true);
  else StopTimer(kNameTimer);
}

// Only marks the end. Run does the closing work after the current message has returned, so the
// screen can call this from inside its own handlers.
void MacroManagerWindow::EndDialog(bool ok) {
  ok_ = ok;
  open_ = false;
}

void MacroManagerWindow::Repaint() {
  PaintDialog(handle(), buffer_, pictures_, fonts_, Background(), [this](screens::Canvas& canvas) { screen_.Paint(canvas); });
}

}  // namespace velmora::win32
