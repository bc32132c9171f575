/*
 * Edits a text that is kept within a character limit. Typing, deleting, setting the value and
 * changing the limit end in Change, which cuts the text, stores it through SetText and raises
 * ValueChanged if asked to and if the text differs. Key events arrive in ExecuteDefaultAction,
 * where Backspace deletes and Enter submits, breaks the line or is left to the input method.
 */
#include "platform/ui/document/TextField.h"

#include "platform/ui/document/AttributeValues.h"

namespace Platform::UI::Document {

TextField::TextField() {
    SetFocusable(true);
}

// The cut falls just before the first byte of the character that is one too many: "aéb" with a
// limit of 2 stops at the b and keeps three bytes. A limit of 0 gives an empty text, a negative
// one the whole text.
std::string TextField::TruncateCharacters(const std::string& text, int maxCharacters) {
    if (maxCharacters < 0) {
        return text;
    }
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts) {
            if (count == maxCharacters) {
                return text.substr(0, i);
            }
            ++count;
        }
    }
    return text;
}

void TextField::SetValue(const std::string& value) {
    Change(value, true);
}

void TextField::SetValueWithoutNotify(const std::string& value) {
    Change(value, false);
}

void TextField::SetMaxLength(int maxLength) {
    _maxLength = maxLength < 0 ? Unlimited : maxLength;
    // A lower limit cuts the current value at once, and listeners hear of it.
    Change(Text(), true);
}

void TextField::Change(std::string value, bool notify) {
    value = TruncateCharacters(value, _maxLength);
    if (value == Text()) {
        return;
    }
    // Copied because Text() refers to the string that SetText replaces.
    const std::string previous = Text();
    SetText(value);
    if (notify) {
        ValueChanged.Raise(previous, Text());
    }
}

std::string TextField::DisplayText() const {
    if (!_password) {
        return Text();
    }
    return std::string(static_cast<size_t>(CountCharacters(Text())), _mask);
}

void TextField::InsertTyped(std::string_view typed) {
    std::string clean;
    for (const char c : typed) {
        // Bytes from 0x80 up pass, so UTF-8 characters stay whole.
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        if (!control || (c == '\n' && _multiline)) {
            clean.push_back(c);
        }
    }
    if (!clean.empty()) {
        Change(Text() + clean, true);
    }
}

void TextField::DeleteBackward() {
    std::string value = Text();
    // Bytes go from the end until the first byte of a character has gone, so é loses both of its
    // bytes.
    while (!value.empty()) {
        const bool starts = (static_cast<unsigned char>(value.back()) & 0xC0) != 0x80;
        value.pop_back();
        if (starts) {
            break;
        }
    }
    Change(value, true);
}

bool TextField::ExecuteDefaultAction(Event& event) {
    if (event.type != EventType::KeyDown) {
        return false;
    }
    if (event.keyCode == KeyCode::Backspace) {
        DeleteBackward();
        return true;
    }
    if (event.keyCode != KeyCode::Return && event.keyCode != KeyCode::KeypadEnter) {
        return false;
    }
    if (IsComposing()) {
        return true;  // Enter confirms the composition, it does not submit
    }
    if (_multiline) {
        InsertTyped("\n");
        return true;
    }
    Submitted.Raise(Text());
    return true;
}

std::optional<std::string> TextField::ApplyAttribute(const std::string& key, const std::string& value) {
    // Caught here so that text obeys the limit too; TextElement would set it uncut.
    if (key == "value" || key == "text") {
        SetValueWithoutNotify(value);
        return std::nullopt;
    }
    if (key == "max-length") {
        int maxLength = 0;
        if (auto error = AttributeValues::ReadInt(key, value, maxLength)) {
            return error;
        }
        SetMaxLength(maxLength);
        return std::nullopt;
    }
    if (key == "password") {
        return AttributeValues::ReadBool(key, value, _password);
    }
    if (key == "mask-character") {
        // The size counts bytes, so a character of several bytes is refused; the mask is a single
        // char.
        if (value.size() != 1) {
            return "mask-character must be one character, not '" + value + "'";
        }
        _mask = value[0];
        return std::nullopt;
    }
    if (key == "placeholder") {
        _placeholder = value;
        return std::nullopt;
    }
    if (key == "keyboard-type") {
        if (value == "default") {
            _keyboard = KeyboardType::Default;
        } else if (value == "number-pad") {
            _keyboard = KeyboardType::NumberPad;
        } else {
            return "keyboard-type must be default or number-pad, not '" + value + "'";
        }
        return std::nullopt;
    }
    if (key == "multiline") {
        return AttributeValues::ReadBool(key, value, _multiline);
    }
    return TextElement::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
