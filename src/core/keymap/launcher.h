#pragma once
// The seam through which the program opens things on the desktop: the host-side key actions,
// the update program and the maker's home page. Implementations never build a shell command
// line: paths and arguments are handed over as they are, so a path with spaces, quotes,
// semicolons or $(...) opens exactly that path. Every call returns at once (nothing is waited
// for); the result says only whether the start was accepted.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

class Launcher {
 public:
  virtual ~Launcher() = default;

  // Opens a file with the desktop's default handler (a player for an mp3, an editor for a txt).
  virtual bool OpenFile(const std::filesystem::path& file) = 0;
  // Opens a folder in the desktop's file manager.
  virtual bool OpenFolder(const std::filesystem::path& folder) = 0;
  // Starts a program detached with an argument list; an empty working folder keeps the
  // program's own current folder.
  virtual bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingFolder) = 0;
  // Opens an address in the default browser.
  virtual bool OpenUrl(const std::string& url) = 0;

  // A detached start without a working folder of its own (the update program).
  bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments = {}) {
    return StartProgram(program, arguments, {});
  }
};

}  // namespace velmora
