// FolderLock on Windows: LockFileEx on a lock file in the folder (a folder itself cannot be
// locked). The lock covers one byte far beyond the file's content, so the holder can write who it
// is at the start of the file, where a waiting program reads it. The system releases the lock
// when the holder ends, however it ends; the file stays, empty of meaning until it is locked again.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/model/folder_lock_platform.h"
#include "core/model/this_process.h"

namespace velmora::folder_lock_detail {

namespace {

constexpr DWORD kLockOffsetHigh = 1;  // the locked byte lies at 4 GiB
constexpr std::size_t kHolderRecordSize = 128;

HANDLE AsHandle(LockTarget target) { return reinterpret_cast<HANDLE>(target); }

OVERLAPPED At(DWORD offsetHigh, DWORD offsetLow) {
  OVERLAPPED position{};
  position.Offset = offsetLow;
  position.OffsetHigh = offsetHigh;
  return position;
}

}  // namespace

std::optional<LockTarget> OpenLockTarget(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFolderLockFileName;
  const HANDLE handle =
      ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return reinterpret_cast<LockTarget>(handle);
}

TryResult TryLock(LockTarget target, LockMode mode) {
  OVERLAPPED position = At(kLockOffsetHigh, 0);
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (::LockFileEx(AsHandle(target), flags, 0, 1, 0, &position)) return TryResult::Locked;
  const DWORD error = ::GetLastError();
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? TryResult::Busy : TryResult::Failed;
}

void NoteHolder(LockTarget target) {
  // One fixed-size write, so that readers sharing the lock overwrite each other whole.
  std::string who = "another program";
  if (const auto executable = ThisExecutable()) who = executable->stem().string();
  who += " (pid " + std::to_string(ThisProcessId()) + ")";
  std::array<char, kHolderRecordSize> record{};
  std::copy_n(who.begin(), std::min(who.size(), record.size() - 1), record.begin());
  OVERLAPPED position = At(0, 0);
  DWORD written = 0;
  ::WriteFile(AsHandle(target), record.data(), static_cast<DWORD>(record.size()), &written, &position);
}

std::string HolderOf(LockTarget target) {
  std::array<char, kHolderRecordSize> record{};
  OVERLAPPED position = At(0, 0);
  DWORD got = 0;
  if (!::ReadFile(AsHandle(target), record.data(), static_cast<DWORD>(record.size() - 1), &got, &position)) got = 0;
  const std::string who(record.data(), std::find(record.begin(), record.begin() + got, '\0'));
  return who.empty() ? std::string("another program") : who;
}

void CloseLockTarget(LockTarget target) { ::CloseHandle(AsHandle(target)); }

}  // namespace velmora::folder_lock_detail
