#pragma once
// The language the program speaks, chosen once at start-up: --lang when given, else the setting in
// the data folder, else the system's language (the locale on Linux, the user's interface language
// on Windows, as the front end passes it in) where there is a language file for it, and English
// where there is none.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::screens {

// The language a locale name asks for, lower case: "zh_CN.UTF-8", "zh-CN" and "zh-Hant-TW" ask for
// "zh"; "C", "POSIX" and "" for none ("").
std::string LanguageOfLocale(std::string_view locale);

// The locale of messages on a POSIX system from the environment's LC_ALL, LC_MESSAGES and LANG
// (null when unset): the first one that is set and not empty.
std::string MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The setting: a file in the data folder whose first line names a language ("en").
inline constexpr char kLanguageSettingFile[] = "language.txt";
std::optional<std::string> ReadLanguageSetting(const std::filesystem::path& dataFolder);
// Makes `code` the setting, saved as the data files are (whole or not at all). False, with why in
// `problem` ("path: reason"), when the setting stayed as it was.
bool WriteLanguageSetting(const std::filesystem::path& dataFolder, std::string_view code, std::string* problem);

struct LanguageRequest {
  std::optional<std::string> commandLine;  // --lang
  std::optional<std::string> setting;      // ReadLanguageSetting
  std::string systemLocale;                // "zh_CN.UTF-8", "en-US", ...
};

// One of AvailableLanguages(): the first of the request's languages that has a file, else the
// fallback language.
std::string ChooseLanguage(const LanguageRequest& request);

// Chooses the language from the command line's, the setting in `dataFolder` and the system's, and
// uses it from now on; returns it.
std::string UseProgramLanguage(const std::optional<std::string>& commandLine, const std::filesystem::path& dataFolder,
                               const std::string& systemLocale);

}  // namespace velmora::screens
