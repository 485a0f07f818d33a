#pragma once
// A Launcher that only records what it was asked to do, for tests of every layer.
#include <filesystem>
#include <string>
#include <vector>

#include "core/keymap/launcher.h"

namespace velmora {

class RecordingLauncher : public Launcher {
 public:
  enum class Kind { OpenFile, OpenFolder, StartProgram, OpenUrl };
  struct Call {
    Kind kind;
    std::filesystem::path path;  // file, folder or program
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;
    std::string url;
  };

  bool OpenFile(const std::filesystem::path& file) override {
    calls.push_back({Kind::OpenFile, file, {}, {}, {}});
    return result;
  }
  bool OpenFolder(const std::filesystem::path& folder) override {
    calls.push_back({Kind::OpenFolder, folder, {}, {}, {}});
    return result;
  }
  bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder) override {
    calls.push_back({Kind::StartProgram, program, arguments, workingFolder, {}});
    return result;
  }
  bool OpenUrl(const std::string& url) override {
    calls.push_back({Kind::OpenUrl, {}, {}, {}, url});
    return result;
  }

  std::vector<Call> calls;
  bool result = true;  // what every call answers
};

}  // namespace velmora
