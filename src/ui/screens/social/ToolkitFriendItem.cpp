/*
 * Builds a friend row from its template, looks up the parts by name and fills them. The
 * constructor uses the same SetOnline and UpdateNewMessageCount that later refresh the row. The
 * labels hold the shown text and UserName and TimeAgoText read it back, so no second copy has to
 * be kept in step.
 */
#include "ui/screens/social/ToolkitFriendItem.h"

#include <algorithm>

#include "core/Loc.h"
#include "net/social/SocialGraph.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/toolkit/ToolkitPopupView.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Net::Voice::SocialGraph;

namespace {

void SetOutsideText(Doc::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->SetRichText(false);
        label->SetText(text);
    }
}

}  // namespace

ToolkitFriendItem::ToolkitFriendItem(const std::string& userName, const std::string& message,
                                     const std::string& timeAgo, bool isOnline, int count) {
    SetName(TemplateName);
    Doc::Element* row = ToolkitPopupView::Template(TemplateName, this);
    // Without the template every part stays null. The methods check for that, so the row is then
    // blank and UserName returns an empty string.
    if (row != nullptr) {
        _rowButton = row->Q<Doc::Button>("Row");
        UserNameLabel = row->Q<Doc::Label>("Name");
        MessageLabel = row->Q<Doc::Label>("Message");
        TimeAgoLabel = row->Q<Doc::Label>("TimeAgo");
        _unread = row->Q<Doc::Label>("Unread");
        _online = row->Q("Online");
        _gender = row->Q<Doc::Image>("Gender");
    }
    if (_rowButton != nullptr) {
        ToolkitPopupView::Skin(_rowButton, FriendUiKit::BtnWhite);
        // Passes the row itself, so one handler can serve many rows and read OtherUid from the one
        // clicked.
        _rowButton->Clicked.Subscribe([this] { ItemClicked.Raise(this); });
    }
    SetOutsideText(UserNameLabel, userName);
    SetOutsideText(MessageLabel, message);
    SetOnline(isOnline, timeAgo);
    UpdateNewMessageCount(count);
    // Hidden until ApplyGender is called with a gender that may be shown.
    ToolkitPopupView::Visible(_gender, false);
    // Keeps the row at full size when the rows outgrow their flex container, instead of squeezing
    // them.
    SetStyleProperty("flex-shrink", "0");
}

void ToolkitFriendItem::SetOnline(bool isOnline, const std::string& timeAgo) {
    if (_online != nullptr) {
        _online->EnableInClassList("online", isOnline);
    }
    if (TimeAgoLabel != nullptr) {
        // timeAgo is not stored while online, so the caller has to pass it again when the friend
        // goes offline.
        TimeAgoLabel->SetText(isOnline ? Loc::Tr("online") : timeAgo);
    }
}

void ToolkitFriendItem::UpdateNewMessageCount(int count) {
    if (_unread == nullptr) {
        return;
    }
    // A count of 3 shows "3"; -2 writes "0" and hides the badge.
    _unread->SetText(std::to_string(std::max(0, count)));
    ToolkitPopupView::Visible(_unread, count > 0);
}

void ToolkitFriendItem::SetSelected(bool selected) {
    if (_rowButton != nullptr) {
        // Marks this row only; deselecting the previous one is up to the caller.
        _rowButton->EnableInClassList("selected", selected);
    }
}

void ToolkitFriendItem::ApplyGender(const std::string& gender) {
    if (_gender == nullptr) {
        return;
    }
    // The else branch below takes anything but "Male" as female, so it relies on this check.
    // Letting another value through would show it with the female icon.
    const bool shown = SocialGraph::IsDisplayableGender(gender);
    ToolkitPopupView::Visible(_gender, shown);
    if (!shown) {
        return;
    }
    if (gender == "Male") {
        _gender->SetSource(FriendUiKit::MaleIcon);
        _gender->SetTint({0.15f, 0.55f, 1.0f, 1.0f});
    } else {
        _gender->SetSource(FriendUiKit::FemaleIcon);
        _gender->SetTint({1.0f, 0.0f, 0.65f, 1.0f});
    }
}

std::string ToolkitFriendItem::UserName() const {
    return UserNameLabel != nullptr ? UserNameLabel->Text() : "";
}

std::string ToolkitFriendItem::TimeAgoText() const {
    return TimeAgoLabel != nullptr ? TimeAgoLabel->Text() : "";
}

}  // namespace HN::UI::Screens
