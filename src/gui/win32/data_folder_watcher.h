#pragma once
// Reports changes in the data folder (a file written, renamed or replaced there) from a thread of
// its own that waits on a change notification; `changed` runs on that thread and should only
// post to the UI thread.
#include "gui/win32/windows_api.h"

#include <filesystem>
#include <functional>
#include <thread>

namespace velmora::win32 {

class DataFolderWatcher {
 public:
  DataFolderWatcher() = default;
  DataFolderWatcher(const DataFolderWatcher&) = delete;
  DataFolderWatcher& operator=(const DataFolderWatcher&) = delete;
  ~DataFolderWatcher() { Stop(); }

  bool Start(const std::filesystem::path& folder, std::function<void()> changed);
  void Stop();

 private:
  HANDLE stop_ = nullptr;
  HANDLE change_ = INVALID_HANDLE_VALUE;
  std::thread thread_;
};

}  // namespace velmora::win32
