#pragma once
// The language files of src/screens/text/languages, built into the program: one per language,
// named by its code ("zh.txt" is "zh"). The build writes their definition.
#include <span>
#include <string_view>

namespace velmora::screens {

struct LanguageFile {
  std::string_view code;
  std::string_view content;  // UTF-8, in the format of language_file.h
};

// Sorted by code.
std::span<const LanguageFile> LanguageFiles();

}  // namespace velmora::screens
