#pragma once
// What a command receives: the parsed command line and where to write.
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/invocation.h"
#include "core/device/hid_device.h"

namespace velmora::cli {

// Where the keyboard is looked for instead of --sim or the real HID interfaces (tests).
struct KeyboardTransport {
  HidEnumerator& enumerator;
  HidOpener& opener;
};

struct CommandContext {
  const Invocation& invocation;
  const Console& io;
  const std::vector<std::string>& args;  // the command's own arguments
  KeyboardTransport* transport = nullptr;
};

}  // namespace velmora::cli
