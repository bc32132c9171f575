#pragma once

#include <string>

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {
class Button;
class Image;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// One friend in the friends list (row template "FriendRow"): name, last
// message, presence and last-seen text, unread badge and gender icon. The
// whole row is a button; the list decides what a click does. The name and
// the message come from other players and are shown with rich text off.
class ToolkitFriendItem : public Platform::UI::Document::Element {
public:
    static constexpr const char* TemplateName = "FriendRow";

    ToolkitFriendItem(const std::string& userName, const std::string& message, const std::string& timeAgo,
                      bool isOnline, int count);

    Platform::UI::Document::Label* UserNameLabel = nullptr;
    Platform::UI::Document::Label* MessageLabel = nullptr;
    Platform::UI::Document::Label* TimeAgoLabel = nullptr;
    // Set by the list after construction; empty when none.
    std::string OtherUid;

    Platform::UI::Document::Button* RowButton() const { return _rowButton; }
    Platform::UI::Document::Label* UnreadLabel() const { return _unread; }
    Platform::UI::Document::Element* OnlineElement() const { return _online; }
    Platform::UI::Document::Image* GenderIcon() const { return _gender; }

    // Raised with the row on every click.
    Platform::Engine::EngineEvent<ToolkitFriendItem*> ItemClicked{"[ToolkitFriendItem] "};

    // Online shows the translated "online" whatever timeAgo says.
    void SetOnline(bool isOnline, const std::string& timeAgo);
    // The badge shows max(0, count) and only when count > 0.
    void UpdateNewMessageCount(int count);
    void SetSelected(bool selected);
    // Only "Male" and "Female" show an icon.
    void ApplyGender(const std::string& gender);

    std::string UserName() const;
    std::string TimeAgoText() const;

private:
    Platform::UI::Document::Button* _rowButton = nullptr;
    Platform::UI::Document::Label* _unread = nullptr;
    Platform::UI::Document::Element* _online = nullptr;
    Platform::UI::Document::Image* _gender = nullptr;
};

}  // namespace HN::UI::Screens
