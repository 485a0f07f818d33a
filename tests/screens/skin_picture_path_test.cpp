// Where a skin picture is read from: a language other than the program's own reads its own
// picture where it has one and the shared one everywhere else; Chinese always reads the skin
// folder's pictures, as it did before there were other languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/utf8_path.h"
#include "scoped_language.h"
#include "screens/skin_picture_path.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

using SkinPicturePathTest = test_files::TempFolderTest;

TEST_F(SkinPicturePathTest, LanguagesReadTheirOwnPictureWhereTheyHaveOneElseTheSharedOne) {
  struct Case {
    const char* language;
    std::vector<std::string> files;  // in the skin folder; a name ending in '/' is a folder
    const char* name;
    const char* read;
  };
  const Case cases[] = {
      {"en", {"main.png", "en/main.png"}, "main.png", "en/main.png"},
      {"en", {"main.png"}, "main.png", "main.png"},
      {"en", {"Custom/浏览.png", "en/Custom/浏览.png"}, "Custom/浏览.png", "en/Custom/浏览.png"},
      // The language's folder holds the skin folder's sub-folders, not their pictures loose.
      {"en", {"Custom/浏览.png", "en/浏览.png"}, "Custom/浏览.png", "Custom/浏览.png"},
      {"en", {"main.png", "en/main.png/"}, "main.png", "main.png"},
      // Nothing anywhere: the shared picture, which the loaders then report missing.
      {"en", {}, "main.png", "main.png"},
      // Chinese pictures are the skin folder's, whatever lies beside them.
      {"zh", {"main.png", "zh/main.png", "en/main.png"}, "main.png", "main.png"},
      {"zh", {"en/Custom/浏览.png"}, "Custom/浏览.png", "Custom/浏览.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.name + " -> " + c.read);
    const std::filesystem::path skin = folder / std::to_string(&c - cases);
    for (const std::string& file : c.files) {
      const std::filesystem::path path = skin / PathFromUtf8(file);
      if (file.ends_with('/')) {
        std::filesystem::create_directories(path);
      } else {
        std::filesystem::create_directories(path.parent_path());
        test_files::Put(path, {1});
      }
    }
    ScopedLanguage language(c.language);
    ASSERT_TRUE(language.used());
    EXPECT_EQ(SkinPicturePath(skin, c.name), skin / PathFromUtf8(c.read));
  }
}

}  // namespace
}  // namespace velmora::screens
