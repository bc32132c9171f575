#include "ui/screens/social/FriendRequestPopup.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/LambdaServerConnect.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "core/Loc.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/SocialReplyFields.h"
#include "ui/screens/social/SocialScreenText.h"
#include "ui/screens/social/ToolkitPersonItem.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::LambdaServerConnect;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

GameObject* FriendRequestPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateToolkit<FriendRequestPopup>("FriendRequestPopup", &parent, TemplateName);
    Doc::Element* panel = popup->MainPanel();
    ToolkitPopupView::Skin(panel, FriendUiKit::PopupBgTex);
    Handle<FriendRequestPopup> self(popup);
    if (panel != nullptr) {
        if (auto* close = panel->Q<Doc::Button>("Close")) {
            ToolkitPopupView::IconButton(close, FriendUiKit::CloseSquareTex, FriendUiKit::CloseIcon, [self] {
                if (FriendRequestPopup* live = self.Get()) {
                    live->Hide();
                }
            });
        }
        popup->_status.Bind(panel->Q<Doc::Label>("Status"));
        if (auto* list = panel->Q<Doc::ScrollView>("Requests")) {
            popup->RequestListContent = list->ContentContainer();
        }
    }
    return &popup->GetGameObject();
}

void FriendRequestPopup::RegisterBuilder() {
    HNUIScreenRegistry::Register("FriendRequestPopup", &FriendRequestPopup::Build);
}

bool FriendRequestPopup::RequestSetsEqual(const std::set<std::string, std::less<>>* a,
                                          const std::vector<std::string>* b) {
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b == nullptr;
    }
    if (a->size() != b->size()) {
        return false;
    }
    for (const std::string& uid : *b) {
        if (!a->contains(uid)) {
            return false;
        }
    }
    return true;
}

std::string FriendRequestPopup::ShortUid(const std::string& uid) {
    return SocialScreenText::ShortUid(uid);
}

void FriendRequestPopup::OnEnable() {
    ToolkitPopupPanel::OnEnable();
    Subscribe();
    StartReload(false);
}

void FriendRequestPopup::OnDisable() {
    Unsubscribe();
    ++_loadGen;
    ToolkitPopupPanel::OnDisable();
}

void FriendRequestPopup::OnDestroy() {
    Unsubscribe();
    ++_loadGen;
    ToolkitPopupPanel::OnDestroy();
}

void FriendRequestPopup::Subscribe() {
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    Handle<FriendRequestPopup> self(this);
    _changedToken = SocialData::Changed().Subscribe([self] {
        if (FriendRequestPopup* live = self.Get()) {
            live->OnSocialChanged();
        }
    });
    _pushClient = LambdaServerConnect::Instance();
    if (_pushClient != nullptr) {
        _pushToken = _pushClient->SocialDataUpdate.Subscribe([self] {
            FriendRequestPopup* live = self.Get();
            if (live != nullptr && live->GetGameObject().ActiveInHierarchy()) {
                live->StartReload(false);
            }
        });
    }
}

void FriendRequestPopup::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    SocialData::Changed().Unsubscribe(_changedToken);
    // The push client may have been replaced meanwhile; only its own list is touched.
    if (_pushClient != nullptr && LambdaServerConnect::Instance() == _pushClient) {
        _pushClient->SocialDataUpdate.Unsubscribe(_pushToken);
    }
    _pushClient = nullptr;
}

void FriendRequestPopup::OnSocialChanged() {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    std::vector<std::string> uids;
    for (const auto& [uid, time] : SocialData::OtherRequests()) {
        uids.push_back(uid);
    }
    if (!RequestSetsEqual(&_lastRequestUids, &uids)) {
        StartReload(true);
    }
}

void FriendRequestPopup::StartReload(bool fromCacheOnly) {
    Handle<FriendRequestPopup> self(this);
    Platform::Async::DetachedTask::Start("FriendRequestPopup.Reload", [self, fromCacheOnly] {
        return ReloadRequestsAsync(self, fromCacheOnly);
    });
}

