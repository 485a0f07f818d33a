/*
 * A worker thread sleeps on two handles, the stop event and the folder's change notification, and
 * runs the callback for each signalled change. Stop joins that thread, so it must not be called
 * from the callback.
 */
#include "gui/win32/data_folder_watcher.h"

namespace velmora::win32 {

bool DataFolderWatcher::Start(const std::filesystem::path& folder, std::function<void()> changed) {
  Stop();
  change_ = FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                         FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                             FILE_NOTIFY_CHANGE_SIZE);
  if (change_ == INVALID_HANDLE_VALUE) return false;
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, changed = std::move(changed)] {
    const HANDLE handles[2] = {stop_, change_};
    // Index 1 is the change; when both are signalled the lower index wins, so a stop goes first.
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
      if (changed) changed();
      if (!FindNextChangeNotification(change_)) break;
    }
  });
  return true;
}

// The thread must have ended before the handles it waits on are closed.
void DataFolderWatcher::Stop() {
  if (stop_) SetEvent(stop_);
  if (thread_.joinable()) thread_.join();
  if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
  if (stop_) CloseHandle(stop_);
  change_ = INVALID_HANDLE_VALUE;
  stop_ = nullptr;
}

}  // namespace velmora::win32
