/*
 * Picks the program's language in order of precedence and makes it current. UseProgramLanguage
 * reads the stored setting, passes it with the command line's and the system's language to
 * ChooseLanguage, and hands the winner to UseLanguage. A candidate without a language file is
 * passed over for the next one, so an unknown code in the setting does not stop the start.
 */
#include "screens/program/language_choice.h"

#include <cstdint>
#include <fstream>
#include <span>

#include "core/model/safe_file.h"
#include "screens/text/texts.h"

namespace velmora::screens {

std::string LanguageOfLocale(std::string_view locale) {
  // Without a separator find_first_of gives npos and substr takes the whole name; "C.UTF-8" is cut
  // to "C" and ends as no language below.
  std::string language(locale.substr(0, locale.find_first_of("_-.@")));
  for (char& c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (language == "c" || language == "posix") return {};
  return language;
}

std::string MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) return value;
  }
  return {};
}

std::optional<std::string> ReadLanguageSetting(const std::filesystem::path& dataFolder) {
  std::ifstream file(dataFolder / kLanguageSettingFile);
  std::string line;
  if (!file || !std::getline(file, line)) return std::nullopt;
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::nullopt;
  // The trimmed set includes the carriage return a Windows line end can leave: for " en" plus a
  // carriage return, first is 1 and last is 2, so the two characters "en" remain.
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool WriteLanguageSetting(const std::filesystem::path& dataFolder, std::string_view code, std::string* problem) {
  const std::string line = std::string(code) + "\n";
  // The span only points into `line`, which has to live until the write returns.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
  return WriteFileAtomically(dataFolder / kLanguageSettingFile, {bytes}, problem);
}

std::string ChooseLanguage(const LanguageRequest& request) {
  for (const std::optional<std::string>& asked :
       {request.commandLine, request.setting, std::optional<std::string>(LanguageOfLocale(request.systemLocale))}) {
    if (asked && HasLanguage(*asked)) return *asked;
  }
  return kFallbackLanguage;
}

std::string UseProgramLanguage(const std::optional<std::string>& commandLine, const std::filesystem::path& dataFolder,
                               const std::string& systemLocale) {
  const std::string language = ChooseLanguage({commandLine, ReadLanguageSetting(dataFolder), systemLocale});
  UseLanguage(language);
  return language;
}

}  // namespace velmora::screens
