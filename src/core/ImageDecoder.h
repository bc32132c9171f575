#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Hobnook::Core {

// A decoded picture: rows from the top, four bytes (RGBA) per pixel.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes pictures downloaded as bytes (avatars, map previews). PNG and JPEG
// only; WebP is recognised but not decoded.
class ImageDecoder {
public:
    static constexpr int MaxSide = 8192;

    // None for no bytes, an unrecognised or unsupported format, a picture larger
    // than MaxSide on a side, or bytes that fail to decode.
    static std::optional<DecodedImage> DecodeImageFromBuffer(std::span<const std::uint8_t> bytes);
};

}  // namespace Hobnook::Core