Task<void> FriendRequestPopup::ReloadRequestsAsync(Handle<FriendRequestPopup> self, bool fromCacheOnly) {
    FriendRequestPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    if (popup->_loadInFlight) {
        popup->_reloadQueued = true;
        if (!fromCacheOnly) {
            popup->_remoteReloadQueued = true;
        }
        co_return;
    }
    const std::int32_t gen = ++popup->_loadGen;
    popup->_loadInFlight = true;
    if (popup->RequestListContent != nullptr) {
        popup->RequestListContent->Clear();
    }
    popup->SetStatus(fromCacheOnly ? "" : "Loading\xE2\x80\xA6");
    LambdaAPI* api = LambdaAPI::Instance();
    if (!fromCacheOnly && api != nullptr) {
        try {
            const SocialData::RemoteApply applyGen = SocialData::BeginRemoteApply();
            const ServerResponse reply = co_await api->GetMySocial();
            FriendRequestPopup* live = self.Get();
            if (live != nullptr && live->_loadGen == gen && reply.IsSuccess()) {
                (void)SocialData::TryApplyFromGetMySocial(reply.JsonData(), applyGen);
            }
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string("[FriendRequestPopup] GetMySocial threw: ") +
                                           error.what());
        }
    }
    popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    if (popup->_loadGen == gen) {
        popup->Render(!fromCacheOnly);
    }
    popup->FinishLoad();
}

void FriendRequestPopup::Render(bool remote) {
    const SocialData::RequestTimes requests = SocialData::OtherRequests();
    _lastRequestUids.clear();
    for (const auto& [uid, time] : requests) {
        _lastRequestUids.insert(uid);
    }
    if (remote) {
        Hobnook::Telemetry::AnalyticsEvents::TrackFriendRequestsPanelOpened(
            static_cast<int>(requests.size()));
    }
    if (requests.empty()) {
        SetStatus("No pending requests");
        return;
    }
    SetStatus(std::to_string(requests.size()) + " request(s)");
    if (RequestListContent == nullptr) {
        return;
    }
    Handle<FriendRequestPopup> self(this);
    for (const auto& [uid, time] : requests) {
        if (uid.empty()) {
            continue;
        }
        auto* row = RequestListContent->AddNew<ToolkitPersonItem>(ShortUid(uid), true, false);
        row->SetUid(uid);
        const auto answered = [self](const std::string&) {
            if (FriendRequestPopup* live = self.Get()) {
                live->ShowCountStatus();
            }
        };
        row->Accepted.Subscribe(answered);
        row->Declined.Subscribe(answered);
        const std::int32_t gen = _loadGen;
        const std::weak_ptr<const bool> life = row->LifeToken();
        const std::string id = uid;
        Platform::Async::DetachedTask::Start(
            "FriendRequestPopup.HydrateUsername",
            [self, row, life, id, gen] { return HydrateUsernameAsync(self, row, life, id, gen); });
    }
}

void FriendRequestPopup::FinishLoad() {
    _loadInFlight = false;
    if (!_reloadQueued || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const bool remote = _remoteReloadQueued;
    _reloadQueued = false;
    _remoteReloadQueued = false;
    StartReload(!remote);
}

Task<void> FriendRequestPopup::HydrateUsernameAsync(Handle<FriendRequestPopup> self, ToolkitPersonItem* row,
                                                    std::weak_ptr<const bool> rowLife, std::string uid,
                                                    std::int32_t gen) {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr || row == nullptr) {
        co_return;
    }
    try {
        const ServerResponse reply = co_await api->GetUser(uid);
        FriendRequestPopup* popup = self.Get();
        if (popup == nullptr || popup->_loadGen != gen || !reply.IsSuccess() || rowLife.expired()) {
            co_return;
        }
        const std::string name =
            SocialReplyFields::StringField(SocialReplyFields::UserObject(reply), "username");
        if (!name.empty() && row->UserNameLabel() != nullptr) {
            row->UserNameLabel()->SetText(name);
        }
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning("[FriendRequestPopup] GetUser(" + uid + ") failed: " + error.what());
    }
}

void FriendRequestPopup::ShowCountStatus() {
    const int count = SocialData::OtherRequestCount();
    SetStatus(count == 0 ? std::string("No pending requests") : std::to_string(count) + " request(s)");
}

void FriendRequestPopup::SetStatus(const std::string& text) {
    _status.Set(text);
}

std::string FriendRequestPopup::StatusText() const {
    return _status.Text();
}

std::vector<ToolkitPersonItem*> FriendRequestPopup::Rows() const {
    return RequestListContent != nullptr ? RequestListContent->QueryAll<ToolkitPersonItem>()
                                         : std::vector<ToolkitPersonItem*>{};
}

}  // namespace HN::UI::Screens
