/*
 * Wires the friend search popup and runs its searches against the backend. The button and the text
 * field's submit both lead to Search, which starts SearchAsync detached from the caller. That
 * coroutine sorts out empty and own-name queries locally, then sends the request, filters the
 * reply and fills the rows. It holds the popup through a handle and looks it up again after the
 * await, because the popup can be destroyed while the request runs. The in-flight flag admits one
 * search at a time, and EndSearch must lower it on each path that raised it.
 */
#include "ui/screens/social/FindFriendPopup.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "net/social/SocialGraph.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/TextField.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/SocialScreenText.h"
#include "ui/screens/social/ToolkitPersonItem.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Net::Voice::FriendSearchQueryKind;
using Hobnook::Net::Voice::SocialGraph;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

// Each control is looked up by name in the template and may be absent; its pointer then stays null
// and the other methods check for that.
GameObject* FindFriendPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateToolkit<FindFriendPopup>("FindFriendPopup", &parent, TemplateName);
    Doc::Element* panel = popup->MainPanel();
    ToolkitPopupView::Skin(panel, FriendUiKit::PopupBgTex);
    // Without a main panel there is nothing to wire, but the caller still gets the object.
    if (panel == nullptr) {
        return &popup->GetGameObject();
    }
    // The callbacks capture a handle, not the raw pointer, so a press that arrives after the popup
    // was destroyed does nothing.
    Handle<FindFriendPopup> self(popup);
    const auto search = [self] {
        if (FindFriendPopup* live = self.Get()) {
            live->Search();
        }
    };
    if (auto* close = panel->Q<Doc::Button>("Close")) {
        ToolkitPopupView::IconButton(close, FriendUiKit::CloseSquareTex, FriendUiKit::CloseIcon, [self] {
            if (FindFriendPopup* live = self.Get()) {
                live->Hide();
            }
        });
    }
    popup->TextField = panel->Q<Doc::TextField>("SearchInput");
    if (popup->TextField != nullptr) {
        popup->TextField->SetPlaceholder(Loc::Tr("Enter text..."));
        ToolkitPopupView::Skin(popup->TextField, FriendUiKit::InputFieldTex);
        ToolkitPopupView::Submit(popup->TextField, search);
    }
    popup->SearchButton = panel->Q<Doc::Button>("Search");
    if (popup->SearchButton != nullptr) {
        ToolkitPopupView::IconButton(popup->SearchButton, FriendUiKit::BtnWhite, FriendUiKit::SearchIcon,
                                     search);
    }
    if (auto* results = panel->Q<Doc::ScrollView>("Results")) {
        popup->ResultsContent = results->ContentContainer();
    }
    popup->_status.Bind(panel->Q<Doc::Label>("Status"));
    return &popup->GetGameObject();
}

void FindFriendPopup::RegisterBuilder() {
    HNUIScreenRegistry::Register("FindFriendPopup", &FindFriendPopup::Build);
}

// Tries two sources in order, each in its own try block, so that a throwing backend client still
// leaves the saved id to be tried.
std::string FindFriendPopup::ResolveSelfUid() {
    try {
        if (LambdaAPI* api = LambdaAPI::Instance()) {
            std::string uid = api->GetCurrentUid();
            if (!uid.empty()) {
                return uid;
            }
        }
    } catch (const std::exception&) {
        // Counts as no uid; the saved one is tried next.
    }
    try {
        std::string saved = Hobnook::Save::SaveData::GetUserId();
        // A saved id with the text "null" counts as no id, just like an empty one.
        if (!saved.empty() && saved != "null") {
            return saved;
        }
    } catch (const std::exception&) {
    }
    return "";
}

std::string FindFriendPopup::ResolveSelfUsername() {
    const auto user = Hobnook::Save::UserData::CurrentUser();
    return user ? user->Username() : std::string();
}

void FindFriendPopup::Search() {
    Handle<FindFriendPopup> self(this);
    Platform::Async::DetachedTask::Start("FindFriendPopup.Search", [self] { return SearchAsync(self); });
}

void FindFriendPopup::OnDestroy() {
    ++_searchGen;
    ToolkitPopupPanel::OnDestroy();
}

