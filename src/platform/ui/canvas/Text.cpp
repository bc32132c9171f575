#include "platform/ui/canvas/Text.h"

#include <algorithm>

#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/TextSettings.h"

namespace Platform::UI::Canvas {

std::shared_ptr<FontAsset> Text::EffectiveFont() const {
    return fontAsset != nullptr ? fontAsset : TextSettings::DefaultFont();
}

Engine::Vector2 Text::PreferredSize() const {
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;  // one per UTF-8 character
        }
    }
    longest = std::max(longest, current);
    if (text.empty()) {
        return {0.0f, 0.0f};
    }
    return {static_cast<float>(longest) * fontSize * 0.5f,
            static_cast<float>(lines) * fontSize * lineSpacing};
}

}  // namespace Platform::UI::Canvas
