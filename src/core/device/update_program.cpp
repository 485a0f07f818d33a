/*
 * Builds the update program's path from the program folder and, if a regular file is there, asks
 * the launcher to start it.
 */
#include "core/device/update_program.h"

#include <system_error>

namespace velmora {

std::filesystem::path UpdateProgramPath(const std::filesystem::path& programFolder) {
  return programFolder / kUpdateProgramName;
}

bool StartUpdateProgram(Launcher& launcher, const std::filesystem::path& programFolder) {
  const std::filesystem::path program = UpdateProgramPath(programFolder);
  std::error_code error;
  // With the error code argument a failed lookup gives false instead of throwing.
  if (!std::filesystem::is_regular_file(program, error)) return false;
  return launcher.StartDetached(program);
}

}  // namespace velmora
