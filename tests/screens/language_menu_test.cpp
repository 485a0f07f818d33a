// The window menu's language choice: its items, what a choice writes and says (in the chosen
// language), and a choice that cannot be kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scoped_language.h"
#include "screens/main_window/language_menu.h"
#include "screens/program/language_choice.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

struct Told {
  std::string caption, text;
};

class LanguageMenuTest : public test_files::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Messages are collected in order instead of shown, so a test can check both how many there
    // were and their wording.
    prompts.tell = [this](const std::string& caption, const std::string& text) { told.push_back({caption, text}); };
  }
  // The codes of the checked items.
  std::vector<std::string> Checked() const {
    std::vector<std::string> codes;
    for (const LanguageMenuItem& item : menu.Items())
      if (item.checked) codes.push_back(item.code);
    return codes;
  }

  // Declared before the menu, so Chinese is in use when the menu is built and until after it is
  // destroyed.
  ScopedLanguage chinese{"zh"};
  LanguageMenu menu;
  Prompts prompts;
  std::vector<Told> told;
};

TEST_F(LanguageMenuTest, EveryLanguageIsNamedInItsOwnAndTheOneSpokenIsChecked) {
  // A fatal check, since the index 1 used further down needs both items to be there.
  ASSERT_EQ(menu.Items().size(), AvailableLanguages().size());
  std::vector<std::string> names;
  for (const LanguageMenuItem& item : menu.Items()) names.push_back(item.code + " " + item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"en English", "zh 中文"}));
  EXPECT_EQ(Checked(), std::vector<std::string>{"zh"});
  EXPECT_EQ(menu.Title(), "语言 / Language(&L)");
  // Nothing has been chosen yet, so the check follows the language in use, even for a menu built
  // earlier.
  ScopedLanguage english("en");
  EXPECT_EQ(Checked(), std::vector<std::string>{"en"});
  EXPECT_EQ(menu.Items()[1].name, "中文");
}

TEST_F(LanguageMenuTest, AChoiceIsKeptForTheNextStartAndSaidInTheChosenLanguage) {
  // "en" comes twice so that a choice is also made over a stored "zh", not just into an empty
  // folder.
  const struct {
    const char* code;
    const char* caption;
    const char* text;
  } cases[] = {
      {"en", "Language", "The program will be shown in English the next time it starts."},
      {"zh", "语言", "程序下次启动时将以中文显示。"},
      {"en", "Language", "The program will be shown in English the next time it starts."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    told.clear();
    menu.Choose(folder, c.code, prompts);
    EXPECT_EQ(ReadLanguageSetting(folder), c.code);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].caption, c.caption);
    EXPECT_EQ(told[0].text, c.text);
    // After a choice the check marks the language of the next start: for "en" it sits on English
    // while the program still speaks Chinese.
    EXPECT_EQ(Checked(), std::vector<std::string>{c.code});
    // The windows keep the language they started in.
    EXPECT_EQ(CurrentLanguage(), "zh");
  }
}

TEST_F(LanguageMenuTest, AChoiceThatCannotBeKeptSaysWhyAndWhatToDoAndLeavesTheCheck) {
  const std::filesystem::path missing = folder / "missing";
  // The folder does not exist, so the setting cannot be written. The message still comes in
  // English, the language chosen, not the Chinese in use.
  menu.Choose(missing, "en", prompts);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].caption, "Language");
  const std::string& text = told[0].text;
  // A search from the end limited to position 0 finds the text just at the very start, so this
  // tests how the message begins.
  EXPECT_EQ(text.rfind("The chosen language could not be kept for the next start:\n", 0), 0u) << text;
  EXPECT_NE(text.find(missing.string()), std::string::npos) << text;
  EXPECT_NE(text.find("then choose the language again."), std::string::npos) << text;
  EXPECT_EQ(Checked(), std::vector<std::string>{"zh"});
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// An unknown code is dropped before anything is written or said: no message, no setting file, and
// the check stays where it was.
TEST_F(LanguageMenuTest, ALanguageWithoutAFileIsNoChoice) {
  menu.Choose(folder, "fr", prompts);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / kLanguageSettingFile));
  EXPECT_EQ(Checked(), std::vector<std::string>{"zh"});
}

}  // namespace
}  // namespace velmora::screens
