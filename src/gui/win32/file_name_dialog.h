#pragma once
// The system's open and save dialogs for one kind of file, starting in the user's home folder.
#include <string>

#include "gui/win32/windows_api.h"

namespace velmora::win32 {

struct FileNameRequest {
  std::wstring filter;     // the shown name, e.g. "bin Files(*.bin)"
  std::wstring pattern;    // "*.bin"
  std::wstring extension;  // added to a typed name without one
  std::wstring title;      // empty: the system's own
  bool opens = true;       // an existing file to open; else a name to save under
};

// The chosen file's full path, or empty when the user cancelled.
std::wstring ChooseFileName(HWND owner, const FileNameRequest& request);

}  // namespace velmora::win32
