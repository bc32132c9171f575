#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/Texture.h"

namespace Platform::Render {

using Platform::Engine::Color;

enum class TextureFormat { RGBA32, ARGB32, RGB24, R8, Alpha8 };

// A 2D texture whose pixels live in memory, so that code that generates or
// reads images works headless. Eight-bit formats keep what they can hold:
// channels round to 1/255, RGB24 and R8 have no alpha (reads give 1), R8
// keeps red only and Alpha8 alpha only (reads give white). Pixel (0, 0) is the
// bottom-left corner. After Apply(..., makeNoLongerReadable = true) the pixels
// are gone from memory and reads and writes are refused with an error.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);

    TextureFormat Format() const { return _format; }
    bool HasMipChain() const { return _mipChain; }
    bool IsLinear() const { return _linear; }
    bool IsReadable() const { return _readable; }
    int UploadCount() const { return _uploads; }

    // Out-of-range coordinates follow the wrap mode.
    Color GetPixel(int x, int y) const;
    bool SetPixel(int x, int y, const Color& color);
    // Row by row from the bottom; none when unreadable.
    std::vector<Color> GetPixels() const;
    bool SetPixels(const std::vector<Color>& pixels);
    bool Fill(const Color& color);
    // Sends the pixels to the device (here: counts it).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Copies a rect of the active render target to (destX, destY); false without one.
    bool ReadPixels(const Platform::Engine::Rect& source, int destX, int destY);
    // Changes the size; the pixels become transparent black.
    bool Reinitialize(int width, int height);

    // Replaces size and pixels with a decoded PNG or JPEG and uploads them,
    // dropping the memory copy when asked. Bytes that do not decode are
    // refused with an error and leave the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes, bool makeNoLongerReadable = false);
    // The pixels as a PNG file; none when unreadable.
    std::optional<std::vector<std::uint8_t>> EncodeToPng() const;

private:
    bool CheckReadable(const char* what) const;
    int WrapIndex(int value, int size) const;
    Color Stored(const Color& color) const;

    TextureFormat _format;
    bool _mipChain;
    bool _linear;
    bool _readable = true;
    int _uploads = 0;
    std::vector<Color> _pixels;
};

}  // namespace Platform::Render
