#pragma once
// One key as `show` presents it: its entry, what its record says was chosen, its enable bit and
// its changed flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/keymap/key_name_table.h"
#include "core/model/configuration.h"
#include "core/model/key_tables.h"

namespace velmora::cli {

struct KeyView {
  std::size_t index = 0;
  std::string label;
  KeyEntry entry{};
  std::uint8_t kind = 0;       // the record's ActionKind byte
  std::string kindName;        // untouched, key, combo, macro, function, sound, program, file, folder, incomplete
  std::vector<std::uint8_t> keys;  // captured virtual-key codes (key, combo)
  int macro = -1;              // macro index (macro)
  std::string function;        // catalogue name (function), whatever the language; empty when the entry names none
  std::string path;            // host actions
  std::vector<std::uint8_t> payload;  // the record's payload up to its last non-zero byte
  bool enabled = true;
  bool changed = false;
};

// The flags come from config.changed, which the caller recomputes first.
KeyView ViewOfKey(const Configuration& config, std::size_t key);

// A key name without its trailing space, in UTF-8 ("LCtrl"); empty when the code has no name.
std::string KeyNameText(const KeyNameTable& names, std::uint8_t vk);

// "key 67 C", "combo 162 LCtrl + 67 C", "macro 2", "function 复制" (the function's name in the
// program's language: "function Copy" in English), "sound /x.mp3", "untouched".
std::string ActionText(const KeyView& view, const KeyNameTable& names);

}  // namespace velmora::cli
