#include "platform/ui/document/TextElement.h"

#include <algorithm>

#include "platform/ui/document/AttributeValues.h"

namespace Platform::UI::Document {

int TextElement::CountCharacters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

Engine::Vector2 TextElement::MeasureContent() const {
    const float size = ResolvedStyle().fontSize;
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char c : _text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;
        }
    }
    longest = std::max(longest, current);
    if (_text.empty()) {
        return {0.0f, size * 1.2f};
    }
    return {static_cast<float>(longest) * size * 0.5f, static_cast<float>(lines) * size * 1.2f};
}

std::optional<std::string> TextElement::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "text") {
        _text = value;
        return std::nullopt;
    }
    if (key == "enable-rich-text") {
        return AttributeValues::ReadBool(key, value, _richText);
    }
    return Element::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
