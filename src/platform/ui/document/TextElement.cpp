/*
 * Holds a text, marks the layout dirty when it changes, and estimates its size from character and
 * line counts and the resolved font size, without measuring glyphs.
 */
#include "platform/ui/document/TextElement.h"

#include "platform/ui/canvas/TextBlockMath.h"
#include "platform/ui/document/AttributeValues.h"

namespace Platform::UI::Document {

int TextElement::CountCharacters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so é (C3 A9) counts
        // once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

void TextElement::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        MarkLayoutDirty();  // the content's size follows the text
    }
}

Engine::Vector2 TextElement::MeasureContent() const {
    const float size = ResolvedStyle().fontSize;
    // An empty text still takes the height of one line.
    if (_text.empty()) {
        return {0.0f, size * 1.2f};
    }
    const Canvas::TextBlockMath::Extent extent = Canvas::TextBlockMath::Measure(_text);
    // Ten characters on one line at font size 20 give 100 by 24.
    return {static_cast<float>(extent.longestLineCharacters) * size * 0.5f,
            static_cast<float>(extent.lines) * size * 1.2f};
}

std::optional<std::string> TextElement::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "text") {
        SetText(value);
        return std::nullopt;
    }
    if (key == "enable-rich-text") {
        return AttributeValues::ReadBool(key, value, _richText);
    }
    return Element::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
