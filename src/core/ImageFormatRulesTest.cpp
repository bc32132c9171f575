/*
 * Runs the format detection over one table of leading bytes, with complete signatures, cut ones
 * and near misses; the case name is printed on failure.
 */
#include "core/ImageFormatRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace Hobnook::Core {
namespace {

TEST(ImageFormatRules, DetectsFormatFromLeadingBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* format;
    };
    // Rows sit close to each length limit: three and four bytes for JPEG, seven and nine for PNG,
    // eleven and twelve for WebP. The broken PNG differs from the signature only in its last byte,
    // 0x0B for 0x0A, which shows that all eight are compared.
    const Case cases[] = {
        {"empty", {}, ""},
        {"three jpeg bytes", {0xFF, 0xD8, 0xFF}, ""},
        {"four jpeg bytes", {0xFF, 0xD8, 0xFF, 0xE0}, "jpg"},
        {"png", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00}, "png"},
        {"short png", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A}, ""},
        {"broken png", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0B}, ""},
        {"webp", {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P'}, "webp"},
        {"riff not webp", {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'}, ""},
        {"short riff", {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B'}, ""},
        {"text", {'h', 'e', 'l', 'l', 'o'}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageFormatRules::DetectImageFormatFromBuffer(c.bytes), c.format) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::Core
