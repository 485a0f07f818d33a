// The program's language: what a locale asks for, the locale of messages from the environment,
// and which of the command line, the setting and the system decides, as tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "scoped_language.h"
#include "screens/program/language_choice.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

// The result is the lower-cased part before the first "_", "-", "." or "@", so "ZH-cn" gives "zh"
// and "de_DE@euro" gives "de". "C" and "POSIX" name no language and give an empty string, with or
// without a charset. "de" comes back although no German file exists: whether a file exists is left
// to ChooseLanguage.
TEST(LanguageChoice, WhatALocaleAsksFor) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh"}, {"zh_TW.Big5", "zh"}, {"zh-CN", "zh"},     {"zh-Hant-TW", "zh"}, {"ZH-cn", "zh"},
      {"en_US.UTF-8", "en"}, {"en-GB", "en"},      {"de_DE@euro", "de"}, {"C", ""},          {"C.UTF-8", ""},
      {"POSIX", ""},         {"", ""},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// A null pointer stands for a variable that is not set. "C" in the first variable still wins over
// the two after it, although it names no language.
TEST(LanguageChoice, TheLocaleOfMessagesIsTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
  struct Case {
    const char *lcAll, *lcMessages, *lang, *locale;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"},
      {nullptr, "en_US.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8"},
      {"C", "en_US.UTF-8", "zh_CN.UTF-8", "C"},
      {"", "", "zh_CN.UTF-8", "zh_CN.UTF-8"},  // set but empty counts as unset
  };
  for (const Case& c : cases) EXPECT_EQ(MessagesLocale(c.lcAll, c.lcMessages, c.lang), c.locale) << c.locale;
}

TEST(LanguageChoice, CommandLineThenSettingThenSystemThenEnglish) {
  using Maybe = std::optional<std::string>;
  struct Case {
    Maybe commandLine, setting;
    const char* system;
    const char* chosen;
  };
  const Case cases[] = {
      {{}, {}, "zh_CN.UTF-8", "zh"},
      {{}, {}, "zh-TW", "zh"},           // any Chinese system gets the Chinese program
      {{}, {}, "en_GB.UTF-8", "en"},
      {{}, {}, "de_DE.UTF-8", "en"},     // no German file: English
      {{}, {}, "C.UTF-8", "en"},
      {{}, {}, "", "en"},
      {"zh", {}, "en_US.UTF-8", "zh"},
      {"en", "zh", "zh_CN.UTF-8", "en"},
      {{}, "en", "zh_CN.UTF-8", "en"},
      {{}, "fr", "zh_CN.UTF-8", "zh"},   // a setting without a file is passed over
      {{}, "", "zh_CN.UTF-8", "zh"},
  };
  for (const Case& c : cases) {
    // An absent value shows as "-" in the trace, which tells it from a setting that is present but
    // empty.
    SCOPED_TRACE(c.commandLine.value_or("-") + " " + c.setting.value_or("-") + " " + c.system);
    EXPECT_EQ(ChooseLanguage({c.commandLine, c.setting, c.system}), c.chosen);
  }
}

class LanguageSettingTest : public test_files::TempFolderTest {
 protected:
  // The unnamed stream is destroyed at the end of the statement, so the content is written out and
  // the file closed before a test reads it. Opening it also drops what an earlier call wrote.
  void WriteSetting(const std::string& content) { std::ofstream(folder / kLanguageSettingFile) << content; }
};

TEST_F(LanguageSettingTest, TheFirstLineOfTheFileInTheDataFolder) {
  EXPECT_EQ(ReadLanguageSetting(folder), std::nullopt);
  // Blanks and a carriage return around the code are cut off. An empty first line means no
  // setting, even when the second line holds a code.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"en\n", "en"}, {"  zh \r\nen\n", "zh"}, {"", std::nullopt}, {"\nen\n", std::nullopt}};
  for (const auto& [content, setting] : cases) {
    WriteSetting(content);
    EXPECT_EQ(ReadLanguageSetting(folder), setting) << content;
  }
}

TEST_F(LanguageSettingTest, AWrittenSettingIsReadBackAndReplacesTheOldOneWhole) {
  // The old content is longer than the new, so a write that left its tail behind would show in the
  // comparison of the whole file.
  WriteSetting("zh\nsomething a newer program kept\n");
  std::string problem;
  ASSERT_TRUE(WriteLanguageSetting(folder, "en", &problem)) << problem;
  EXPECT_EQ(ReadLanguageSetting(folder), "en");
  {
    std::ifstream file(folder / kLanguageSettingFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "en\n");
  }  // closed: Windows refuses to replace a file that is open
  ASSERT_TRUE(WriteLanguageSetting(folder, "zh", &problem)) << problem;
  EXPECT_EQ(ReadLanguageSetting(folder), "zh");
}

TEST_F(LanguageSettingTest, ASettingThatCannotBeWrittenIsRefusedWithWhy) {
  // This makes the second place fail although its folder exists; the first fails because its
  // folder does not.
  std::filesystem::create_directory(folder / kLanguageSettingFile);  // a folder in the file's place
  const std::filesystem::path places[] = {folder / "missing", folder};
  for (const auto& place : places) {
    SCOPED_TRACE(place.string());
    // Declared anew for each place: the first path contains the second, so a message left over
    // from the first round would pass the second check.
    std::string problem;
    EXPECT_FALSE(WriteLanguageSetting(place, "en", &problem));
    EXPECT_NE(problem.find(place.string()), std::string::npos) << problem;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / kLanguageSettingFile));
  EXPECT_EQ(ReadLanguageSetting(folder / "missing"), std::nullopt);
}

TEST_F(LanguageSettingTest, TheProgramSpeaksTheChosenLanguage) {
  // UseProgramLanguage changes the language of the whole process; this guard puts the earlier one
  // back for the tests that follow.
  ScopedLanguage restored("zh");
  WriteSetting("en\n");
  EXPECT_EQ(UseProgramLanguage(std::nullopt, folder, "zh_CN.UTF-8"), "en");
  EXPECT_EQ(Text("message_box.ok"), "OK");
  // The file still says "en" here, so "zh" can come only from the command line argument.
  EXPECT_EQ(UseProgramLanguage("zh", folder, "en_US.UTF-8"), "zh");
  EXPECT_EQ(Text("message_box.ok"), "确定");
}

}  // namespace
}  // namespace velmora::screens
