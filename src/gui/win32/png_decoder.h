#pragma once
// PNG (and any other format the Windows Imaging Component reads) into a DecodedPicture.
// Nothing on failure: a missing or broken picture draws nothing.
#include <cstddef>
#include <filesystem>
#include <optional>

#include "gui/win32/decoded_picture.h"

namespace velmora::win32 {

std::optional<DecodedPicture> DecodePictureFile(const std::filesystem::path& file);
std::optional<DecodedPicture> DecodePictureBytes(const void* bytes, std::size_t size);

}  // namespace velmora::win32
