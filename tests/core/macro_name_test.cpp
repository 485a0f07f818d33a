// What a macro may be named: the one check of the macro manager's rename and of velmora-cli.
#include <gtest/gtest.h>

#include <string>

#include "core/macro/macro_name.h"
#include "core/model/utf16.h"

namespace velmora {
namespace {

TEST(CheckMacroName, RefusesWhatTheLibraryCannotHoldOrListWhole) {
  struct Case {
    std::u16string name;
    MacroNameProblem expected;
  } cases[] = {
      {u"宏指令_001", MacroNameProblem::None},
      {std::u16string(254, u'n'), MacroNameProblem::None},  // the record's 254 units and its terminator
      {std::u16string(255, u'n'), MacroNameProblem::TooLong},
      {u"", MacroNameProblem::Empty},
      {u"two\tparts", MacroNameProblem::ControlCharacter},
      {u"two\nlines", MacroNameProblem::ControlCharacter},
      {u"del\x7F", MacroNameProblem::ControlCharacter},
      {std::u16string(255, u'\n'), MacroNameProblem::ControlCharacter},  // the first problem named
      {u"\U0001F600", MacroNameProblem::None},                            // a surrogate pair
  };
  for (const Case& c : cases) EXPECT_EQ(CheckMacroName(c.name), c.expected) << Utf16ToUtf8(c.name);
}

}  // namespace
}  // namespace velmora
