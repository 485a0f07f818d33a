#include "gui/win32/single_instance.h"

namespace velmora::win32 {

namespace {

// Named after the program, in the session's namespace.
constexpr wchar_t kMutexName[] = L"Local\\Velmora.Configurator";

}  // namespace

SingleInstanceGuard::~SingleInstanceGuard() {
  if (mutex_) CloseHandle(mutex_);
}

bool SingleInstanceGuard::Acquire() {
  if (mutex_) return true;
  HANDLE mutex = CreateMutexW(nullptr, TRUE, kMutexName);
  if (!mutex) return true;  // no guard to be had: the program still starts
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

}  // namespace velmora::win32
