#pragma once
// The program's icon in the notification area and the main window: where the desktop has a
// notification area the window without a keyboard waits hidden there and the warning comes as a
// balloon at the icon; where it has none, the window stays shown (or minimised) and the warning
// comes as a message box.
namespace velmora::screens {

inline constexpr char kExitMenuText[] = "退出";

// Whether the main window is shown at the end of the start-up.
constexpr bool ShowWindowAtStart(bool keyboardConnected, bool notificationArea) {
  return keyboardConnected || !notificationArea;
}

// What a double-click on the icon does.
enum class IconDoubleClick { ShowWindow, WarnNoKeyboard };
constexpr IconDoubleClick OnIconDoubleClick(bool keyboardConnected) {
  return keyboardConnected ? IconDoubleClick::ShowWindow : IconDoubleClick::WarnNoKeyboard;
}

// How the no-keyboard warning reaches the user.
enum class WarningKind { Balloon, MessageBox };
constexpr WarningKind NoKeyboardWarningKind(bool notificationArea) {
  return notificationArea ? WarningKind::Balloon : WarningKind::MessageBox;
}

// What the window's minimise does: hidden into the notification area, else minimised.
constexpr bool HideOnMinimise(bool notificationArea) { return notificationArea; }

}  // namespace velmora::screens
