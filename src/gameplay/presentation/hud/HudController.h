#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "gameplay/kitchen/MatchOverPayload.h"
#include "gameplay/kitchen/OrderState.h"
#include "gameplay/presentation/hud/HudMatchEndGate.h"
#include "gameplay/presentation/hud/TicketSlotMap.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::Async {
template <typename T>
class Task;
}

namespace Platform::Tween {
class Tween;
}

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace Hobnook::Gameplay::Kitchen {
class RecipeBook;
}

namespace Hobnook::Net::Voice {
class IVoiceChatService;
}

namespace Hobnook::Gameplay::HUD {

class HudMatchSource;
class OrderTicketView;

// The client-side watcher of a match, one per match scene. It raises
// MatchOver once per match when the round's active flag falls (never during
// replay playback), clears the versus voice state and has the room owner
// return the room to the lobby first, mutes the microphone on each match
// start and shows the room's forced-out messages. With buildPlaceholderUi
// it also builds and runs a code-made HUD: order tickets, clock, score,
// fail flash, end panel and flying scores.
class HudController : public Platform::Engine::Component {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;
    using IdSet = std::unordered_set<int>;

    // ---- scene settings ----
    const Kitchen::RecipeBook* recipeBook = nullptr;
    Vector2 referenceResolution{1500.0f, 700.0f};
    bool buildPlaceholderUi = true;

    HudController();
    ~HudController() override;

    // ---- process-wide events ----
    static Platform::Engine::EngineEvent<const Kitchen::MatchOverPayload&>& MatchOver();
    static Platform::Engine::EngineEvent<>& SettingsOpenRequested();
    // At subsystem registration: both events emptied, both tag sets emptied.
    static void ResetStatics();

    // Whether the last match is being played back; the replay layer installs
    // its answer, false until then.
    using PlaybackQuery = bool (*)();
    static void SetPlaybackQuery(PlaybackQuery query);
    static bool IsReplayPlayback();

    bool BuildsPlaceholderUi() const { return buildPlaceholderUi; }
    // The match this controller watches; the kitchen's first live services
    // by default. Set before the first frame.
    void SetMatchSource(std::shared_ptr<HudMatchSource> source);

    // ---- order removal tags ----
    static void NotifyOrderRemoved(int orderId, bool completed);
    static void ClearOrderRemoveTags();
    // True for delivered: a tag first, then the success budget, then the failure budget.
    static bool ClassifyTicketRemove(int orderId, IdSet& successSet, IdSet& failedSet, int& successBudget,
                                     int& failureBudget);
    static bool ClassifyTaggedRemove(int orderId, int& successBudget, int& failureBudget);
    static const IdSet& SuccessRemoveIds();
    static const IdSet& FailedRemoveIds();

    // ---- tickets ----
    void ResetMatchOrderCounters();
    void ReconcileTickets();
    void TickTickets(float dt);
    void OnDeliveryRejectJuice();
    void StopAllRejectPulses();

    // ---- flying scores ----
    void OnDeliveryScoreJuice(int scoreDelta, Vector3 worldPosition, bool perfect);
    void SpawnFlyingScore(int scoreDelta, Vector3 worldPosition, bool perfect);

    // ---- room ----
    void OnProductLobbyForcedOutMidMatch(const std::string& message);

    // ---- voice buttons (built with the HUD when voice chat is enabled) ----
    Platform::Async::Task<void> OnMicPressed();
    Platform::Async::Task<void> OnSpeakerPressed();
    void OnSettingsPressed();
    void OnVoiceActiveChanged();
    void OnMicMuteChanged(bool muted);
    void OnVolumeMuteChanged(bool muted);
    Platform::UI::Canvas::Text* MicLabel() const { return _micLabel.Get(); }
    Platform::UI::Canvas::Text* SpeakerLabel() const { return _speakerLabel.Get(); }
    Platform::UI::Canvas::Button* MicButton() const { return _micButton.Get(); }
    Platform::UI::Canvas::Button* SpeakerButton() const { return _speakerButton.Get(); }
    Platform::UI::Canvas::Button* SettingsButton() const { return _settingsButton.Get(); }

