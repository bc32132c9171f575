#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/OneShotBooleanResolution.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The game's one yes/no dialog. It answers exactly once: with the pressed
// button, and with cancel when it is closed in any other way (cleared from
// the stack, popped by the cancel key, destroyed).
class ConfirmPopup : public BasePopupPanel {
public:
    static constexpr float ButtonsOffsetTop = 241.0f;
    static constexpr float ButtonsOffsetBottom = 29.0f;
    static constexpr float ButtonsRowHeight = 90.0f;
    static constexpr float ButtonWidth = 180.0f;
    static constexpr float ButtonSpacing = 20.0f;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> MessageLabel;
    // The click areas; each one's parent is its visible frame.
    Platform::Engine::Handle<Platform::UI::Canvas::Button> ConfirmButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CancelButton;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Built under parent (the UI manager's node when none) and pushed.
    static ConfirmPopup* Show(const std::string& title, const std::string& message,
                              std::function<void()> onYes = nullptr, std::function<void()> onNo = nullptr,
                              Platform::UI::Canvas::RectTransform* parent = nullptr);

    // A localisation key is shown translated and follows language changes;
    // any other text is shown as it is.
    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
    // Outside text (a server message): shown exactly, rich text off.
    void SetLiteralMessage(const std::string& text);

    // Raised once with the answer; true is confirm.
    std::uint64_t SubscribeChoiceMade(std::function<void(bool)> handler);
    void UnsubscribeChoiceMade(std::uint64_t token);
    bool IsAnswered() const { return _choice.IsResolved(); }

    void Answer(bool confirmed);

    void OnDisable() override;
    void OnDestroy() override;

private:
    static void SetLabel(Platform::UI::Canvas::Text* label, const std::string& text);

    Hobnook::Core::OneShotBooleanResolution _choice;
};

}  // namespace HN::UI::Screens
