#pragma once
// The skin's pictures in the program's language (screens/skin_picture_path.h), decoded once and
// kept: a skin file is decoded again only when the file changed (another size or write time), a
// generated bitmap (compiled into the program as a resource) only once. Used on the UI thread
// only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "gui/win32/decoded_picture.h"
#include "screens/canvas.h"

namespace velmora::win32 {

class SkinPictures {
 public:
  explicit SkinPictures(std::filesystem::path skinFolder) : skinFolder_(std::move(skinFolder)) {}

  const std::filesystem::path& folder() const { return skinFolder_; }
  // The decoded picture; null when it is missing or cannot be decoded.
  const DecodedPicture* Get(const screens::Picture& picture);

 private:
  struct CachedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::optional<DecodedPicture> picture;
  };

  const DecodedPicture* SkinFile(const std::string& name);
  const DecodedPicture* Resource(int id);

  std::filesystem::path skinFolder_;
  std::map<std::string, CachedFile> files_;
  std::map<int, std::optional<DecodedPicture>> resources_;
};

}  // namespace velmora::win32
