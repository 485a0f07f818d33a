#pragma once
// What the running program knows of itself: its process id and its executable's file.
#include <filesystem>
#include <optional>
#include <string>

namespace velmora {

unsigned long ThisProcessId();

// The executable this process runs, as the system knows it (links resolved on Linux); nothing
// when the system does not tell.
std::optional<std::filesystem::path> ThisExecutable();

#ifdef _WIN32
// The user's interface language as a locale name ("zh-CN", "en-US"); empty when the system does
// not tell.
std::string UserInterfaceLocale();
#endif

}  // namespace velmora
