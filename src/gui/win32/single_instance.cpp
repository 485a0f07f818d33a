#include "gui/win32/single_instance.h"

#include "gui/win32/wide_text.h"
#include "screens/program/program_texts.h"

namespace velmora::win32 {

SingleInstanceGuard::~SingleInstanceGuard() {
  if (mutex_) CloseHandle(mutex_);
}

bool SingleInstanceGuard::Acquire() {
  if (mutex_) return true;
  HANDLE mutex = CreateMutexW(nullptr, TRUE, Wide(screens::kInstanceMutexName).c_str());
  if (!mutex) return true;  // no guard to be had: the program still starts
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

}  // namespace velmora::win32
