#pragma once
// A Canvas that remembers what was drawn, in order, for screen tests with no display.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "screens/canvas.h"

namespace velmora::screens::test {

struct PictureDrawn {
  Picture picture;
  Rect source;
  Point at;
};
struct TextDrawn {
  std::string text;
  Rect box;
  TextStyle style;
};
struct FillDrawn {
  Rect area;
  Colour colour;
};

class RecordingCanvas final : public Canvas {
 public:
  std::vector<std::variant<PictureDrawn, TextDrawn, FillDrawn>> drawn;
  // Sizes of the pictures the test knows; any other picture is missing.
  std::map<std::string, Size> skinFileSizes;
  std::map<int, Size> resourceSizes;

  void DrawPicture(const Picture& picture, const Rect& source, Point at) override {
    drawn.push_back(PictureDrawn{picture, source, at});
  }
  Size PictureSize(const Picture& picture) override {
    if (picture.skinFile.empty()) {
      const auto found = resourceSizes.find(picture.resource);
      return found == resourceSizes.end() ? Size{} : found->second;
    }
    const auto found = skinFileSizes.find(picture.skinFile);
    return found == skinFileSizes.end() ? Size{} : found->second;
  }
  void DrawText(const std::string& text, const Rect& box, const TextStyle& style) override {
    drawn.push_back(TextDrawn{text, box, style});
  }
  void Fill(const Rect& area, Colour colour) override { drawn.push_back(FillDrawn{area, colour}); }
  // Every character (code point) is charWidth pixels wide.
  int charWidth = 8;
  int TextWidth(const std::string& text, const TextStyle&) override {
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return characters * charWidth;
  }

  std::vector<PictureDrawn> Pictures() const {
    std::vector<PictureDrawn> result;
    for (const auto& item : drawn) {
      if (const auto* p = std::get_if<PictureDrawn>(&item)) result.push_back(*p);
    }
    return result;
  }
};

}  // namespace velmora::screens::test
