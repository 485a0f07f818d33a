#pragma once
// The firmware update program that ships beside the executable. The firmware offer and the help
// window's "驱动更新" row both start it, through StartUpdateProgram, and the command line names it.
#include <filesystem>

#include "core/keymap/launcher.h"

namespace velmora {

#ifdef _WIN32
inline constexpr char kUpdateProgramName[] = "Velmora_Update.exe";
#else
inline constexpr char kUpdateProgramName[] = "Velmora_Update";
#endif

std::filesystem::path UpdateProgramPath(const std::filesystem::path& programFolder);

// Starts the update program detached, without arguments, and does not wait for it. False when
// it is missing or did not start.
bool StartUpdateProgram(Launcher& launcher, const std::filesystem::path& programFolder);

}  // namespace velmora
