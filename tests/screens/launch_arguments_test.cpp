// The window program's command line, as a table of argument lists and what each one starts with
// (or why it does not start).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/program/launch_arguments.h"

namespace velmora::screens {
namespace {

TEST(LaunchArguments, WhatEachCommandLineStartsWith) {
  using Args = std::vector<std::string>;
  struct Case {
    Args arguments;
    bool starts;
    std::optional<std::string> home, sim;
  };
  const Case cases[] = {
      {{}, true, std::nullopt, std::nullopt},
      {{"--home", "C:\\data"}, true, "C:\\data", std::nullopt},
      {{"--home=C:\\data", "--sim", "kb.sim"}, true, "C:\\data", "kb.sim"},
      {{"--sim=键盘.sim"}, true, std::nullopt, "键盘.sim"},
      {{"--home", "a", "--home", "b"}, true, "b", std::nullopt},   // the last one counts
      {{"--home", "--sim"}, true, "--sim", std::nullopt},          // a value may look like an option
      {{"--home"}, false, std::nullopt, std::nullopt},             // no value
      {{"--home="}, false, std::nullopt, std::nullopt},            // an empty value
      {{"--sim", ""}, false, std::nullopt, std::nullopt},
      {{"--homes", "x"}, false, std::nullopt, std::nullopt},       // not --home
      {{"data"}, false, std::nullopt, std::nullopt},               // no positional arguments
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    const LaunchArgumentsParse parse = ParseLaunchArguments(c.arguments);
    ASSERT_EQ(parse.arguments.has_value(), c.starts);
    EXPECT_FALSE(parse.helpRequested);
    if (!c.starts) {
      EXPECT_NE(parse.message.find("Usage:"), std::string::npos) << "a refusal shows the usage";
      continue;
    }
    EXPECT_EQ(parse.arguments->home, c.home);
    EXPECT_EQ(parse.arguments->simulatedKeyboard, c.sim);
  }
}

TEST(LaunchArguments, HelpWinsOverEverythingAfterIt) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-h"}, {"--help", "--bogus"}}) {
    const LaunchArgumentsParse parse = ParseLaunchArguments(arguments);
    EXPECT_TRUE(parse.helpRequested);
    EXPECT_FALSE(parse.arguments);
  }
}

TEST(LaunchArguments, TheLanguageIsOneThatHasAFile) {
  using Args = std::vector<std::string>;
  const std::pair<Args, std::optional<std::string>> cases[] = {
      {{"--lang", "en"}, "en"},
      {{"--lang=zh", "--home", "d"}, "zh"},
      {{"--lang", "fr"}, std::nullopt},
      {{"--lang", "EN"}, std::nullopt},
      {{"--lang="}, std::nullopt},
      {{"--lang"}, std::nullopt},
  };
  for (const auto& [arguments, language] : cases) {
    SCOPED_TRACE(arguments[0]);
    const LaunchArgumentsParse parse = ParseLaunchArguments(arguments);
    ASSERT_EQ(parse.arguments.has_value(), language.has_value());
    if (language) {
      EXPECT_EQ(parse.arguments->language, language);
    } else {
      EXPECT_NE(parse.message.find("Usage:"), std::string::npos);
    }
  }
  // A language that has no file is refused with the ones there are.
  const std::string refusal = ParseLaunchArguments({"--lang", "fr"}).message;
  EXPECT_NE(refusal.find("Unknown language 'fr'"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("zh"), std::string::npos) << refusal;
}

}  // namespace
}  // namespace velmora::screens
