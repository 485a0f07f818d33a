#pragma once
// velmora-cli from its argument list to its exit status.
#include <filesystem>
#include <span>
#include <string>

#include "cli/console.h"

namespace velmora::cli {

int RunCli(std::span<const std::string> args, const std::filesystem::path& defaultHome, const Console& io);

}  // namespace velmora::cli
