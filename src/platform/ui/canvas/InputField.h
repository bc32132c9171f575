#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/EngineEvent.h"
#include "platform/ui/canvas/Selectable.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::UI::Canvas {

enum class ContentType : int { Standard = 0, Password = 1, IntegerNumber = 2 };
enum class LineType : int { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

// An editable text on a canvas. A click focuses (selects) it; typed text
// (from the app's input driver) goes in while focused; selecting anything
// else ends the editing. The text never holds more than
// characterLimit characters (0: no limit) and is never cut inside a UTF-8
// character. The validation hook sees each typed character and returns it,
// another one, or '\0' to drop it.
class InputField : public Selectable {
public:
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    Engine::Handle<Text> textComponent;
    Engine::Handle<Graphic> placeholder;
    std::function<char(const std::string& text, size_t position, char added)> onValidateInput;

    Engine::EngineEvent<const std::string&> onValueChanged;
    Engine::EngineEvent<const std::string&> onSubmit;
    Engine::EngineEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // What the text component shows: one '*' per character for passwords.
    std::string DisplayText() const;

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends editing: onEndEdit runs with the text.
    void DeactivateInputField();
    // Typed characters, while focused and interactable.
    void TypeText(std::string_view typed);
    // Enter: submits a single-line or submit-on-enter field (and ends editing).
    void ProcessEnter();

    bool OnPointerClick(PointerEventData& data) override;

private:
    void Apply(std::string text, bool notify);
    // Whether c may follow text.
    bool Accepts(const std::string& text, char c) const;

    std::string _text;
    bool _focused = false;
};

}  // namespace Platform::UI::Canvas
