/*
 * Asks the user for the path that a row's host action needs. The row selects a chooser
 * description, and its folder flag leads either to the file name dialog or to the shell's folder
 * picker. Both paths end in a BrowseChoice, left at its default value when nothing was chosen.
 */
#include "gui/win32/host_action_chooser.h"

#include <shobjidl.h>

#include <cstdlib>
#include <string>

#include "gui/win32/file_name_dialog.h"
#include "gui/win32/wide_text.h"
#include "screens/key_assignment/host_action_choosers.h"

namespace velmora::win32 {

namespace {

// wchar_t is a 16-bit UTF-16 unit on Windows, so copying unit by unit keeps surrogate pairs
// intact.
std::u16string FromWide(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

screens::BrowseChoice ChooseFile(HWND owner, const screens::HostActionChooser& kind) {
  const std::wstring file =
      ChooseFileName(owner, {Wide(kind.Filter()), Wide(kind.pattern), Wide(kind.extension), {}, true});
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
  // S_FALSE (COM already initialised on this thread) counts as success and must be balanced too; a
  // failure, such as a different threading model, must not be, hence the test before
  // CoUninitialize.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  screens::BrowseChoice choice;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The new flags are added to the dialog's defaults, which SetOptions would otherwise replace.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_NOCHANGEDIR);
    if (kind.title) dialog->SetTitle(Wide(std::string(kind.title)).c_str());
    StartIn(*dialog, _wgetenv(L"USERPROFILE"));
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
      // A place of the shell that is no folder of the file system (a library, the network).
      choice.outcome = screens::BrowseChoice::Outcome::NotAFolder;
      wchar_t* path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path && *path) {
        choice = {screens::BrowseChoice::Outcome::Chosen, FromWide(path)};
      }
      // The shell allocates the path and the caller frees it; CoTaskMemFree accepts null, so a
      // failed GetDisplayName needs no case of its own.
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
