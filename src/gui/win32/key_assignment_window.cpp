/*
 * Runs the key assignment dialog as a modal window that is created on the first Run and hidden,
 * not destroyed, between runs. Run loads the current key's record through Open, shows the window,
 * installs the keyboard hook and loops until End clears open_. Meanwhile HandleMessage passes
 * pointer and hooked keys to the screen, which calls back through the front-end methods to show
 * pages, fill the boxes and read selections. After the loop the hook and the main window's
 * disabled state are undone, and accepted_ decides whether the screen's request is returned.
 */
#include "gui/win32/key_assignment_window.h"

#include <windowsx.h>

#include "gui/win32/gdi_canvas.h"
#include "gui/win32/modal_dialog.h"
#include "gui/win32/host_action_chooser.h"
#include "gui/win32/key_assignment_controls.h"
#include "gui/win32/key_hook.h"
#include "gui/win32/message_box_prompts.h"
#include "gui/win32/wide_text.h"
#include "screens/key_assignment/function_tree_model.h"
#include "screens/text/texts.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraKeyAssignment";

const screens::Picture& Background() {
  static const screens::Picture picture = screens::Picture::SkinFile(screens::kKeyAssignmentBackground);
  return picture;
}

screens::Rect PlaceOf(const screens::ControlPlace& place) { return {place.left, place.top, place.width, place.height}; }

COLORREF Ref(screens::Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

}  // namespace

KeyAssignmentWindow::KeyAssignmentWindow(screens::ProgramState& program, SkinPictures& pictures, SkinFonts& fonts)
    : program_(program),
      pictures_(pictures),
      fonts_(fonts),
      screen_(program, *this),
      singleKey_(pictures, fonts),
      combination_(pictures, fonts),
      tree_(pictures, fonts) {
  // Passed as a function and not as a value, because there is no window yet: the first Run creates
  // it.
  screen_.SetPrompts(MessageBoxPrompts([this] { return handle(); }));
  // Focus on a capture box counts as the user's choice of that kind of key, except while
  // FocusQuietly moves it.
  singleKey_.focused = [this] {
    if (!quietFocus_) screen_.SingleKeyBoxFocused();
  };
  combination_.focused = [this] {
    if (!quietFocus_) screen_.CombinationBoxFocused();
  };
}

// The hook is let go while the base still holds the handle that RemoveHook compares with the
// owner.
KeyAssignmentWindow::~KeyAssignmentWindow() {
  RemoveHook();
  if (controlGround_) DeleteObject(controlGround_);
}

bool KeyAssignmentWindow::Create(HWND mainWindow) {
  // A provisional size: PlaceOver sets the one that follows from the background picture at each
  // Run, before the window is shown.
  const screens::Size size = screens::KeyAssignmentScreen::DialogSize({});
  if (!CreateTopLevel(kClassName, Wide(screens::Text("key_assignment.title")), WS_POPUP | WS_CLIPCHILDREN, 0, size.width,
                      size.height, mainWindow)) {
    return false;
  }
  if (!singleKey_.Create(handle(), PlaceOf(screens::kSingleKeyBoxPlace)) ||
      !combination_.Create(handle(), PlaceOf(screens::kCombinationBoxPlace)) ||
      !tree_.Create(handle(), PlaceOf(screens::kFunctionTreePlace))) {
    return false;
  }
  const screens::ControlPlace& list = screens::kMacroListPlace;
  // Created without WS_VISIBLE, so the list stays hidden until its page is shown.
  // LBS_NOINTEGRALHEIGHT keeps the given height instead of trimming it to whole rows.
  macroList_ = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, list.left,
                               list.top, list.width, list.height, handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!macroList_) return false;
  SendMessageW(macroList_, WM_SETFONT,
               reinterpret_cast<WPARAM>(fonts_.Get(screens::Face::Arial, kControlTextHeight, kControlTextWeight)), FALSE);
  // Made once and kept, because the list box paints with it after every WM_CTLCOLORLISTBOX.
  controlGround_ = CreateSolidBrush(Ref(kControlGround));
  return true;
}

