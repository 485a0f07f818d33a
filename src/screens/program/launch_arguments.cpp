/*
 * Parses the command line in one pass from left to right and stops at the first help request or
 * error. Each option found points `target` at its field in the result, and the value is stored
 * there once it has passed its checks. Neither help nor a refusal returns any arguments, even when
 * earlier options were good.
 */
#include "screens/program/launch_arguments.h"

#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

std::string Usage() {
  return "Usage: velmora [--home DIR] [--sim FILE] [--lang CODE]\n"
         "Velmora keyboard configurator\n\n"
         "Options:\n"
         "  -h, --help    Show this help.\n"
         "  --home DIR    Keep the data files (keymap.bin, MacroDefine.bin, Configure/) in DIR.\n"
         "  --sim FILE    Use a simulated keyboard kept in FILE.\n"
         "  --lang CODE   Show the windows in this language (" +
         LanguageCodeList() + ") instead of the system's.\n";
}

LaunchArgumentsParse Refusal(const std::string& error) { return {std::nullopt, false, error + "\n" + Usage()}; }

}  // namespace

LaunchArgumentsParse ParseLaunchArguments(const std::vector<std::string>& arguments) {
  LaunchArguments result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-h" || argument == "--help") return {std::nullopt, true, Usage()};
    std::optional<std::string>* target = nullptr;
    std::string name;
    for (auto [option, slot] : {std::pair{"--home", &result.home}, std::pair{"--sim", &result.simulatedKeyboard},
                                std::pair{"--lang", &result.language}}) {
      // The "=" is part of the prefix test, so "--homes" is not taken for --home.
      if (argument == option || argument.rfind(std::string(option) + "=", 0) == 0) {
        target = slot;
        name = option;
      }
    }
    if (!target) {
      // A lone "-" counts as an unexpected argument, not as an option.
      if (argument.size() > 1 && argument[0] == '-') return Refusal("Unknown option '" + argument + "'.");
      return Refusal("Unexpected argument: " + argument);
    }
    std::string value;
    if (argument.size() > name.size()) {
      // For "--sim=a" the name has 5 characters, so the value starts at index 6, past the "=".
      value = argument.substr(name.size() + 1);
    } else if (i + 1 < arguments.size()) {
      // The increment uses up the next argument, so it is not parsed again as an option; it is
      // taken as the value even when it starts with "-".
      value = arguments[++i];
    } else {
      return Refusal("Missing value after '" + name + "'.");
    }
    // "--home=" gets here with nothing after the "=", as does an empty argument following the
    // option.
    if (value.empty()) {
      return Refusal(name + " needs a " + (name == "--home" ? "folder" : name == "--sim" ? "file" : "language"));
    }
    if (name == "--lang" && !HasLanguage(value)) {
      return Refusal("Unknown language '" + value + "' for --lang (" + LanguageCodeList() + ").");
    }
    *target = value;
  }
  return {result, false, {}};
}

}  // namespace velmora::screens
