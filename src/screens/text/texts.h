#pragma once
// The texts the windows show, in the program's language: one catalogue per language, built in from
// the language files. The language is chosen once at start-up (screens/program/language_choice.h);
// until then, and in the tests, it is the program's own language, Chinese.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "screens/text/language_file.h"
#include "screens/text/text_keys.h"

namespace velmora::screens {

// The program's own language: every other language file translates it, and a text a language
// file lacks is shown in it.
inline constexpr char kReferenceLanguage[] = "zh";
// The language of a system whose language has no file.
inline constexpr char kFallbackLanguage[] = "en";

// The codes of the built-in languages, sorted.
std::vector<std::string> AvailableLanguages();
// The same as a list to show: "en, zh".
std::string LanguageCodeList();
bool HasLanguage(std::string_view code);

// The language of every text from now on; false (and nothing changed) for a language without a
// file. Texts already handed out stay valid.
bool UseLanguage(std::string_view code);
std::string CurrentLanguage();

// The text in the current language.
const std::string& Text(TextKey key);
// The same with its placeholders filled: Text("save.nothing_read", {{"refused", what}}).
std::string Text(TextKey key, std::initializer_list<TextArgument> arguments);

// The text in another built-in language than the current one (a choice of languages names each
// in its own); in the program's own language for a code without a file.
const std::string& TextIn(std::string_view code, TextKey key);

}  // namespace velmora::screens