std::optional<AssignmentRequest> KeyAssignmentWindow::Run(HWND mainWindow) {
  if (!screen_.HasCurrentKey()) return std::nullopt;
  if (!handle() && !Create(mainWindow)) return std::nullopt;
  const HWND focus = Open();
  PlaceOver(mainWindow);
  Repaint();
  EnableWindow(mainWindow, FALSE);
  // Set before the window is shown: activation sends WM_ACTIVATE, whose handler would otherwise
  // focus the control remembered from the previous run.
  lastFocus_ = focus;
  ShowWindow(handle(), SW_SHOW);
  SetForegroundWindow(handle());
  FocusQuietly(focus ? focus : handle());
  open_ = true;
  accepted_ = false;
  InstallHook();
  RunModalLoop(open_);
  open_ = false;
  RemoveHook();
  // The dialog can end without a button release, for instance by WM_CLOSE during a press, and
  // would then still hold the capture.
  if (GetCapture() == handle()) ReleaseCapture();
  // The main window takes input again before this one goes, so that it becomes the active one.
  EnableWindow(mainWindow, TRUE);
  ShowWindow(handle(), SW_HIDE);
  SetForegroundWindow(mainWindow);
  if (!accepted_) return std::nullopt;
  return screen_.Request();
}

void KeyAssignmentWindow::PlaceOver(HWND mainWindow) {
  const DecodedPicture* background = pictures_.Get(Background());
  const screens::Size size = screens::KeyAssignmentScreen::DialogSize(
      background ? screens::Size{background->width, background->height} : screens::Size{});
  // Buffer and window get the same size, so pointer positions in the client area match the painted
  // picture.
  buffer_.Resize(size);
  RECT main{};
  GetWindowRect(mainWindow, &main);
  const screens::Point at = screens::KeyAssignmentScreen::PlaceOver(
      screens::Rect::FromEdges(main.left, main.top, main.right, main.bottom), size);
  SetWindowPos(handle(), nullptr, at.x, at.y, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- opening -----------------------------------------------------------------------------------

HWND KeyAssignmentWindow::Open() {
  // Loading the record comes after the controls are filled and emptied: it checks the macro row
  // against the list's count, and text it shows in the boxes must not be wiped again.
  screen_.BeginOpening();
  std::vector<screens::FunctionTreeRow> rows = screens::BuildFunctionTree();
  // The row is looked up before the rows are moved into the tree, which leaves this vector
  // unusable.
  const std::optional<screens::FunctionTreePlace> selected = screens::FindFunctionRow(rows, screen_.Request().functionName);
  tree_.Fill(std::move(rows), selected);
  FillMacroList();
  drag_.End();
  pressedOnBackground_ = false;
  singleKey_.SetText({});
  combination_.SetText({});
  const HWND focus = LoadFromRecord();
  screen_.FinishOpening();
  return focus;
}

void KeyAssignmentWindow::FillMacroList() {
  ShowWindow(macroList_, SW_HIDE);
  SendMessageW(macroList_, LB_RESETCONTENT, 0, 0);
  for (const std::u16string& name : program_.macros.MacroNames()) {
    const std::wstring text(name.begin(), name.end());
    SendMessageW(macroList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // An index of -1 removes the selection.
  SendMessageW(macroList_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

HWND KeyAssignmentWindow::LoadFromRecord() {
  using Focus = screens::KeyAssignmentScreen::Opening::Focus;
  const screens::KeyAssignmentScreen::Opening opening =
      screen_.LoadFromRecord(program_.config.table[program_.config.currentKey.index]);
  // The control is returned and not focused here, since the window is not shown yet; Run moves the
  // focus later.
  switch (opening.focus) {
    case Focus::SingleKeyBox: return singleKey_.handle();
    case Focus::CombinationBox: return combination_.handle();
    case Focus::SingleKeyMode:
      // Called by hand because Run sets the focus quietly, which keeps the box's own callback from
      // reporting it.
      screen_.SingleKeyBoxFocused();
      return singleKey_.handle();
    case Focus::MacroList: {
      const int count = static_cast<int>(SendMessageW(macroList_, LB_GETCOUNT, 0, 0));
      // A stored row may lie past the end of the present list: with 3 macros row 2 is selected,
      // while row 3 becomes -1, no selection.
      SendMessageW(macroList_, LB_SETCURSEL, static_cast<WPARAM>(opening.macroRow < count ? opening.macroRow : -1), 0);
      return macroList_;
    }
    case Focus::None: break;
  }
  return nullptr;
}

void KeyAssignmentWindow::FocusQuietly(HWND control) {
  quietFocus_ = true;
  // SetFocus sends the focus messages before it returns, so the flag covers exactly the callbacks
  // this call causes.
  SetFocus(control);
  quietFocus_ = false;
}

// ---- the keyboard hook -------------------------------------------------------------------------

void KeyAssignmentWindow::InstallHook() {
  // Mode 0 asks for presses only. If Windows refuses the hook, the flag stays false and the dialog
  // still runs, with no keys captured.
  if (!hookInstalled_) hookInstalled_ = ProgramKeyHook().installhook(handle(), 0);
}

void KeyAssignmentWindow::RemoveHook() {
  // Another window may have taken the hook over in the meantime; without the owner test its hook
  // would be ended here.
  if (hookInstalled_ && ProgramKeyHook().Owner() == handle()) ProgramKeyHook().removehook();
  hookInstalled_ = false;
}

// ---- painting and messages ---------------------------------------------------------------------

void KeyAssignmentWindow::Repaint() {
  PaintDialog(handle(), buffer_, pictures_, fonts_, Background(), [this](screens::Canvas& canvas) { screen_.Paint(canvas); });
}

void KeyAssignmentWindow::End(bool accepted) {
  // Only records the outcome; hiding the window and undoing the modal state are left to Run once
  // its loop sees open_ false.
  accepted_ = accepted;
  open_ = false;
}

LRESULT KeyAssignmentWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN: {
      const screens::Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Remembers whether the press hit the background, as only such a press may become a drag.
      pressedOnBackground_ = screens::IsBackground(screen_.Look(), at);
      drag_.End();
      drag_.Anchor(handle());
      // The release comes here wherever the pointer is then, as it does for the press's window.
      SetCapture(handle());
      return 0;
    }
    case WM_MOUSEMOVE:
      if (drag_.active() || (pressedOnBackground_ && (wParam & MK_LBUTTON))) {
        // The captionless dialog follows the pointer while the button is held on its background.
        pressedOnBackground_ = false;
        drag_.Follow(handle());
        return 0;
      }
      if (screens::MovePointer(screen_.Look(), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) Repaint();
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != handle()) return 0;  // the press was on a control
      ReleaseCapture();
      pressedOnBackground_ = false;
      if (drag_.End()) return 0;  // the release ends the drag; it is no click
      // No value means the dialog stays open; true or false ends it as accepted or cancelled.
      if (const std::optional<bool> accepted = screen_.ReleaseAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
        End(*accepted);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Only a child control is remembered; if the focus is elsewhere, the earlier choice
        // stands.
        const HWND focus = GetFocus();
        if (focus && IsChild(handle(), focus)) lastFocus_ = focus;
      } else {
        // The focus coming back with the window keeps what the boxes captured.
        FocusQuietly(lastFocus_ && IsWindowVisible(lastFocus_) ? lastFocus_ : handle());
      }
      return 0;
    case WM_CTLCOLORLISTBOX:
      if (reinterpret_cast<HWND>(lParam) == macroList_) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(255, 255, 255));
        // The text background colour covers the cells behind the letters and the returned brush
        // the rest, so both use the same colour.
        SetBkColor(dc, Ref(kControlGround));
        return reinterpret_cast<LRESULT>(controlGround_);
      }
      break;
    case KeyHook::kHookedKeyMessage:
      // Hooked keys are posted, so one may still arrive after the hook has ended; the flag drops
      // it. A non-zero lParam marks a release.
      if (hookInstalled_ && lParam == 0) screen_.KeyHooked(static_cast<int>(wParam));
      return 0;
    case KeyHook::kHookRemovedMessage:
      // Also reached when another window takes the hook over, so RemoveHook later has nothing to
      // undo.
      hookInstalled_ = false;
      return 0;
    case WM_CLOSE:
      // Closing counts as cancelling and skips the default handling, which would destroy the
      // window that the next Run reuses.
      End(false);
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

// ---- the screen's front end ------------------------------------------------------------------

void KeyAssignmentWindow::ShowPageControls(int page) {
  // A page that matches none of these leaves all four controls hidden.
  const auto show = [](HWND control, bool shown) { ShowWindow(control, shown ? SW_SHOW : SW_HIDE); };
  show(singleKey_.handle(), page == screens::kPageKeys);
  show(combination_.handle(), page == screens::kPageKeys);
  show(macroList_, page == screens::kPageMacro);
  show(tree_.handle(), page == screens::kPageFunction);
}

// Not a quiet move: the box's callback runs and tells the screen that the single key box has the
// focus.
void KeyAssignmentWindow::FocusSingleKeyBox() { SetFocus(singleKey_.handle()); }

std::optional<int> KeyAssignmentWindow::SelectedMacroRow() const {
  // LB_ERR is -1, the answer when no row is selected.
  const LRESULT row = SendMessageW(macroList_, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return std::nullopt;
  return static_cast<int>(row);
}

// With this window as owner, the chooser is in the foreground while open, so the hook lets typed
// keys through to it.
screens::BrowseChoice KeyAssignmentWindow::Browse(int row) { return ChooseHostActionPath(handle(), row); }

}  // namespace velmora::win32
