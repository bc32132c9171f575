/*
 * Turns encoded picture bytes into RGBA pixels in steps of growing cost: signature, buffer length,
 * header, then the full decode. A step that fails returns none, so the later ones can rely on what
 * was checked before. The stb_image implementation is compiled in here as static functions, with
 * only its PNG and JPEG decoders.
 */
#include "core/ImageDecoder.h"

#include <climits>
#include <cstring>

#include "core/AppLogger.h"
#include "core/ImageFormatRules.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Hobnook::Core {

std::optional<DecodedImage> ImageDecoder::DecodeImageFromBuffer(std::span<const std::uint8_t> bytes) {
    const std::string format = ImageFormatRules::DetectImageFormatFromBuffer(bytes);
    if (format.empty()) {
        return std::nullopt;
    }
    if (format == "webp") {
        AppLogger::Shared().AttentionLog(
            "DecodeImageFromBuffer: WebP is not supported by the platform's image decoder");
        return std::nullopt;
    }
    // stb_image takes the length as an int, so a longer buffer has to stop before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // A header claiming a huge picture is refused before any pixel memory is taken.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0 || width <= 0 || height <= 0 ||
        width > MaxSide || height > MaxSide) {
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the picture holds, so a JPEG gets an alpha of 255;
    // channels still receives the picture's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    // At the largest size allowed, 8192 x 8192 x 4, this copies 268,435,456 bytes.
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // stb_image allocated the pixels, so its own function must release them, and only after the
    // copy above.
    stbi_image_free(pixels);
    return image;
}

}  // namespace Hobnook::Core
