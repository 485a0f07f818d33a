/*
 * Looks decoded pictures up in two caches, skin files by name and resources by number. A failed
 * decode is kept as an empty optional, so callers get null without another attempt, for a file
 * until its size or write time changes. Returned pointers lead into the caches: one to a skin file
 * holds until a later Get of that name decodes the file again or finds it gone.
 */
#include "gui/win32/skin_pictures.h"

#include "gui/win32/windows_api.h"

#include "gui/win32/png_decoder.h"
#include "screens/skin_picture_path.h"

namespace velmora::win32 {

const DecodedPicture* SkinPictures::Get(const screens::Picture& picture) {
  return picture.skinFile.empty() ? Resource(picture.resource) : SkinFile(picture.skinFile);
}

const DecodedPicture* SkinPictures::SkinFile(const std::string& name) {
  const std::filesystem::path file = screens::SkinPicturePath(skinFolder_, name);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    // The size query doubles as the test for the file; dropping the entry means a file put back
    // later is decoded afresh.
    files_.erase(name);
    return nullptr;
  }
  const auto written = std::filesystem::last_write_time(file, error);
  auto it = files_.find(name);
  if (it == files_.end() || it->second.size != size || it->second.written != written) {
    it = files_.insert_or_assign(name, CachedFile{size, written, DecodePictureFile(file)}).first;
  }
  return it->second.picture ? &*it->second.picture : nullptr;
}

const DecodedPicture* SkinPictures::Resource(int id) {
  auto it = resources_.find(id);
  if (it == resources_.end()) {
    std::optional<DecodedPicture> decoded;
    if (HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */)) {
      if (HGLOBAL loaded = LoadResource(nullptr, found)) {
        decoded = DecodePictureBytes(LockResource(loaded), SizeofResource(nullptr, found));
      }
    }
    it = resources_.emplace(id, std::move(decoded)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace velmora::win32
