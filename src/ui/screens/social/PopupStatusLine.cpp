/*
 * Passes a status text straight to the bound label and reads it back from there, keeping no copy.
 */
#include "ui/screens/social/PopupStatusLine.h"

#include "platform/ui/document/Label.h"

namespace HN::UI::Screens {

void PopupStatusLine::Set(const std::string& text) {
    if (_label != nullptr) {
        _label->SetText(text);
    }
}

std::string PopupStatusLine::Text() const {
    return _label != nullptr ? _label->Text() : "";
}

}  // namespace HN::UI::Screens
