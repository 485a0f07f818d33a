/*
 * Resolves a skin picture by looking in the language's sub-folder first and falling back to the
 * shared file, with the short overload supplying the current language and a disk check.
 */
#include "screens/skin_picture_path.h"

#include "core/model/utf8_path.h"
#include "screens/text/texts.h"

namespace velmora::screens {

std::filesystem::path LanguagePictureFolder(std::string_view language) {
  if (language == kReferenceLanguage) return {};
  return PathFromUtf8(language);
}

std::filesystem::path SkinPicturePath(const std::filesystem::path& skinFolder, std::string_view name,
                                      std::string_view language, const FileExists& exists) {
  const std::filesystem::path shared = skinFolder / PathFromUtf8(name);
  const std::filesystem::path own = LanguagePictureFolder(language);
  // The reference language stops here, so `exists` is never asked for it.
  if (own.empty()) return shared;
  std::filesystem::path translated = skinFolder / own / PathFromUtf8(name);
  return exists(translated) ? translated : shared;
}

std::filesystem::path SkinPicturePath(const std::filesystem::path& skinFolder, std::string_view name) {
  return SkinPicturePath(skinFolder, name, CurrentLanguage(), [](const std::filesystem::path& file) {
    // With an error code a failed lookup yields false instead of throwing, and the shared picture
    // is used.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
  });
}

}  // namespace velmora::screens
