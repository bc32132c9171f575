#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/screens/social/PopupStatusLine.h"
#include "ui/toolkit/ToolkitPopupPanel.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Element;
class Label;
}  // namespace Platform::UI::Document
namespace Hobnook::Backend {
class LambdaServerConnect;
}

namespace HN::UI::Screens {

class ToolkitPersonItem;

// The incoming friend requests (template "FriendRequests"), one
// ToolkitPersonItem row each with accept and decline. One load at a time;
// requests during a load collapse into one follow-up, which goes to the
// backend when any of them wanted it. Every await is followed by a check
// that the popup is alive and the load still current. Main thread only.
//
//   auto* popup = FriendRequestPopup::Build(parent)->GetComponent<FriendRequestPopup>();
//   UIManager::Instance().PushPopup(popup, 0);
class FriendRequestPopup : public ToolkitPopupPanel {
public:
    static constexpr const char* TemplateName = "FriendRequests";

    Platform::UI::Document::Element* RequestListContent = nullptr;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();

    // A missing set equals only a missing sequence; else the same count and
    // every element of b in a.
    static bool RequestSetsEqual(const std::set<std::string, std::less<>>* a,
                                 const std::vector<std::string>* b);
    static std::string ShortUid(const std::string& uid);

    // Loads (from the cache only, or from the backend first) and renders.
    void StartReload(bool fromCacheOnly);
    std::string StatusText() const;
    std::vector<ToolkitPersonItem*> Rows() const;
    bool LoadInFlight() const { return _loadInFlight; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Platform::Async::Task<void> ReloadRequestsAsync(Platform::Engine::Handle<FriendRequestPopup> self,
                                                           bool fromCacheOnly);
    static Platform::Async::Task<void> HydrateUsernameAsync(Platform::Engine::Handle<FriendRequestPopup> self,
                                                            ToolkitPersonItem* row,
                                                            std::weak_ptr<const bool> rowLife,
                                                            std::string uid, std::int32_t gen);
    void Render(bool remote);
    void FinishLoad();
    void SetStatus(const std::string& text);
    void ShowCountStatus();
    void Subscribe();
    void Unsubscribe();
    void OnSocialChanged();

    PopupStatusLine _status;
    std::int32_t _loadGen = 0;
    bool _loadInFlight = false;
    bool _reloadQueued = false;
    bool _remoteReloadQueued = false;
    std::set<std::string, std::less<>> _lastRequestUids;
    bool _subscribed = false;
    std::uint64_t _changedToken = 0;
    std::uint64_t _pushToken = 0;
    Hobnook::Backend::LambdaServerConnect* _pushClient = nullptr;
};

}  // namespace HN::UI::Screens
