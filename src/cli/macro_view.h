#pragma once
// One macro of the library as `show` and `macro show` present it: its position, name, loop
// setting, record-delays flag and the rows of its step list.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"

namespace velmora::cli {

struct MacroView {
  std::size_t index = 0;
  std::string name;
  std::uint16_t storedLoopCount = 1;
  LoopSetting loop;
  bool recordDelays = false;
  std::vector<std::string> rows;  // as the step list shows them ("A  dn", "50 ms", ...)
};

MacroView ViewOfMacro(const MacroLibrary& library, const KeyNameTable& names, std::size_t index);
std::vector<MacroView> ViewOfMacros(const MacroLibrary& library, const KeyNameTable& names);

// A macro given on the command line: the first macro in list order whose name is exactly the
// argument; when none has that name, digits are its position.
std::optional<std::size_t> FindMacro(const MacroLibrary& library, std::string_view nameOrIndex);

}  // namespace velmora::cli
