#pragma once
// One copy of the program per session: the program's named instance mutex, held for its life.
#include "gui/win32/windows_api.h"

namespace velmora::win32 {

class SingleInstanceGuard {
 public:
  SingleInstanceGuard() = default;
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;
  ~SingleInstanceGuard();
  // False when another copy holds the mutex.
  bool Acquire();

 private:
  HANDLE mutex_ = nullptr;
};

}  // namespace velmora::win32
