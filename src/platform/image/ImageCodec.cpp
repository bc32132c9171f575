/*
 * Converts between encoded image bytes and RGBA pixels through the stb library. Decode checks the
 * input in order of cost, from length to header to pixels, and reports a refusal as a text with no
 * image. EncodePng gathers the output of stb in a vector through AppendBytes.
 */
#include "platform/image/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>

namespace Platform::Image {

namespace {

// The writer callback may be called several times for one image, so it appends; context is the
// output vector given to EncodePng.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

DecodeResult Refuse(std::string error) {
    return DecodeResult{std::nullopt, std::move(error)};
}

}  // namespace

DecodeResult ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return Refuse("no image data");
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Refuse("image data too large");
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        return Refuse("not a PNG or JPEG image");
    }
    // At the limit, 8192 x 8192 x 4 is 268435456 bytes, which still fits an int; a side of 8193 is
    // refused.
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) {
        return Refuse("image size " + std::to_string(width) + "x" + std::to_string(height) +
                      " is not allowed");
    }
    // The final 4 asks for RGBA whatever the file holds. The channels variable still receives the
    // file's own count, so it must not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        return Refuse(std::string("image could not be decoded: ") + (reason != nullptr ? reason : "unknown"));
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // The buffer belongs to stb and has to be released with its own function once the pixels are
    // copied.
    stbi_image_free(pixels);
    return DecodeResult{std::move(image), {}};
}

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePng(const Image& image) {
    // stb reads through a bare pointer, so the vector must be known to hold width x height x 4
    // bytes.
    if (!image.IsValid()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(&AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        return std::nullopt;
    }
    return png;
}

}  // namespace Platform::Image
