#pragma once
// What the program's shell says and waits for, the same on every system.
#include <chrono>

namespace velmora::screens {

inline constexpr char kNoKeyboardTitle[] = "Warning";
inline constexpr char kNoKeyboardText[] = "系统没有检测到游戏键盘！";
inline constexpr char kAlreadyRunningText[] = "The Profile is running.";
inline constexpr char kNoNotificationsText[] = "Cannot register for Wdm2 class device notification";

// The pauses around arrival and removal: the keyboard settles before it is opened; the listener
// has ended before the interfaces are closed.
inline constexpr std::chrono::milliseconds kArrivalPause{2000};
inline constexpr std::chrono::milliseconds kRemovalClosePause{500};

}  // namespace velmora::screens
