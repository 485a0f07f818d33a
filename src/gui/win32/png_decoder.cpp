/*
 * Decodes the first frame of a picture with the Windows Imaging Component into opaque 32-bit
 * pixels. The file and memory entry points differ only in how they make the decoder; Convert does
 * the rest for both. They test the shared factory first, because Convert uses it without a check.
 * A failed step returns nothing, and the COM objects made so far are released as their ComRef goes
 * out of scope.
 */
#include "gui/win32/png_decoder.h"

#include "gui/win32/windows_api.h"
#include <wincodec.h>

namespace velmora::win32 {

namespace {

// A COM pointer released at the end of its scope.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (p_) p_->Release();
  }
  // For calls that write a new pointer. Use it on an empty ComRef only, as a pointer already held
  // would be overwritten without a Release.
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

IWICImagingFactory* Factory() {
  // One factory for the program's life, on the UI thread (COM initialised by the program).
  static IWICImagingFactory* factory = [] {
    IWICImagingFactory* made = nullptr;
    // COM must be initialised before the first call: a failure leaves `made` null, and the static
    // keeps that null for the rest of the run.
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made));
    return made;
  }();
  return factory;
}

std::optional<DecodedPicture> Convert(IWICBitmapDecoder* decoder) {
  ComRef<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Out()))) return std::nullopt;
  ComRef<IWICFormatConverter> converter;
  if (FAILED(Factory()->CreateFormatConverter(converter.Out()))) return std::nullopt;
  // Straight BGRA keeps a transparent pixel's colour as the file holds it.
  if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  UINT width = 0, height = 0;
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0) return std::nullopt;
  DecodedPicture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  // The row length and buffer size are in bytes, four to a pixel: a 10 by 5 picture has rows of 40
  // and a buffer of 200.
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(picture.pixels.data())))) {
    return std::nullopt;
  }
  // Alpha is the top byte, so 0x00123456 becomes 0xFF123456: a transparent pixel turns opaque in
  // its stored colour.
  for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
  return picture;
}

}  // namespace

std::optional<DecodedPicture> DecodePictureFile(const std::filesystem::path& file) {
  if (!Factory()) return std::nullopt;
  ComRef<IWICBitmapDecoder> decoder;
  if (FAILED(Factory()->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  decoder.Out()))) {
    return std::nullopt;
  }
  return Convert(decoder.get());
}

std::optional<DecodedPicture> DecodePictureBytes(const void* bytes, std::size_t size) {
  if (!Factory() || !bytes || size == 0) return std::nullopt;
  ComRef<IWICStream> stream;
  if (FAILED(Factory()->CreateStream(stream.Out()))) return std::nullopt;
  // The stream reads the caller's memory in place, so `bytes` must stay valid until this function
  // returns; by then Convert has copied the pixels out.
  if (FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), static_cast<DWORD>(size)))) {
    return std::nullopt;
  }
  ComRef<IWICBitmapDecoder> decoder;
  if (FAILED(Factory()->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out()))) {
    return std::nullopt;
  }
  return Convert(decoder.get());
}

}  // namespace velmora::win32
