#include "platform/engine/Color.h"

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    const size_t length = text.size();
    if (length != 6 && length != 8) {
        return std::nullopt;
    }
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length; i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = high * 16 + low;
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool Color::Approximately(const Color& x, const Color& y) {
    return Mathf::Approximately(x.r, y.r) && Mathf::Approximately(x.g, y.g) &&
           Mathf::Approximately(x.b, y.b) && Mathf::Approximately(x.a, y.a);
}

}  // namespace Platform::Engine
