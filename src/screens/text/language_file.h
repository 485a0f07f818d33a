#pragma once
// The format of a language file: UTF-8 lines "key = text". Lines that begin with "#" and empty
// lines are skipped. In a text, "\n" is a line break, "\\" a backslash and "\s" a space (for a
// text that begins or ends with one; other spaces around "=" are not part of the text). "{name}"
// marks where Text() puts a value in.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::screens {

struct LanguageFileParse {
  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> errors;  // "line N: what is wrong"; such a line gives no text
};

LanguageFileParse ParseLanguageFile(std::string_view content);

// The names of a text's placeholders ("{holder}" gives "holder").
std::set<std::string> PlaceholdersOf(std::string_view text);

struct TextArgument {
  std::string_view name;
  std::string_view value;
};

// The text with each "{name}" of an argument replaced by its value; other braces stay.
std::string FillPlaceholders(std::string_view text, std::initializer_list<TextArgument> arguments);

}  // namespace velmora::screens
