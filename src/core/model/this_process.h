#pragma once
// What the running program knows of itself: its process id and its executable's file.
#include <filesystem>
#include <optional>

namespace velmora {

unsigned long ThisProcessId();

// The executable this process runs, as the system knows it (links resolved on Linux); nothing
// when the system does not tell.
std::optional<std::filesystem::path> ThisExecutable();

}  // namespace velmora
