/*
 * Tests the codec with images made in memory, so no sample files are needed. PNG is lossless and
 * compared byte for byte, JPEG is compared within a tolerance, and damaged or oversized input must
 * give both no image and a reason.
 */
#include "platform/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <stb/stb_image_write.h>

namespace Platform::Image {
namespace {

// The channels differ so that a swapped channel or row shows up: red grows with x, green with y,
// blue is constant and alpha falls with x. For a width of 3, red is 0, 127, 255. The max() avoids
// a division by zero when a side is one pixel.
Image Gradient(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
            image.rgba.push_back(128);
            image.rgba.push_back(static_cast<std::uint8_t>(255 - x));
        }
    }
    return image;
}

// The codec's own callback is local to its source file, so the test needs one for writing the
// JPEG.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    // The sizes cover a single pixel and shapes that are not square, where mixing up width and
    // height would be noticed.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{64, 17}}) {
        const Image original = Gradient(width, height);
        const std::optional<std::vector<std::uint8_t>> png = ImageCodec::EncodePng(original);
        ASSERT_TRUE(png.has_value()) << width << "x" << height;
        const DecodeResult decoded = ImageCodec::Decode(*png);
        ASSERT_TRUE(decoded.image.has_value()) << decoded.error;
        EXPECT_EQ(decoded.image->width, width);
        EXPECT_EQ(decoded.image->height, height);
        EXPECT_EQ(decoded.image->rgba, original.rgba) << width << "x" << height;
    }
}

TEST(ImageCodec, JpegDecodesToRgbaOfTheRightSize) {
    const Image original = Gradient(32, 16);
    std::vector<std::uint8_t> rgb;
    // Copies three of every four bytes, since JPEG has no alpha.
    for (std::size_t i = 0; i < original.rgba.size(); i += 4) {
        rgb.insert(rgb.end(), original.rgba.begin() + static_cast<long>(i),
                   original.rgba.begin() + static_cast<long>(i) + 3);
    }
    std::vector<std::uint8_t> jpeg;
    ASSERT_NE(stbi_write_jpg_to_func(&AppendBytes, &jpeg, 32, 16, 3, rgb.data(), 95), 0);
    const DecodeResult decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded.image.has_value()) << decoded.error;
    EXPECT_EQ(decoded.image->width, 32);
    EXPECT_EQ(decoded.image->height, 16);
    ASSERT_EQ(decoded.image->rgba.size(), 32u * 16u * 4u);
    // Lossy, so close rather than equal; alpha comes out opaque.
    const std::size_t middle = (8 * 32 + 16) * 4;
    // The index is 1088, row 8 and column 16. Red there is 16 * 255 / 31 = 131, so 119 to 143 is
    // accepted.
    EXPECT_NEAR(decoded.image->rgba[middle], original.rgba[middle], 12);
    // The gradient had 255 - 16 = 239 here, so 255 shows that alpha was filled in by the decoder.
    EXPECT_EQ(decoded.image->rgba[middle + 3], 255);
}

TEST(ImageCodec, RefusesBadAndOversizedInput) {
    const std::vector<std::uint8_t> png = ImageCodec::EncodePng(Gradient(4, 4)).value();
    // A PNG signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the whole header but
    // none of the pixel data.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
    std::vector<std::uint8_t> huge = png;
    // IHDR width, big-endian, right after the signature and chunk header.
    huge[16] = 0x00;
    // The four bytes 00 01 00 00 read as 65536, eight times MaxDimension; the height stays 4.
    huge[17] = 0x01;
    huge[18] = 0x00;
    huge[19] = 0x00;
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}}, {"text", text}, {"truncated png", truncated}, {"65536 pixels wide", huge}};
    for (const Case& c : cases) {
        const DecodeResult decoded = ImageCodec::Decode(c.bytes);
        EXPECT_FALSE(decoded.image.has_value()) << c.name;
        EXPECT_FALSE(decoded.error.empty()) << c.name;
    }
    Image broken;
    broken.width = 2;
    broken.height = 2;
    // A 2 x 2 image needs 16 bytes, so with 3 IsValid() fails and nothing is encoded.
    broken.rgba.resize(3);
    EXPECT_FALSE(ImageCodec::EncodePng(broken).has_value());
}

}  // namespace
}  // namespace Platform::Image
