// The profile manager's messages in the windows' languages: the Chinese window says what
// velmora-cli says, and no two messages share an English text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/utf16.h"
#include "scoped_language.h"
#include "screens/profile_manager/profile_messages.h"

namespace velmora::screens {
namespace {

constexpr int kLastMessage = static_cast<int>(ProfileMessage::LoadedFactoryConfiguration);

TEST(ProfileMessages, TheChineseWindowSaysWhatVelmoraCliSays) {
  for (int m = 0; m <= kLastMessage; ++m) {
    const auto message = static_cast<ProfileMessage>(m);
    EXPECT_EQ(ProfileMessageShown(message), Utf16ToUtf8(ProfileMessageText(message))) << m;
  }
}

TEST(ProfileMessages, EachMessageHasItsOwnEnglishText) {
  ScopedLanguage english("en");
  EXPECT_EQ(ProfileMessageShown(ProfileMessage::None), "");
  std::set<std::string> texts;
  for (int m = 1; m <= kLastMessage; ++m) {
    const std::string text = ProfileMessageShown(static_cast<ProfileMessage>(m));
    EXPECT_FALSE(text.empty()) << m;
    EXPECT_TRUE(texts.insert(text).second) << m << " says what another message says: " << text;
  }
}

}  // namespace
}  // namespace velmora::screens
