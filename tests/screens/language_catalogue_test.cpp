// The language catalogue: every built-in language file reads cleanly and translates every key the
// program uses, with the placeholders of the Chinese text; the files' format; the language in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "scoped_language.h"
#include "screens/text/language_file.h"
#include "screens/text/language_files.h"
#include "screens/text/texts.h"

namespace velmora::screens {
namespace {

std::string_view ContentOf(std::string_view code) {
  for (const LanguageFile& file : LanguageFiles()) {
    if (file.code == code) return file.content;
  }
  return {};
}

std::string Joined(const std::set<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += "{" + name + "}";
  return joined;
}

TEST(LanguageCatalogue, EveryLanguageTranslatesEveryKeyWithTheChinesePlaceholders) {
  ASSERT_TRUE(HasLanguage("zh"));
  ASSERT_TRUE(HasLanguage("en"));
  const LanguageFileParse chinese = ParseLanguageFile(ContentOf(kReferenceLanguage));
  for (const LanguageFile& file : LanguageFiles()) {
    SCOPED_TRACE(std::string(file.code) + ".txt");
    const LanguageFileParse parse = ParseLanguageFile(file.content);
    for (const std::string& error : parse.errors) ADD_FAILURE() << error;
    for (std::string_view key : kTextKeys) {
      const auto text = parse.texts.find(key);
      if (text == parse.texts.end() || text->second.empty()) {
        ADD_FAILURE() << "no text for " << key;
        continue;
      }
      const auto reference = chinese.texts.find(key);
      if (reference == chinese.texts.end()) continue;  // reported for zh.txt itself
      EXPECT_EQ(Joined(PlaceholdersOf(text->second)), Joined(PlaceholdersOf(reference->second))) << key;
    }
    for (const auto& [key, text] : parse.texts) {
      EXPECT_NE(std::find(kTextKeys.begin(), kTextKeys.end(), key), kTextKeys.end())
          << key << " is not a key of text_keys.h (misspelt, or no longer used)";
    }
  }
}

TEST(LanguageFileFormat, LinesAndWhatTheyGive) {
  struct Case {
    const char* content;
    std::optional<std::string> text;  // of the key "a.b"
    std::size_t errors;
  };
  const Case cases[] = {
      {"a.b = 确定", "确定", 0},
      {"a.b=x", "x", 0},
      {"  a.b  =   two  words  ", "two  words", 0},              // spaces around the text are not part of it
      {"a.b = \\sindented\\s", " indented ", 0},
      {"a.b = one\\ntwo", "one\ntwo", 0},
      {"a.b = C:\\\\data = {path}", "C:\\data = {path}", 0},     // only the first "=" divides
      {"\xEF\xBB\xBF" "a.b = x\r\n", "x", 0},                      // a byte order mark, Windows line ends
      {"# a.b = x\n\n   \n", std::nullopt, 0},                     // a comment, empty lines
      {"a.b = x\na.b = y", "x", 1},                                // twice: the first one counts
      {"a.b x", std::nullopt, 1},                                  // no "="
      {"A.B = x\na b = y", std::nullopt, 2},                      // not keys
      {"a.b = tab\\t", std::nullopt, 1},                           // an unknown escape
      {"a.b = x\\", std::nullopt, 1},                              // a backslash at the end
      {"a.b =", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const LanguageFileParse parse = ParseLanguageFile(c.content);
    EXPECT_EQ(parse.errors.size(), c.errors);
    const auto text = parse.texts.find("a.b");
    EXPECT_EQ(text == parse.texts.end() ? std::nullopt : std::optional(text->second), c.text);
  }
}

TEST(LanguageFileFormat, PlaceholdersAreFilledOnceFromTheTextAlone) {
  struct Case {
    const char* text;
    std::string filled;
  };
  const Case cases[] = {
      {"{holder}。\n{not_done}", "velmora-cli。\n没有写入。"},
      {"{holder} and {holder}", "velmora-cli and velmora-cli"},
      {"{again}{holder}", "{holder}velmora-cli"},  // a value is not searched for placeholders
      {"{unknown} {holder", "{unknown} {holder"},  // no such argument; no closing brace
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillPlaceholders(c.text, {{"holder", "velmora-cli"}, {"not_done", "没有写入。"}, {"again", "{holder}"}}),
              c.filled);
  }
  EXPECT_EQ(PlaceholdersOf("{what}\n{problem} {what} {Not_one} {} {open"), (std::set<std::string>{"problem", "what"}));
}

TEST(LanguageCatalogue, TextsComeInTheLanguageInUseAndStayValidAcrossAChange) {
  EXPECT_EQ(CurrentLanguage(), "zh");  // the program's own language until one is chosen
  const std::string& chinese = Text("message_box.cancel");
  EXPECT_EQ(chinese, "取消");
  {
    ScopedLanguage english("en");
    ASSERT_TRUE(english.used());
    EXPECT_EQ(Text("message_box.cancel"), "Cancel");
    EXPECT_EQ(chinese, "取消");
    EXPECT_FALSE(UseLanguage("xx"));
    EXPECT_EQ(CurrentLanguage(), "en");
    EXPECT_EQ(Text("save.nothing_read", {{"refused", "no key can be assigned"}}),
              "No settings have been read from the keyboard yet (there is no keymap.bin): no key can be assigned.\n"
              "Connect the keyboard, wait until the window has read its settings, and try again.");
  }
  EXPECT_EQ(Text("message_box.cancel"), "取消");
}

}  // namespace
}  // namespace velmora::screens
