/*
 * Checks the UTF-8 bytes of code points on both sides of each change in length, such as 7FF with
 * two bytes and 800 with three.
 */
#include "platform/engine/Utf8Encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Engine {
namespace {

TEST(Utf8Encoder, EachLengthAtItsEdges) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    };
    const Case cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F354, "\xF0\x9F\x8D\x94"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        // Starts with a letter to show that the bytes are appended and the text already there
        // stays.
        std::string text = "x";
        Utf8Encoder::AppendCodePoint(text, c.codePoint);
        EXPECT_EQ(text, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
    }
}

}  // namespace
}  // namespace Platform::Engine
