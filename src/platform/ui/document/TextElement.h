#pragma once

#include <string>

#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {

// An element showing a text: labels and buttons.
class TextElement : public Element {
public:
    std::string TypeName() const override { return "TextElement"; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    bool RichText() const { return _richText; }
    void SetRichText(bool richText) { _richText = richText; }

    // A headless estimate: half the font size per character, 1.2 font sizes per line.
    Engine::Vector2 MeasureContent() const override;
    std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value) override;

    // Characters (UTF-8 code points) in a text.
    static int CountCharacters(const std::string& text);

private:
    std::string _text;
    bool _richText = true;
};

}  // namespace Platform::UI::Document
