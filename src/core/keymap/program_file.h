#pragma once
// What "启动程序" (start a program) accepts: on Linux a regular file this user may execute, on
// Windows an .exe file. The key assignment dialog and velmora-cli's `assign KEY program PATH`
// both refuse anything else.
#include <filesystem>

namespace velmora {

bool IsProgramFile(const std::filesystem::path& path);

}  // namespace velmora
