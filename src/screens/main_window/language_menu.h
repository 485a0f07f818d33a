#pragma once
// The language choice in the main window's window menu: one checkable item per built-in language,
// each named in its own language. A choice is kept in the data folder's language setting and
// takes effect at the next start, since the skin's pictures are loaded in one language at start-up.
#include <filesystem>
#include <string>
#include <vector>

#include "screens/prompts.h"

namespace velmora::screens {

struct LanguageMenuItem {
  std::string code;
  std::string name;
  bool checked = false;
};

class LanguageMenu {
 public:
  // The submenu's title, with its mnemonic ("&").
  std::string Title() const;
  // In the order of AvailableLanguages(). Checked: the language chosen last in this run, else the
  // one the program speaks.
  std::vector<LanguageMenuItem> Items() const;
  // Keeps `code` as the language of the next start and tells the user so in that language, or
  // why it could not be kept and what to do. A code without a language file is ignored.
  void Choose(const std::filesystem::path& dataFolder, const std::string& code, const Prompts& prompts);

 private:
  std::string chosen_;
};

}  // namespace velmora::screens
