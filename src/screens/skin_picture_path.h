#pragma once
// Where a skin picture is read from in a language. A picture that holds text is drawn once per
// language: in the program's own language into the skin folder itself, in every other language
// into a sub-folder named by the language's code (png/en/Custom/浏览.png beside
// png/Custom/浏览.png). A picture without text is drawn once, into the skin folder, and shared by
// every language.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::screens {

// The folder of the language's own pictures, relative to the skin folder: empty for the
// program's own language (its pictures are the skin folder's), else the language's code.
std::filesystem::path LanguagePictureFolder(std::string_view language);

using FileExists = std::function<bool(const std::filesystem::path&)>;

// The file the picture `name` (relative to the skin folder, '/' separators, UTF-8) is read from
// in `language`: the language's own picture when `exists` finds it, else the shared one. The
// program's own language always reads the skin folder's picture.
std::filesystem::path SkinPicturePath(const std::filesystem::path& skinFolder, std::string_view name,
                                      std::string_view language, const FileExists& exists);

// The same in the current language, with the file looked for by the file system.
std::filesystem::path SkinPicturePath(const std::filesystem::path& skinFolder, std::string_view name);

}  // namespace velmora::screens
