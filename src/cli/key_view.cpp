/*
 * Reads one key's record out of the configuration and renders it as text in two stages. ViewOfKey
 * fills a KeyView, and the record's kind decides which of its optional fields get a value.
 * ActionText then works from that view and a name table alone, starting with the word KindName
 * chose and picking its ending from the fields that were filled.
 */
#include "cli/key_view.h"

#include <algorithm>

#include "cli/printable.h"
#include "core/keymap/function_catalogue.h"
#include "core/model/utf16.h"
#include "screens/key_assignment/function_names.h"

namespace velmora::cli {

namespace {

// A SingleKey record with a count of 0 holds no captured key, which is what "untouched" means
// here. A kind byte outside the enum still gets a text, with its number in it.
std::string KindName(const KeyActionRecord& record) {
  switch (record.kind()) {
    case static_cast<std::uint8_t>(ActionKind::SingleKey): return record.count() == 0 ? "untouched" : "key";
    case static_cast<std::uint8_t>(ActionKind::Combination): return "combo";
    case static_cast<std::uint8_t>(ActionKind::Macro): return "macro";
    case static_cast<std::uint8_t>(ActionKind::BasicFunction): return "function";
    case static_cast<std::uint8_t>(ActionKind::PlaySound): return "sound";
    case static_cast<std::uint8_t>(ActionKind::StartProgram): return "program";
    case static_cast<std::uint8_t>(ActionKind::OpenFile): return "file";
    case static_cast<std::uint8_t>(ActionKind::OpenFolder): return "folder";
    case static_cast<std::uint8_t>(ActionKind::Incomplete): return "incomplete";
    default: return "kind " + std::to_string(record.kind());
  }
}

}  // namespace

KeyView ViewOfKey(const Configuration& config, std::size_t key) {
  const KeyActionRecord& record = config.table[key];
  KeyView view;
  view.index = key;
  view.label = kKeys[key].label;
  view.entry = KeyEntryValue(config.image, key);
  view.kind = record.kind();
  view.kindName = KindName(record);
  const auto payload = record.payload();
  // Searching from the back finds the last non-zero byte, and base() points one past it. Payload 5
  // 0 7 0 0 is kept as 5 0 7, and an all-zero payload becomes empty.
  const auto last = std::find_if(payload.rbegin(), payload.rend(), [](std::uint8_t b) { return b != 0; });
  view.payload.assign(payload.begin(), last.base());
  switch (record.kind()) {
    case static_cast<std::uint8_t>(ActionKind::SingleKey):
    case static_cast<std::uint8_t>(ActionKind::Combination):
      // A zero byte ends the list even when the count is higher: count 3 with payload 162 67 0
      // gives two keys.
      for (std::size_t i = 0; i < record.count() && i < payload.size() && payload[i] != 0; ++i) {
        view.keys.push_back(payload[i]);
      }
      break;
    case static_cast<std::uint8_t>(ActionKind::Macro):
      view.macro = payload[2];
      break;
    case static_cast<std::uint8_t>(ActionKind::BasicFunction):
      view.function = Utf16ToUtf8(FindFunctionNameByEntry(KeyEntry{payload[0], payload[1], payload[2], payload[3]}));
      break;
    default:
      if (IsHostActionKind(record.kind())) view.path = Utf16ToUtf8(record.path());
      break;
  }
  view.enabled = IsKeyEnabled(config.image, key);
  view.changed = config.changed[key] != 0;
  return view;
}

std::string KeyNameText(const KeyNameTable& names, std::uint8_t vk) {
  std::string name = Utf16ToUtf8(names.Name(vk));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string ActionText(const KeyView& view, const KeyNameTable& names) {
  std::string text = view.kindName;
  if (!view.keys.empty()) {
    for (std::size_t i = 0; i < view.keys.size(); ++i) {
      text += i == 0 ? " " : " + ";
      text += std::to_string(view.keys[i]);
      const std::string name = KeyNameText(names, view.keys[i]);
      if (!name.empty()) text += " " + name;
    }
  } else if (view.macro >= 0) {
    text += " " + std::to_string(view.macro);
  } else if (view.kind == static_cast<std::uint8_t>(ActionKind::BasicFunction)) {
    // The view carries only the function's name, so the catalogue is searched again to get the
    // name to show.
    const CatalogueFunction* function = FindFunctionByName(Utf8ToUtf16(view.function));
    text += function ? " " + screens::ShownFunctionName(*function) : " (not in the catalogue)";
  } else if (IsHostActionKind(view.kind)) {
    text += " " + Printable(view.path);  // a path from a profile made elsewhere may hold a line break
  }
  return text;
}

}  // namespace velmora::cli