    // ---- what the HUD shows (tests and the live HUD read it) ----
    std::vector<int> TicketIds() const { return _tickets.Keys(); }
    OrderTicketView* Ticket(int orderId) const { return _tickets.Find(orderId); }
    int RemovingTicketCount() const { return static_cast<int>(_removingTickets.size()); }
    int ShownScore() const { return _shownScore; }
    Platform::UI::Canvas::Text* TimerLabel() const { return _timerLabel.Get(); }
    Platform::UI::Canvas::Text* ScoreLabel() const { return _scoreLabel.Get(); }
    Platform::UI::Canvas::Text* EndLabel() const { return _endLabel.Get(); }
    Platform::UI::Canvas::RectTransform* EndPanel() const { return _endPanel.Get(); }
    Platform::UI::Canvas::RectTransform* OrdersRoot() const { return _ordersRoot.Get(); }
    Platform::UI::Canvas::Image* FailFlash() const { return _failFlash.Get(); }
    int FailFlashCount() const { return _failFlashCount; }
    int FlyingScoreCount() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct RejectPulse {
        Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> node;
        float time = 0.0f;
    };

    void BuildUi();
    void BuildVoiceChrome(Platform::UI::Canvas::RectTransform& canvas);
    Platform::UI::Canvas::Button& BuildVoiceButton(Platform::UI::Canvas::RectTransform& parent,
                                                   const std::string& name, const std::string& label,
                                                   std::function<void()> onClick);
    void HookServiceEvents(Net::Voice::IVoiceChatService* service);
    void SyncVoiceUi();
    void UpdateTimer();
    void UpdateScore(float dt);
    void UpdateEndPanel(const HudMatchEndGate::Frame& frame);
    void HandleMatchEnd();
    void StartMatchMute();

    void ReconcilePlaceholderSnapshot(const std::vector<Kitchen::OrderState>& orders);
    void AddPlaceholderTicket(const Kitchen::OrderState& order, bool animate);
    void RefreshPlaceholderTicket(OrderTicketView& ticket, const Kitchen::OrderState& order);
    void ForceRemovePlaceholderTicket(int orderId);
    static bool OrderPresent(const std::vector<Kitchen::OrderState>& orders, int orderId);
    std::string TicketTitle(const Kitchen::OrderState& order) const;
    void PlayFailFlash();
    void SetFlashAlpha(float alpha);
    void StartRejectPulse(Platform::UI::Canvas::RectTransform& content);
    void StepFeedback(float unscaledDt);

    std::shared_ptr<HudMatchSource> _source;
    TicketSlotMap _tickets;
    std::vector<std::pair<int, Platform::Engine::Handle<OrderTicketView>>> _removingTickets;
    std::vector<int> _scratchRemove;
    int _seenSnapshotApplyVersion = -1;
    std::vector<RejectPulse> _rejectPulses;

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _ordersRoot;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _ordersFailFlash;
    bool _ordersFailFlashRunning = false;
    float _ordersFailFlashTime = 0.0f;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _timerLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _scoreLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _endPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _endLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _failFlash;
    std::shared_ptr<Platform::Tween::Tween> _failFlashTween;
    int _failFlashCount = 0;

    int _shownScore = 0;
    float _scoreFlash = 0.0f;
    HudMatchEndGate _endGate;
    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _flyingScores;

    int _prevSuccessCount = 0;
    int _prevFailedCount = 0;
    bool _matchCountersSeeded = false;

    Platform::Engine::Handle<Platform::UI::Canvas::Button> _micButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> _speakerButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> _settingsButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _micLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _speakerLabel;
    bool _micMuted = true;
    bool _volumeMuted = false;
    Net::Voice::IVoiceChatService* _hooked = nullptr;
    std::uint64_t _micMuteSubscription = 0;
    std::uint64_t _volumeMuteSubscription = 0;
    std::uint64_t _activeChangedSubscription = 0;
    bool _voiceChromeBuilt = false;

    std::uint64_t _scoreJuiceSubscription = 0;
    std::uint64_t _rejectJuiceSubscription = 0;
    std::uint64_t _forcedOutSubscription = 0;
};

}  // namespace Hobnook::Gameplay::HUD
