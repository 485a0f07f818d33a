#include "gui/win32/host_action_chooser.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <cstdlib>
#include <string>

#include "gui/win32/wide_text.h"
#include "screens/key_assignment/host_action_choosers.h"

namespace velmora::win32 {

namespace {

std::u16string FromWide(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

screens::BrowseChoice ChooseFile(HWND owner, const screens::HostActionChooser& kind) {
  // "mp3 Files(*.mp3)\0*.mp3\0\0": the shown name, then the pattern.
  std::wstring filter = Wide(kind.Filter());
  filter.push_back(L'\0');
  filter += Wide(kind.pattern);
  filter.push_back(L'\0');
  const std::wstring extension = Wide(kind.extension);
  std::wstring file(MAX_PATH * 4, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = _wgetenv(L"USERPROFILE");
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetOpenFileNameW(&dialog)) return {};
  file.resize(file.find(L'\0'));
  if (file.empty()) return {};
  return {screens::BrowseChoice::Outcome::Chosen, FromWide(file)};
}

// Starts the chooser in `folder` when the shell knows it.
void StartIn(IFileOpenDialog& dialog, const wchar_t* folder) {
  if (!folder) return;
  IShellItem* start = nullptr;
  if (SUCCEEDED(SHCreateItemFromParsingName(folder, nullptr, IID_PPV_ARGS(&start)))) {
    dialog.SetFolder(start);
    start->Release();
  }
}

screens::BrowseChoice ChooseFolder(HWND owner, const screens::HostActionChooser& kind) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  screens::BrowseChoice choice;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_NOCHANGEDIR);
    if (kind.title) dialog->SetTitle(Wide(kind.title).c_str());
    StartIn(*dialog, _wgetenv(L"USERPROFILE"));
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
      // A place of the shell that is no folder of the file system (a library, the network).
      choice.outcome = screens::BrowseChoice::Outcome::NotAFolder;
      wchar_t* path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path && *path) {
        choice = {screens::BrowseChoice::Outcome::Chosen, FromWide(path)};
      }
      CoTaskMemFree(path);
      item->Release();
    }
    dialog->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return choice;
}

}  // namespace

screens::BrowseChoice ChooseHostActionPath(HWND owner, int row) {
  const screens::HostActionChooser& kind = screens::HostActionChooserOf(row);
  return kind.folder ? ChooseFolder(owner, kind) : ChooseFile(owner, kind);
}

}  // namespace velmora::win32
