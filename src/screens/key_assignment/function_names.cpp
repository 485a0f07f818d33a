/*
 * Turns catalogue functions and groups into names for a person to read, and a typed name back into
 * a function. A function finds its text key by its position in the catalogue, a group by comparing
 * its catalogue name, and the language then selects the wording. The reverse search tries the
 * catalogue's own names first, then the names in each available language.
 */
#include "screens/key_assignment/function_names.h"

#include <algorithm>
#include <array>

#include "core/model/utf16.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

// In FunctionCatalogue's order.
constexpr std::array<TextKey, kCatalogueSize> kFunctionNameKeys = {
    "function.search",      "function.run",         "function.media_player", "function.previous_track",
    "function.next_track",  "function.play_pause",  "function.stop",         "function.volume_up",
    "function.volume_down", "function.mute",        "function.new",          "function.cut",
    "function.copy",        "function.paste",       "function.save",         "function.print",
    "function.select_all",  "function.maximize",    "function.minimize",     "function.my_computer",
    "function.task_manager", "function.browser_home", "function.close_window",
};

struct GroupNameKey {
  std::u16string_view group;
  TextKey key;
};
constexpr GroupNameKey kGroupNameKeys[] = {
    {u"多媒体", "function_group.media"},
    {u"快捷键", "function_group.shortcuts"},
    {u"Windows", "function_group.windows"},
};

// The index is the distance from the catalogue's first element, so `function` must refer to an
// element of FunctionCatalogue itself; a copy would give a meaningless index.
TextKey KeyOf(const CatalogueFunction& function) {
  return kFunctionNameKeys[static_cast<std::size_t>(&function - FunctionCatalogue.data())];
}

const TextKey* GroupKeyOf(std::u16string_view group) {
  for (const GroupNameKey& known : kGroupNameKeys) {
    if (known.group == group) return &known.key;
  }
  return nullptr;
}

// Folds only the letters A to Z and compares all other bytes as they are, so Chinese text in UTF-8
// has to match exactly.
bool SameIgnoringLetterCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const std::string& ShownFunctionName(const CatalogueFunction& function) { return Text(KeyOf(function)); }

std::string ShownGroupName(std::u16string_view group) { return GroupNameIn(CurrentLanguage(), group); }

const std::string& FunctionNameIn(std::string_view language, const CatalogueFunction& function) {
  return TextIn(language, KeyOf(function));
}

std::string GroupNameIn(std::string_view language, std::u16string_view group) {
  const TextKey* key = GroupKeyOf(group);
  return key ? TextIn(language, *key) : Utf16ToUtf8(group);
}

const CatalogueFunction* FindFunctionByShownName(std::string_view name) {
  if (const CatalogueFunction* function = FindFunctionByName(Utf8ToUtf16(name))) return function;
  for (const std::string& language : AvailableLanguages()) {
    for (const CatalogueFunction& function : FunctionCatalogue) {
      // When a name fits several functions, the earliest language wins, then the earliest
      // catalogue entry.
      if (SameIgnoringLetterCase(FunctionNameIn(language, function), name)) return &function;
    }
  }
  return nullptr;
}

}  // namespace velmora::screens
