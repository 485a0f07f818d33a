// velmora-cli's command line: the input is the argument list, the arguments separated by NUL
// bytes. It is taken apart as velmora-cli takes it apart (the global options, the command) and
// the command's own arguments are checked by the command's parser; nothing is read or written.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/run_cli.h"
#include "fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\0', start);
      args.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  std::ostringstream out, err;
  const cli::Console io{out, err};
  const cli::CommandLine line = cli::ParseCommandLine(args, io);
  if (line.status) {
    // Every refusal names what was wrong.
    if (*line.status == cli::kBadArgument) VELMORA_FUZZ_EXPECT(err.str().starts_with("velmora-cli: "));
    return 0;
  }
  VELMORA_FUZZ_EXPECT(line.spec != nullptr && out.str().empty() && err.str().empty());
  const auto bad = line.spec->check(line.invocation.args);
  if (bad) VELMORA_FUZZ_EXPECT(!bad->message.empty() && !bad->usage.empty());
  return 0;
}
