#pragma once

#include <string>
#include <string_view>

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/TextElement.h"

namespace Platform::UI::Document {

// An editable text. Typing goes to the focused field (Panel::TypeText). The
// value never holds more than MaxLength characters and is never cut inside a
// UTF-8 character. Return or keypad Enter submits a single-line field (and
// adds a line break to a multi-line one) unless an input-method composition
// is under way or a handler prevented the key's default action.
// The on-screen keyboard a field asks for.
enum class KeyboardType : int { Default = 0, NumberPad = 1 };

class TextField : public TextElement {
public:
    static constexpr int Unlimited = -1;

    TextField();
    std::string TypeName() const override { return "TextField"; }

    const std::string& Value() const { return Text(); }
    // Cut to MaxLength; raises ValueChanged when the value changes.
    void SetValue(const std::string& value);
    void SetValueWithoutNotify(const std::string& value);
    int MaxLength() const { return _maxLength; }
    void SetMaxLength(int maxLength);
    bool IsPassword() const { return _password; }
    void SetPassword(bool password) { _password = password; }
    char MaskCharacter() const { return _mask; }
    void SetMaskCharacter(char mask) { _mask = mask; }
    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string placeholder) { _placeholder = std::move(placeholder); }
    bool Multiline() const { return _multiline; }
    void SetMultiline(bool multiline) { _multiline = multiline; }
    KeyboardType GetKeyboardType() const { return _keyboard; }
    void SetKeyboardType(KeyboardType keyboard) { _keyboard = keyboard; }
    // What the field shows: the mask for each character of a password.
    std::string DisplayText() const;

    // The input method's pending composition ("" when none).
    void SetComposition(std::string composition) { _composition = std::move(composition); }
    bool IsComposing() const { return !_composition.empty(); }

    // Appends typed text (no control characters), as far as MaxLength allows.
    void InsertTyped(std::string_view typed);
    // Removes the last character.
    void DeleteBackward();

    // (previous, new)
    Engine::EngineEvent<const std::string&, const std::string&> ValueChanged;
    Engine::EngineEvent<const std::string&> Submitted;

    bool ExecuteDefaultAction(Event& event) override;
    std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value) override;

    // The longest prefix of text with at most maxCharacters whole UTF-8 characters.
    static std::string TruncateCharacters(const std::string& text, int maxCharacters);

private:
    void Change(std::string value, bool notify);

    int _maxLength = Unlimited;
    bool _password = false;
    char _mask = '*';
    std::string _placeholder;
    bool _multiline = false;
    std::string _composition;
    KeyboardType _keyboard = KeyboardType::Default;
};

}  // namespace Platform::UI::Document
