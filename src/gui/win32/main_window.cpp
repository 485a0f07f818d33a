/*
 * Connects the main window screen to a real window: mouse messages become calls on screen_, and
 * Follow acts on the PointerResult that comes back. Repaints are composed in buffer_ and reach the
 * window with its next paint message. Create comes before InitControls and RepaintAll, since it
 * makes the window and sizes that buffer. Dialogs open through callbacks given to the screen and
 * share this window's pictures and fonts. A close request does not destroy the window here; it
 * calls the ended handler.
 */
#include "gui/win32/main_window.h"

#include <windowsx.h>

#include "gui/win32/about_box.h"
#include "gui/win32/gdi_canvas.h"
#include "gui/win32/key_assignment_window.h"
#include "gui/win32/macro_manager_window.h"
#include "gui/win32/profile_manager_window.h"
#include "gui/win32/wide_text.h"
#include "screens/about/about_box.h"
#include "screens/program_name.h"

namespace velmora::win32 {

namespace {

// The macro manager uses the same number without a clash, because each window handles its own.
// Within this window it must differ from the messages otherMessage expects, since the switch takes
// this one first.
constexpr UINT kRunStepMessage = WM_APP + 1;
constexpr wchar_t kClassName[] = L"VelmoraMainWindow";
// The About item of the window menu; the low four bits of a window-menu command are the system's.
constexpr UINT kAboutCommand = 0x0010;
// The language items, one command each from here on, in the order of the screen's language menu.
constexpr UINT kFirstLanguageCommand = 0x0100;
// A step of 16 keeps the low four bits clear, so the 0xFFF0 mask in HandleMessage leaves each
// command unchanged: the third language is 0x0120.
constexpr UINT kCommandStep = 0x0010;

}  // namespace

MainWindow::MainWindow(screens::ProgramState& program, Handlers handlers)
    : program_(program), handlers_(std::move(handlers)), pictures_(program.skinFolder()), screen_(program, *this) {
  screens::MainWindowDialogs dialogs;
  dialogs.keyAssignment = [this] {
    if (!keyAssignment_) keyAssignment_ = std::make_unique<KeyAssignmentWindow>(program_, pictures_, fonts_);
    return keyAssignment_->Run(handle());
  };
  // The temporary lives until Run returns, so each opening starts with a new object, unlike the
  // key assignment window above.
  dialogs.profileManager = [this] { ProfileManagerWindow(program_, pictures_, fonts_).Run(handle()); };
  dialogs.macroManager = [this] { return MacroManagerWindow(program_, pictures_, fonts_).Run(handle()); };
  screen_.SetDialogs(std::move(dialogs));
}

// Defined here because the header only forward-declares KeyAssignmentWindow, and unique_ptr needs
// the complete type to delete it.
MainWindow::~MainWindow() = default;

bool MainWindow::Create() {
  const DecodedPicture* base = pictures_.Get(screens::Picture::SkinFile("main.png"));
  const int width = base ? base->width : screens::kMainWindowWidth;
  const int height = base ? base->height : screens::kMainWindowHeight;
  if (!CreateTopLevel(kClassName, Wide(screens::kProgramName), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, width,
                      height)) {
    return false;
  }
  // Centred on the screen's work area.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The work area need not start at 0, so its left and top are added back. From 60 to 1920 with a
  // width of 800, the window lands at 60 + (1860 - 800) / 2 = 590.
  SetWindowPos(handle(), nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  buffer_.Resize({width, height});
  // FALSE gives this window's own copy of the system menu, so the added items appear in no other
  // window.
  HMENU windowMenu = GetSystemMenu(handle(), FALSE);
  AppendMenuW(windowMenu, MF_SEPARATOR, 0, nullptr);
  languagesMenu_ = CreatePopupMenu();
  UINT command = kFirstLanguageCommand;
  for (const screens::LanguageMenuItem& item : screen_.languageMenu().Items()) {
    AppendMenuW(languagesMenu_, MF_STRING, command, Wide(item.name).c_str());
    command += kCommandStep;
  }
  ShowChosenLanguage();
  AppendMenuW(windowMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(languagesMenu_),
              Wide(screen_.languageMenu().Title()).c_str());
  AppendMenuW(windowMenu, MF_STRING, kAboutCommand, Wide(screens::Text("about.menu")).c_str());
  return true;
}

// CheckMenuRadioItem clears the marks of the whole range as it sets one, so the previous language
// needs no step of its own. With three languages the range is 0x0100 to 0x0120. For an empty list
// the value of last is meaningless, but the loop that uses it does not run.
void MainWindow::ShowChosenLanguage() {
  const auto items = screen_.languageMenu().Items();
  const UINT last = kFirstLanguageCommand + kCommandStep * static_cast<UINT>(items.size() - 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const UINT command = kFirstLanguageCommand + kCommandStep * static_cast<UINT>(i);
    if (items[i].checked) CheckMenuRadioItem(languagesMenu_, kFirstLanguageCommand, last, command, MF_BYCOMMAND);
  }
}

// Turns a command back into a list index: 0x0120 gives (0x0120 - 0x0100) / 0x10 = 2, the third
// language. System commands lie far above the list, SC_CLOSE (0xF060) giving 3830, so they return
// false and go on to the default handling.
bool MainWindow::ChooseLanguageCommand(UINT command) {
  if (command < kFirstLanguageCommand) return false;
  const std::size_t index = (command - kFirstLanguageCommand) / kCommandStep;
  const auto items = screen_.languageMenu().Items();
  if (index >= items.size()) return false;
  screen_.ChooseLanguage(items[index].code);
  // Reads the items again, so the mark follows the choice the screen now holds.
  ShowChosenLanguage();
  return true;
}

void MainWindow::InitControls() {
  GdiCanvas canvas(buffer_, pictures_, fonts_);
  screen_.InitSliders(canvas);
  screen_.ClosePopups();
}

void MainWindow::RepaintAll() {
  if (!handle()) return;
  GdiCanvas canvas(buffer_, pictures_, fonts_);
  canvas.Fill({0, 0, buffer_.size().width, buffer_.size().height}, {});
  screen_.Paint(canvas);
  // GDI may hold drawing calls back in a batch; the flush completes them before the buffer is
  // shown.
  GdiFlush();
  InvalidateRect(handle(), nullptr, FALSE);
}

void MainWindow::MoveSlidersToImage() {
  screen_.MoveSlidersToImage();
  RepaintAll();
}

// PostMessageW may be called from any thread and returns without waiting, which is how the step
// reaches the UI thread. If the post fails, the step is deleted and does not run.
void MainWindow::Post(std::function<void()> step) {
  auto* carried = new std::function<void()>(std::move(step));
  if (!handle() || !PostMessageW(handle(), kRunStepMessage, 0, reinterpret_cast<LPARAM>(carried))) delete carried;
}

void MainWindow::Follow(screens::PointerResult result) {
  if (result.startDrag) drag_.Start(handle());
  if (result.repaint) RepaintAll();
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_SHOWWINDOW:
      // Composes the picture just before the window appears, so that its first paint has something
      // to show.
      if (wParam) RepaintAll();
      break;
    case WM_LBUTTONDOWN:
      SetCapture(handle());
      Follow(screen_.LeftPressed({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_MOUSEMOVE:
      if (drag_.Move(handle(), wParam)) return 0;
      Follow(screen_.PointerMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_LBUTTON) != 0));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == handle()) ReleaseCapture();
      if (drag_.End()) return 0;  // the release ends the drag; it is no click
      Follow(screen_.LeftReleased({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_SETCURSOR:
      // Returning TRUE keeps the default handling from putting the normal pointer back while the
      // program is busy.
      if (busy_) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514) /* IDC_WAIT */));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // Alt+F4 or the task bar's close: the program ends, as the Linux window's close does;
      // nothing is saved.
      if (handlers_.ended) handlers_.ended();
      return 0;
    case WM_SYSCHAR:
      // Alt+Space: the window has no caption, so the window menu opens at its top-left corner.
      if (wParam == L' ') {
        ShowWindowMenu();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kAboutCommand) {
        ShowAboutBox(handle());
        return 0;
      }
      if (ChooseLanguageCommand(static_cast<UINT>(wParam & 0xFFF0))) return 0;
      break;
    case WM_DEVICECHANGE:
      if (handlers_.deviceChange) handlers_.deviceChange(wParam, lParam);
      return TRUE;
    case kRunStepMessage: {
      std::unique_ptr<std::function<void()>> step(reinterpret_cast<std::function<void()>*>(lParam));
      if (step && *step) (*step)();
      return 0;
    }
    default:
      // Reached only by messages without a case above; whatever the handler declines gets the
      // default handling.
      if (handlers_.otherMessage && handlers_.otherMessage(message, lParam)) return 0;
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

void MainWindow::ShowWindowMenu() {
  RECT frame{};
  GetWindowRect(handle(), &frame);
  const auto chosen = static_cast<UINT>(TrackPopupMenu(GetSystemMenu(handle(), FALSE),
                                                       TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, frame.left,
                                                       frame.top, 0, handle(), nullptr));
  // TPM_RETURNCMD makes the menu return the choice instead of sending it, so it is sent on here
  // and takes the same WM_SYSCOMMAND path as any other window-menu command.
  if (chosen != 0) SendMessageW(handle(), WM_SYSCOMMAND, chosen, 0);
}

void MainWindow::CloseWindow() {
  if (handlers_.ended) handlers_.ended();
}

void MainWindow::HideWindow() { ShowWindow(handle(), SW_HIDE); }

void MainWindow::ShowBusy(bool busy) {
  busy_ = busy;
  // Changes the pointer at once; WM_SETCURSOR would do so only when the mouse next moves.
  SetCursor(LoadCursorW(nullptr, busy ? MAKEINTRESOURCEW(32514) : MAKEINTRESOURCEW(32512)));
}

void MainWindow::VersionCheckDue() {
  if (handlers_.versionCheckDue) handlers_.versionCheckDue();
}

}  // namespace velmora::win32
