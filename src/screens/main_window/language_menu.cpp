/*
 * Lists the built-in languages for the window menu and stores the user's choice for the next
 * start. The running program's language is not switched here; only the check mark moves.
 */
#include "screens/main_window/language_menu.h"

#include "screens/program/language_choice.h"
#include "screens/save_messages.h"
#include "screens/text/texts.h"

namespace velmora::screens {

std::string LanguageMenu::Title() const { return Text("language.menu"); }

std::vector<LanguageMenuItem> LanguageMenu::Items() const {
  // chosen_ stays empty until a choice has been written, and until then the current language is
  // checked.
  const std::string checked = chosen_.empty() ? CurrentLanguage() : chosen_;
  std::vector<LanguageMenuItem> items;
  for (const std::string& code : AvailableLanguages())
    items.push_back({code, TextIn(code, "language.name"), code == checked});
  return items;
}

void LanguageMenu::Choose(const std::filesystem::path& dataFolder, const std::string& code, const Prompts& prompts) {
  if (!HasLanguage(code)) return;
  // Whoever chose a language reads it: everything about the choice is said in it.
  const std::string& caption = TextIn(code, "language.caption");
  std::string problem;
  if (!WriteLanguageSetting(dataFolder, code, &problem)) {
    prompts.Tell(caption, NotWrittenTextIn(code, TextIn(code, "language.not_kept"), problem,
                                           TextIn(code, "language.choose_again")));
    return;
  }
  // Reached only after a successful write, so a failed one leaves the check mark where it was.
  chosen_ = code;
  prompts.Tell(caption, TextIn(code, "language.next_start"));
}

}  // namespace velmora::screens
