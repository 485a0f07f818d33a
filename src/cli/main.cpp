// velmora-cli: the configurator from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/invocation.h"
#include "cli/run_cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const velmora::cli::Console io{std::cout, std::cerr};
  return velmora::cli::RunCli(args, velmora::cli::ExecutableFolder(argc > 0 ? argv[0] : nullptr), io);
}
