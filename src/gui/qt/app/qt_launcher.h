#pragma once
// Opens files, folders, programs and web addresses on the desktop through Qt: the desktop's
// default handlers for files, folders and addresses, and a detached process with an argument
// list for programs. No shell ever sees a path or an argument.
#include "core/keymap/launcher.h"

namespace velmora::gui {

class QtLauncher final : public Launcher {
 public:
  bool OpenFile(const std::filesystem::path& file) override;
  bool OpenFolder(const std::filesystem::path& folder) override;
  bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder) override;
  // Web addresses only (http, https): an address cannot be used to open a file or run a program.
  bool OpenUrl(const std::string& url) override;
};

}  // namespace velmora::gui
