#pragma once
// A skin picture decoded for copying: 32-bit pixels, top row first, each 0xAARRGGBB with the
// alpha byte set opaque and the colour channels exactly as the file holds them (straight, not
// premultiplied): a picture is copied over what lies under it, never blended.
#include <cstdint>
#include <vector>

namespace velmora::win32 {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height
  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace velmora::win32