// Static, with a handle as its parameter: the coroutine outlives the call that started it, so it
// must not rely on a this pointer across the await.
Task<void> FindFriendPopup::SearchAsync(Handle<FindFriendPopup> self) {
    FindFriendPopup* popup = self.Get();
    // A second press while a request runs is ignored, not queued.
    if (popup == nullptr || popup->_searchInFlight) {
        co_return;
    }
    const std::string query =
        popup->TextField != nullptr ? SocialScreenText::Trim(popup->TextField->Value()) : "";
    // Measured in bytes after trimming; this is the length that the analytics events carry.
    const int queryLength = static_cast<int>(query.size());
    switch (SocialGraph::ClassifySearchQuery(query, ResolveSelfUsername())) {
        case FriendSearchQueryKind::Empty:
            popup->ClearResults();
            popup->SetStatus("Enter a username to search");
            Utils::SpawnNotification("Enter a username to search", InfoToastSeconds);
            co_return;
        // The own name ends here without a request, yet is still tracked, with 0 results and the
        // last argument false as for a search that succeeded.
        case FriendSearchQueryKind::Self:
            popup->ClearResults();
            popup->SetStatus("That's you");
            Utils::SpawnNotification("You can't add yourself", FailureToastSeconds);
            AnalyticsEvents::TrackFriendSearchPerformed(queryLength, 0, false);
            co_return;
        case FriendSearchQueryKind::Valid:
            break;
    }
    // The number marks this search. OnDestroy raises the counter too, so the comparison after the
    // await fails once the popup is being torn down.
    const std::int32_t gen = ++popup->_searchGen;
    popup->_searchInFlight = true;
    if (popup->SearchButton != nullptr) {
        popup->SearchButton->SetEnabled(false);
    }
    popup->ClearResults();
    popup->SetStatus("Searching\xE2\x80\xA6");
    LambdaAPI* api = LambdaAPI::Instance();
    // The flag is already up and the button disabled at this point, so this early exit has to call
    // EndSearch itself.
    if (api == nullptr) {
        popup->SetStatus("Not connected to server");
        Utils::SpawnNotification("Not connected to server", FailureToastSeconds);
        AnalyticsEvents::TrackFriendSearchPerformed(queryLength, 0, true);
        popup->EndSearch();
        co_return;
    }
    bool failed = false;
    try {
        const ServerResponse reply = co_await api->FindFriend(query);
        // The pointer from before the await may be stale, so it is looked up again before anything
        // is touched.
        popup = self.Get();
        if (popup != nullptr && popup->_searchGen == gen) {
            if (!reply.IsSuccess()) {
                popup->SetStatus("Search failed");
                Utils::SpawnNotification(
                    reply.ErrorMessage().empty() ? std::string("Search failed") : reply.ErrorMessage(),
                    FailureToastSeconds);
                AnalyticsEvents::TrackFriendSearchPerformed(queryLength, 0, true);
            } else {
                const std::string self_uid = ResolveSelfUid();
                const std::vector<std::string> friends = SocialData::Friends();
                const SocialData::UidSet pendingSet = SocialData::MyRequests();
                // MyRequests gives a set, while the check below takes a pointer to a vector, hence
                // the copy.
                const std::vector<std::string> pending(pendingSet.begin(), pendingSet.end());
                int rows = 0;
                for (const auto& result : SocialData::ParseFindFriendResults(reply.JsonData())) {
                    // The own account is left out before counting: three results with the player
                    // among them show as "2 result(s)", and a reply with just the player shows "No
                    // user found".
                    if (SocialGraph::IsSelfUid(self_uid, result.Uid)) {
                        continue;
                    }
                    const bool canSend =
                        SocialGraph::CanSendFriendRequest(result.Uid, self_uid, &friends, &pending);
                    // A result without a user name is listed under its uid, so the row is never
                    // blank for that reason.
                    ToolkitPersonItem* row =
                        popup->AddResultItem(result.Username.empty() ? result.Uid : result.Username, canSend);
                    // Counts only rows that were really added; without a results container
                    // AddResultItem returns null and the count stays 0.
                    if (row != nullptr) {
                        row->SetUid(result.Uid);
                        ++rows;
                    }
                }
                if (rows > 0) {
                    popup->SetStatus(std::to_string(rows) + " result(s)");
                } else {
                    popup->SetStatus("No user found");
                    Utils::SpawnNotification("No user found", FailureToastSeconds);
                }
                AnalyticsEvents::TrackFriendSearchPerformed(queryLength, rows, false);
            }
        }
    } catch (const std::exception& error) {
        // Also reached when reading the reply throws, not just the request. The catch only notes
        // the failure; the popup is looked up again below before it is told.
        failed = true;
        Platform::Engine::Log::Warning(std::string("[FindFriendPopup] FindFriend threw: ") + error.what());
    }
    popup = self.Get();
    if (failed && popup != nullptr && popup->_searchGen == gen) {
        popup->SetStatus("Search failed");
        Utils::SpawnNotification("Search failed", FailureToastSeconds);
        AnalyticsEvents::TrackFriendSearchPerformed(queryLength, 0, true);
    }
    // Not tied to the generation: with one search at a time, the raised flag is this search's own,
    // and leaving it up would block later searches.
    if (popup != nullptr) {
        popup->EndSearch();
    }
}

void FindFriendPopup::EndSearch() {
    _searchInFlight = false;
    if (SearchButton != nullptr) {
        SearchButton->SetEnabled(true);
    }
}

// The row is created inside the results container, so the returned pointer is good only until
// ClearResults empties that container.
ToolkitPersonItem* FindFriendPopup::AddResultItem(const std::string& userName, bool canSendRequest) {
    if (ResultsContent == nullptr) {
        return nullptr;
    }
    return ResultsContent->AddNew<ToolkitPersonItem>(userName, false, canSendRequest);
}

void FindFriendPopup::ClearResults() {
    if (ResultsContent != nullptr) {
        ResultsContent->Clear();
    }
}

void FindFriendPopup::SetStatus(const std::string& text) {
    _status.Set(text);
}

std::string FindFriendPopup::StatusText() const {
    return _status.Text();
}

// Reads the rows from the container itself, so there is no second list to keep in step.
std::vector<ToolkitPersonItem*> FindFriendPopup::Rows() const {
    return ResultsContent != nullptr ? ResultsContent->QueryAll<ToolkitPersonItem>()
                                     : std::vector<ToolkitPersonItem*>{};
}

}  // namespace HN::UI::Screens
