#pragma once
// What the program's shell waits for and its names, the same on every system. What it says is in
// the catalogue (screens/text/texts.h) under "shell.".
#include <chrono>

namespace velmora::screens {

// The name the program's instance mutex (and on Linux its lock file) has always carried; it
// begins with a space.
inline constexpr char kInstanceMutexName[] = " {57D1171D-1a34-0804-8A3A-65ABA2150000}";

// The pauses around arrival and removal: the keyboard settles before it is opened; the listener
// has ended before the interfaces are closed.
inline constexpr std::chrono::milliseconds kArrivalPause{2000};
inline constexpr std::chrono::milliseconds kRemovalClosePause{500};

}  // namespace velmora::screens
