/*
 * Builds one person row from the shared template and runs its server action as a coroutine. Both
 * buttons start Respond on a detached task, and Respond picks the action from the row kind fixed
 * at construction. The busy flag and the row id gate every start. Because the row can be destroyed
 * while the action is awaited, the code after the await checks a life token before it touches a
 * member.
 */
#include "ui/screens/social/ToolkitPersonItem.h"

#include <exception>
#include <memory>

#include "platform/async/DetachedTask.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/social/FriendRequestActions.h"
#include "ui/screens/social/FriendSearchActions.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/toolkit/ToolkitPopupView.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Platform::Async::Task;

ToolkitPersonItem::ToolkitPersonItem(const std::string& userName, bool request, bool canSend)
    : _request(request) {
    SetName(TemplateName);
    Doc::Element* row = ToolkitPopupView::Template(TemplateName, this);
    SetStyleProperty("flex-shrink", "0");
    // Without the template the label and button pointers stay null, which SetButtonsEnabled and
    // the inline getters cope with.
    if (row == nullptr) {
        return;
    }
    ToolkitPopupView::Skin(row->Q("Card"), FriendUiKit::BtnWhite);
    _name = row->Q<Doc::Label>("Name");
    if (_name != nullptr) {
        _name->SetRichText(false);
        _name->SetText(userName);
    }
    _accept = row->Q<Doc::Button>("Accept");
    _decline = row->Q<Doc::Button>("Decline");
    if (_accept != nullptr) {
        ToolkitPopupView::IconButton(_accept, FriendUiKit::Btn02Blue, FriendUiKit::FriendAddIcon, [this] {
            Platform::Async::DetachedTask::Start("ToolkitPersonItem.Accept",
                                                 [this] { return Respond(true); });
        });
    }
    if (_decline != nullptr) {
        ToolkitPopupView::IconButton(_decline, FriendUiKit::BtnRed, FriendUiKit::MinusIcon, [this] {
            Platform::Async::DetachedTask::Start("ToolkitPersonItem.Decline",
                                                 [this] { return Respond(false); });
        });
    }
    ToolkitPopupView::Visible(_decline, request);
    // A request row shows both buttons whatever canSend is; a search row shows the add button only
    // with canSend, and never the decline button.
    ToolkitPopupView::Visible(_accept, request || canSend);
}

void ToolkitPersonItem::SetButtonsEnabled(bool enabled) {
    if (_accept != nullptr) {
        _accept->SetEnabled(enabled);
    }
    if (_decline != nullptr) {
        _decline->SetEnabled(enabled);
    }
}

Task<void> ToolkitPersonItem::Respond(bool accepted) {
    // SetUid has to be called before a click can do anything, since an empty id ends here without
    // a request.
    if (_busy || _uid.empty()) {
        co_return;
    }
    _busy = true;
    SetButtonsEnabled(false);
    // The list may drop the row while the action runs.
    const std::weak_ptr<const bool> life = LifeToken();
    // These copies live in the coroutine frame, so they stay readable when the row itself is gone
    // after the await.
    const std::string uid = _uid;
    const bool request = _request;
    bool ok = false;
    std::exception_ptr failure;
    try {
        if (!request) {
            ok = co_await FriendSearchActions::SendFriendRequestAsync(uid);
        } else if (accepted) {
            ok = co_await FriendRequestActions::AcceptFriendRequestAsync(uid);
        } else {
            ok = co_await FriendRequestActions::DeclineFriendRequestAsync(uid);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // From here a dead row must not be touched through any member; a failure is still passed on to
    // whoever awaits the task.
    if (life.expired()) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    _busy = false;
    SetButtonsEnabled(true);
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!ok) {
        co_return;
    }
    if (!request) {
        ToolkitPopupView::Visible(_accept, false);
        co_return;
    }
    if (accepted) {
        Accepted.Raise(uid);
    } else {
        Declined.Raise(uid);
    }
    // A handler of the event just raised may have destroyed or detached the row. The token is
    // tested first so that Parent() is not called on a dead object.
    if (!life.expired() && Parent() != nullptr) {
        Parent()->Remove(this);
    }
}

}  // namespace HN::UI::Screens
