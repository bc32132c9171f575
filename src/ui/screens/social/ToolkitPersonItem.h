#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {
class Button;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// One person (row template "PersonRow"): an incoming friend request with
// accept and decline, or a search result with an add button. The row runs
// its own action once at a time; a request row that was answered removes
// itself, a search row hides its add button. The actions show the toasts.
// The name comes from another player and is shown with rich text off.
class ToolkitPersonItem : public Platform::UI::Document::Element {
public:
    static constexpr const char* TemplateName = "PersonRow";

    ToolkitPersonItem(const std::string& userName, bool request, bool canSend);

    Platform::UI::Document::Label* UserNameLabel() const { return _name; }
    const std::string& Uid() const { return _uid; }
    void SetUid(std::string uid) { _uid = std::move(uid); }
    Platform::UI::Document::Button* AcceptButton() const { return _accept; }
    Platform::UI::Document::Button* DeclineButton() const { return _decline; }
    bool IsRequest() const { return _request; }
    bool IsBusy() const { return _busy; }

    // Raised after a request row's answer succeeded, before it removes itself.
    Platform::Engine::EngineEvent<const std::string&> Accepted{"[ToolkitPersonItem] "};
    Platform::Engine::EngineEvent<const std::string&> Declined{"[ToolkitPersonItem] "};

    // A search row sends a friend request whatever accepted says. An
    // exception of the action comes out after the buttons are usable again.
    Platform::Async::Task<void> Respond(bool accepted);

private:
    void SetButtonsEnabled(bool enabled);

    Platform::UI::Document::Label* _name = nullptr;
    Platform::UI::Document::Button* _accept = nullptr;
    Platform::UI::Document::Button* _decline = nullptr;
    std::string _uid;
    bool _request = false;
    bool _busy = false;
};

}  // namespace HN::UI::Screens
