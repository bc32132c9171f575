/*
 * Encodes a tiny picture in memory with stb_image_write and decodes it again, so the tests need no
 * picture files. The second test feeds bytes that must give none, some of them made by damaging a
 * valid PNG. It also checks that the WebP refusal leaves a warning in the log.
 */
#include "core/ImageDecoder.h"

#include <gtest/gtest.h>

#include "core/AppLogger.h"
#include "platform/engine/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Hobnook::Core {
namespace {

// The callback through which stb_image_write hands over encoded bytes; context is the vector that
// collects them. It appends rather than assigns because one picture may arrive in several calls.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// A 3 x 2 picture: red, green, blue on top, white, black, half-transparent grey below.
const std::vector<std::uint8_t> Pixels = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                          255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};

TEST(ImageDecoder, DecodesPngAndJpeg) {
    std::vector<std::uint8_t> png;
    // The last argument is the length of a row in bytes, 3 pixels of 4. PNG is lossless, so the
    // decoded bytes must equal Pixels exactly, the half-transparent grey included.
    ASSERT_NE(stbi_write_png_to_func(AppendBytes, &png, 3, 2, 4, Pixels.data(), 3 * 4), 0);
    const auto decodedPng = ImageDecoder::DecodeImageFromBuffer(png);
    ASSERT_TRUE(decodedPng.has_value());
    EXPECT_EQ(decodedPng->width, 3);
    EXPECT_EQ(decodedPng->height, 2);
    EXPECT_EQ(decodedPng->rgba, Pixels);

    std::vector<std::uint8_t> jpeg;
    // JPEG loses detail even at quality 95, so the colours are not compared, only the width, the
    // 24 bytes of output and the alpha.
    ASSERT_NE(stbi_write_jpg_to_func(AppendBytes, &jpeg, 3, 2, 4, Pixels.data(), 95), 0);
    const auto decodedJpeg = ImageDecoder::DecodeImageFromBuffer(jpeg);
    ASSERT_TRUE(decodedJpeg.has_value());
    EXPECT_EQ(decodedJpeg->width, 3);
    EXPECT_EQ(decodedJpeg->rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(decodedJpeg->rgba[3], 255);  // JPEG has no transparency
}

TEST(ImageDecoder, RefusesWhatItCannotDecode) {
    // Created before the cases run, so that it is in place when the WebP case logs its warning.
    Platform::Engine::LogCapture capture;
    std::vector<std::uint8_t> png;
    ASSERT_NE(stbi_write_png_to_func(AppendBytes, &png, 3, 2, 4, Pixels.data(), 3 * 4), 0);
    // Half of the file still starts with the whole PNG signature, so it passes format detection
    // and has to be refused by a later step.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> huge = png;
    // Byte 16 is the top byte of the big-endian width, after the 8-byte signature and the length
    // and type of the IHDR chunk. The width 3 becomes 0x7F000003, far over MaxSide.
    huge[16] = 0x7F;  // width in the header: about two billion pixels
    // Bytes 4 to 7 are the RIFF size field, which format detection does not look at, so their
    // values are arbitrary.
    const std::vector<std::uint8_t> webp = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P', 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"truncated png", truncated},
        {"huge png header", huge},
        {"jpeg signature only", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}},
        {"webp", webp},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ImageDecoder::DecodeImageFromBuffer(c.bytes).has_value()) << c.name;
    }
    EXPECT_TRUE(capture.Contains("DecodeImageFromBuffer: WebP is not supported",
                                 Platform::Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::Core
