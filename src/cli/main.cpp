// velmora-cli: the configurator from the command line.
#include "cli/invocation.h"
#include "cli/process_text.h"
#include "cli/run_cli.h"

// Gathers the arguments, program name and output streams for RunCli, whose result is the exit
// status. An empty program name goes to ExecutableFolder as null.
int main(int argc, char** argv) {
  const std::vector<std::string> args = velmora::cli::ProgramArguments(argc, argv);
  const std::string name = velmora::cli::ProgramName(argc, argv);
  const velmora::cli::Console io{velmora::cli::StandardOutput(), velmora::cli::StandardError()};
  return velmora::cli::RunCli(args, velmora::cli::ExecutableFolder(name.empty() ? nullptr : name.c_str()), io);
}
