/*
 * Holds the edited text and keeps the shown text, the placeholder and the events in step with it.
 * Setters and typing all end in Apply, which cuts to the limit, stores, refreshes the display and
 * then notifies. Typing and Enter work only while the focus flag is set, from ActivateInputField
 * until DeactivateInputField.
 */
#include "platform/ui/canvas/InputField.h"

#include <cctype>
#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Selection.h"

namespace Platform::UI::Canvas {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

int CountCharacters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        count += StartsCharacter(c) ? 1 : 0;
    }
    return count;
}

std::string Truncate(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cut falls just before the first character past the limit, so continuation bytes stay
        // with their lead byte. With limit 2, "aéb" is cut at byte 3 and gives "aé".
        if (StartsCharacter(text[i]) && count++ == limit) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(text, false);
}

void InputField::Apply(std::string text, bool notify) {
    text = Truncate(text, characterLimit);
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    if (Text* shown = textComponent.Get()) {
        shown->text = DisplayText();
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(_text.empty());
    }
    if (notify) {
        onValueChanged.Raise(_text);
    }
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) {
        return _text;
    }
    return std::string(static_cast<size_t>(CountCharacters(_text)), '*');
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    Selection::Set(&GetGameObject());
    _focused = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before the selection changes, so a nested call returns at once and onEndEdit is not
    // raised twice. The selection is dropped only if it is still this object, which leaves a newly
    // selected one alone.
    _focused = false;
    if (Selection::Current() == &GetGameObject()) {
        Selection::Set(nullptr);
    }
    onEndEdit.Raise(_text);
}

bool InputField::Accepts(const std::string& text, char c) const {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        return c == '\n' && lineType == LineType::MultiLineNewline;
    }
    if (contentType == ContentType::IntegerNumber) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0 || (c == '-' && text.empty());
    }
    return true;
}

void InputField::TypeText(std::string_view typed) {
    if (!_focused || !IsInteractable()) {
        return;
    }
    // Characters collect in a copy, so the hook and Accepts see those already taken, while one
    // call raises onValueChanged at most once.
    std::string text = _text;
    for (char c : typed) {
        if (onValidateInput && StartsCharacter(c)) {
            try {
                c = onValidateInput(text, text.size(), c);
            } catch (const std::exception& error) {
                // A throwing hook costs only the character it was given; the rest are still
                // processed.
                Engine::Log::Error(std::string("input field validation failed: ") + error.what());
                c = '\0';
            }
        }
        if (c != '\0' && Accepts(text, c)) {
            text.push_back(c);
        }
    }
    Apply(text, true);
}

void InputField::ProcessEnter() {
    if (!_focused) {
        return;
    }
    if (lineType == LineType::MultiLineNewline) {
        TypeText("\n");
        return;
    }
    // Submit handlers run while the field is still focused, before onEndEdit. If one ends the
    // editing itself, the call below does nothing.
    onSubmit.Raise(_text);
    DeactivateInputField();
}

bool InputField::OnPointerClick(PointerEventData& data) {
    (void)data;
    // The click counts as taken even when the field is not interactable, so it does not pass on to
    // a parent.
    ActivateInputField();
    return true;
}

}  // namespace Platform::UI::Canvas
