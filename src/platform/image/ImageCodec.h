#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace Platform::Image {

struct DecodeResult {
    std::optional<Image> image;
    // Why the bytes were refused, when they were.
    std::string error;
};

// PNG and JPEG to RGBA, and RGBA to PNG. Downloaded previews and
// thumbnails are outside input, so the size is read first and anything
// larger than MaxDimension on a side is refused before a pixel is decoded.
class ImageCodec {
public:
    static constexpr int MaxDimension = 8192;

    static DecodeResult Decode(std::span<const std::uint8_t> bytes);
    // Empty when the image is not valid.
    static std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image);
};

}  // namespace Platform::Image
