#pragma once
// The Launcher of Windows: the shell opens files and folders with their default action ("open")
// and starts programs with their folder as working folder. What to ask the shell for is decided
// here on every system, so it is tested anywhere; only the call itself (ShellExecuteExW) is
// Windows's.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/keymap/launcher.h"

namespace velmora {

// One request to the shell, in the terms of ShellExecuteExW.
struct ShellRequest {
  std::u16string verb;
  std::u16string file;        // an absolute path, or the address of a web page
  std::u16string parameters;  // the program's command line after its name
  std::u16string directory;   // the working folder; empty for none
  bool operator==(const ShellRequest&) const = default;
};

// Carries a request out; true when the shell accepted it.
using ShellExecutor = std::function<bool(const ShellRequest&)>;

// ShellExecuteExW on Windows, returning at once without waiting for what it started; elsewhere
// an executor that accepts nothing.
ShellExecutor SystemShellExecutor();

// The arguments as one command line that the C run-time's parsing (CommandLineToArgvW) splits
// back into exactly these arguments: quotes, spaces and backslashes survive as given.
std::u16string WindowsCommandLine(const std::vector<std::string>& arguments);

class ShellLauncher final : public Launcher {
 public:
  explicit ShellLauncher(ShellExecutor execute = SystemShellExecutor());

  // Only an absolute path that names the right kind of thing is handed to the shell: the shell
  // would look a bare or relative name up in other folders and on the search path.
  bool OpenFile(const std::filesystem::path& file) override;
  bool OpenFolder(const std::filesystem::path& folder) override;
  bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder) override;
  // Only web addresses (http, https) with a host are opened.
  bool OpenUrl(const std::string& url) override;

 private:
  ShellExecutor execute_;
};

}  // namespace velmora
