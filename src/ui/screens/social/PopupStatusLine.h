#pragma once

#include <string>

namespace Platform::UI::Document {
class Label;
}

namespace HN::UI::Screens {

// A social popup's one-line status, written and read through the label its
// document names "Status"; nothing happens while there is none.
class PopupStatusLine {
public:
    void Bind(Platform::UI::Document::Label* label) { _label = label; }
    void Set(const std::string& text);
    // Empty while there is no label.
    std::string Text() const;

private:
    Platform::UI::Document::Label* _label = nullptr;
};

}  // namespace HN::UI::Screens
