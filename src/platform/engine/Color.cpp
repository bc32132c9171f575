/*
 * Turns hexadecimal colour text into float channels, and blends and compares colours channel by
 * channel.
 */
#include "platform/engine/Color.h"

#include "platform/engine/AsciiText.h"
#include "platform/engine/Mathf.h"

namespace Platform::Engine {

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    const size_t length = text.size();
    // An even length is settled here, so reading text[i + 1] below stays in range.
    if (length != 6 && length != 8) {
        return std::nullopt;
    }
    // Six digits leave the last entry untouched, which makes the colour opaque.
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length; i += 2) {
        const std::optional<int> high = AsciiText::HexDigitValue(text[i]);
        const std::optional<int> low = AsciiText::HexDigitValue(text[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // Two digits make one channel: "80" gives 8 * 16 + 0 = 128.
        channels[i / 2] = *high * 16 + *low;
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Without the clamp, a t outside 0..1 would run past the end colours.
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool Color::Approximately(const Color& x, const Color& y) {
    return Mathf::Approximately(x.r, y.r) && Mathf::Approximately(x.g, y.g) &&
           Mathf::Approximately(x.b, y.b) && Mathf::Approximately(x.a, y.a);
}

}  // namespace Platform::Engine
