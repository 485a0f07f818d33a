// The function catalogue's names as shown: one for every function and group in every language,
// the catalogue's own in Chinese, and a name in any language finds its function.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/utf16.h"
#include "scoped_language.h"
#include "screens/key_assignment/function_names.h"
#include "screens/text/texts.h"

namespace velmora::screens {
namespace {

// Names must be unique within a language because a shown name is also looked up to find its
// function; two functions sharing one could not be told apart.
TEST(FunctionNames, EveryFunctionAndGroupHasANameOfItsOwnInEveryLanguageAndTheCataloguesInChinese) {
  for (const std::string& language : AvailableLanguages()) {
    SCOPED_TRACE(language);
    std::set<std::string> functions;
    for (const CatalogueFunction& function : FunctionCatalogue) {
      const std::string& name = FunctionNameIn(language, function);
      EXPECT_FALSE(name.empty()) << Utf16ToUtf8(function.name);
      EXPECT_TRUE(functions.insert(name).second) << name << " names two functions";
      if (language == kReferenceLanguage) EXPECT_EQ(name, Utf16ToUtf8(function.name));
      if (function.group.empty()) continue;
      const std::string group = GroupNameIn(language, function.group);
      EXPECT_FALSE(group.empty());
      if (language == kReferenceLanguage) EXPECT_EQ(group, Utf16ToUtf8(function.group));
      // The set already holds this function's own name, so a group called the same as the function
      // in hand fails here.
      EXPECT_EQ(functions.count(group), 0u) << group << " names a group and a function";
    }
  }
}

TEST(FunctionNames, TheCurrentLanguageNamesWhatIsShown) {
  // The result is dereferenced unchecked, so the catalogue has to keep an entry with exactly this
  // name.
  const CatalogueFunction& copy = *FindFunctionByName(u"复制");
  // No language has been chosen yet, so this line relies on Chinese being the one in use at the
  // start.
  EXPECT_EQ(ShownFunctionName(copy), "复制");
  ScopedLanguage english("en");
  EXPECT_EQ(ShownFunctionName(copy), "Copy");
  EXPECT_EQ(ShownGroupName(copy.group), "Shortcuts");
  EXPECT_EQ(ShownGroupName(u""), "");
}

// The search ignores the language in use and the case of Latin letters, but it does not trim:
// "Copy " with a trailing space finds nothing. Running the same table under both languages shows
// that the setting has no influence.
TEST(FunctionNames, ANameInAnyLanguageFindsItsFunctionWhateverTheLanguageInUse) {
  const struct {
    const char* name;
    const char16_t* function;  // nullptr: none
  } cases[] = {
      {"复制", u"复制"},
      {"Copy", u"复制"},
      {"copy", u"复制"},
      {"PREVIOUS TRACK", u"上一曲"},
      {"Play/Pause", u"停止-播放"},
      {"Stop", u"暂停"},
      {"Browser home page", u"浏览器-主页"},
      {"多媒体", nullptr},  // groups name no function
      {"Shortcuts", nullptr},
      {"Windows", nullptr},
      {"Copy ", nullptr},
      {"", nullptr},
  };
  for (const char* language : {"zh", "en"}) {
    ScopedLanguage used(language);
    for (const auto& c : cases) {
      const CatalogueFunction* found = FindFunctionByShownName(c.name);
      // A missing function counts as an empty name on both sides, so a wrong match shows up in the
      // failure message by its name.
      EXPECT_EQ(found ? std::u16string(found->name) : u"", c.function ? c.function : u"")
          << c.name << " in " << language;
    }
  }
}

}  // namespace
}  // namespace velmora::screens
