#pragma once
// What the program's shell says and waits for, the same on every system.
#include <chrono>

namespace velmora::screens {

inline constexpr char kNoKeyboardTitle[] = "Warning";
inline constexpr char kNoKeyboardText[] = "系统没有检测到游戏键盘！";
inline constexpr char kAlreadyRunningText[] = "The Profile is running.";
// The name the program's instance mutex (and on Linux its lock file) has always carried; it
// begins with a space.
inline constexpr char kInstanceMutexName[] = " {57D1171D-1a34-0804-8A3A-65ABA2150000}";
inline constexpr char kNoNotificationsText[] = "Cannot register for Wdm2 class device notification";

// The pauses around arrival and removal: the keyboard settles before it is opened; the listener
// has ended before the interfaces are closed.
inline constexpr std::chrono::milliseconds kArrivalPause{2000};
inline constexpr std::chrono::milliseconds kRemovalClosePause{500};

}  // namespace velmora::screens
