/*
 * Runs the in-match HUD: it builds the canvas widgets in code and on each Update copies the state
 * of a match source into the timer, score, order tickets and end panel. LateUpdate then steps the
 * short feedback motions. Delivery, lobby and voice events arrive through subscriptions made in
 * Start and BuildVoiceChrome, which OnDestroy must drop because their handlers hold a raw this.
 * Tickets follow the source's order list: small changes are animated, while a new snapshot version
 * rebuilds them at once. Whether a vanished order was delivered comes from static tag sets shared
 * by all controllers, with the change in the source's totals as the fallback.
 */
#include "gameplay/presentation/hud/HudController.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RecipeEntry.h"
#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/hud/HudMatchSource.h"
#include "gameplay/presentation/hud/HudRules.h"
#include "gameplay/presentation/hud/HudScoreFlight.h"
#include "gameplay/presentation/hud/HudUi.h"
#include "gameplay/presentation/hud/OrderTicketView.h"
#include "gameplay/presentation/hud/RectStretchExtensions.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/IVoiceChatService.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceTeamMute.h"
#include "net/voice/VoiceUiLogic.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/ContentSizeFitter.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/Outline.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"

namespace Hobnook::Gameplay::HUD {

using Kitchen::MatchOverPayload;
using Kitchen::OrderState;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Log;
using Platform::Engine::Mathf;
using Platform::Engine::Time;
using Platform::UI::Canvas::Canvas;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::RectTransform;
using Platform::UI::Canvas::Text;
using Platform::UI::Canvas::TextAlignment;

namespace {

constexpr Color OrdersFlashColor{1.0f, 0.2f, 0.18f, 0.35f};
// Has the same red as the flash colour with zero alpha, so the column stays invisible until a
// reject sets OrdersFlashColor.
constexpr Color OrdersFlashClear{1.0f, 0.2f, 0.18f, 0.0f};
constexpr float OrdersFlashSeconds = 0.12f;
// One pulse grows for 0.06 s and shrinks for 0.06 s, so it ends together with the 0.12 s column
// flash.
constexpr float RejectPulseHalfSeconds = 0.06f;

// The set is created on first use and shared by every controller. NotifyOrderRemoved keeps it
// disjoint from the failed set.
HudController::IdSet& SuccessSet() {
    static HudController::IdSet ids;
    return ids;
}

HudController::IdSet& FailedSet() {
    static HudController::IdSet ids;
    return ids;
}

HudController::PlaybackQuery& Playback() {
    static HudController::PlaybackQuery query = nullptr;
    return query;
}

// Returns the label it was given, so the call can wrap the expression that creates the label.
Text& Outlined(Text& label) {
    auto* outline = label.GetGameObject().AddComponent<Platform::UI::Canvas::Outline>();
    outline->effectColor = Color{0.0f, 0.0f, 0.0f, 0.85f};
    outline->effectDistance = Platform::Engine::Vector2(2.5f, 2.5f);
    return label;
}

// Gives an empty name when no runtime or scene is active, and HandleMatchEnd then passes that
// empty name on as the level id.
std::string ActiveSceneName() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        return {};
    }
    return runtime->ActiveScene()->Name();
}

}  // namespace

HudController::HudController() = default;
HudController::~HudController() = default;

// ---------------------------------------------------------------- statics

Platform::Engine::EngineEvent<const MatchOverPayload&>& HudController::MatchOver() {
    // A function-local static is built on first use and shared by all controllers, so a subscriber
    // needs no controller at hand.
    static Platform::Engine::EngineEvent<const MatchOverPayload&> event("[HudController] MatchOver: ");
    return event;
}

Platform::Engine::EngineEvent<>& HudController::SettingsOpenRequested() {
    static Platform::Engine::EngineEvent<> event("[HudController] SettingsOpenRequested: ");
    return event;
}

void HudController::ResetStatics() {
    MatchOver().Clear();
    SettingsOpenRequested().Clear();
    ClearOrderRemoveTags();
    OrderTicketView::ResetStatics();
}

void HudController::SetPlaybackQuery(PlaybackQuery query) {
    Playback() = query;
}

// With no query set the answer is false, so a match counts as live unless a replay system
// registers itself through SetPlaybackQuery.
bool HudController::IsReplayPlayback() {
    return Playback() != nullptr && Playback()();
}

void HudController::SetMatchSource(std::shared_ptr<HudMatchSource> source) {
    _source = std::move(source);
}

// Records how an order ended before its ticket is seen to vanish, so that ReconcileTickets can
// pick the right exit motion. The latest report wins: the id is taken out of the other set first,
// so it is not tagged both ways. Negative ids are ignored.
void HudController::NotifyOrderRemoved(int orderId, bool completed) {
    if (orderId < 0) {
        return;
    }
    if (completed) {
        FailedSet().erase(orderId);
        SuccessSet().insert(orderId);
    } else {
        SuccessSet().erase(orderId);
        FailedSet().insert(orderId);
    }
}

void HudController::ClearOrderRemoveTags() {
    SuccessSet().clear();
    FailedSet().clear();
}

// Decides whether a vanished ticket counts as delivered (true) or failed (false). A tag for the id
// wins and is used up. Without a tag the success budget is spent first, then the failure budget,
// and with both empty the ticket counts as failed. The budgets are references, so they drain over
// several calls: with one of each and untagged ids 4 and 5 in that order, 4 is delivered and 5
// failed.
bool HudController::ClassifyTicketRemove(int orderId, IdSet& successSet, IdSet& failedSet, int& successBudget,
                                         int& failureBudget) {
    if (successSet.erase(orderId) > 0) {
        return true;
    }
    if (failedSet.erase(orderId) > 0) {
        return false;
    }
    if (successBudget > 0) {
        --successBudget;
        return true;
    }
    if (failureBudget > 0) {
        --failureBudget;
        return false;
    }
    return false;
}

bool HudController::ClassifyTaggedRemove(int orderId, int& successBudget, int& failureBudget) {
    return ClassifyTicketRemove(orderId, SuccessSet(), FailedSet(), successBudget, failureBudget);
}

const HudController::IdSet& HudController::SuccessRemoveIds() {
    return SuccessSet();
}

const HudController::IdSet& HudController::FailedRemoveIds() {
    return FailedSet();
}

// ---------------------------------------------------------------- frame

void HudController::Start() {
    // A source handed over through SetMatchSource before Start is kept; the kitchen source is only
    // the default.
    if (_source == nullptr) {
        _source = std::make_shared<KitchenHudMatchSource>();
    }
    // The widgets must exist before the pending disconnect message is read below, as that message
    // is written to the end label.
    if (buildPlaceholderUi) {
        BuildUi();
    }
    _scoreJuiceSubscription = Feel::GameFeelService::DeliveryScoreJuice().Subscribe(
        [this](int delta, Vector3 position, bool perfect) {
            OnDeliveryScoreJuice(delta, position, perfect);
        });
    _rejectJuiceSubscription =
        Feel::GameFeelService::DeliveryRejectJuice().Subscribe([this] { OnDeliveryRejectJuice(); });

    if (Net::Session::ProductLobbySession* session = Net::Session::ProductLobbySession::Instance()) {
        session->ConsumePendingDisconnectToast([this](const std::string& message) {
            if (message.empty()) {
                return;
            }
            Log::Info("[HudController] product lobby disconnect: " + message);
            if (Text* label = _endLabel.Get()) {
                label->text = message;
            }
        });
    }
    auto& forcedOut = Net::Session::ProductLobbySession::GlobalForcedOutOfLobby();
    // Dropping the stored subscription first keeps this controller at one forced-out handler if
    // Start runs again.
    forcedOut.Unsubscribe(_forcedOutSubscription);
    _forcedOutSubscription =
        forcedOut.Subscribe([this](const std::string& message) { OnProductLobbyForcedOutMidMatch(message); });
}

// The pulses and the column flash step after every Update, as routines
// would, so they win over the ticket motion's own scale.
void HudController::LateUpdate() {
    // Unscaled time lets the feedback play at full speed while game time is slowed or stopped.
    StepFeedback(Time::UnscaledDeltaTime());
}

void HudController::Update() {
    if (_source == nullptr) {
        return;
    }
    const bool services = _source->HasServices();
    // The match state is asked for only when the services exist; without them the match counts as
    // inactive.
    const bool active = services && _source->MatchActive();
    // The gate is stepped before the early return, so it also sees the frames in which the
    // services are gone.
    const HudMatchEndGate::Frame frame = _endGate.Step(services, active, IsReplayPlayback());
    if (!services) {
        return;
    }
    // The counters are reset before ReconcileTickets runs in this same frame, so totals and tags
    // left from the last match cannot decide how a new ticket leaves.
    if (frame.matchStarted) {
        StartMatchMute();
        ResetMatchOrderCounters();
    }
    // Tickets are reconciled before they are ticked, so a ticket added in this frame is already
    // brought in line with the round clock by TickTickets.
    if (buildPlaceholderUi) {
        UpdateTimer();
        UpdateScore(Time::DeltaTime());
        ReconcileTickets();
        TickTickets(Time::DeltaTime());
    }
    // This runs even when no widgets were built, because it is also the path that raises
    // MatchOver.
    UpdateEndPanel(frame);
}

void HudController::OnDestroy() {
    Net::Session::ProductLobbySession::GlobalForcedOutOfLobby().Unsubscribe(_forcedOutSubscription);
    Feel::GameFeelService::DeliveryScoreJuice().Unsubscribe(_scoreJuiceSubscription);
    Feel::GameFeelService::DeliveryRejectJuice().Unsubscribe(_rejectJuiceSubscription);
    _forcedOutSubscription = _scoreJuiceSubscription = _rejectJuiceSubscription = 0;
    // The flying scores are children of the canvas, which may sit above this object and outlive
    // it, so they are destroyed one by one.
    for (const auto& flying : _flyingScores) {
        if (GameObject* node = flying.Get()) {
            Platform::Engine::Object::Destroy(node);
        }
    }
    _flyingScores.clear();
    // Besides ending the pulses, this puts the ticket contents back to scale one, so none stays
    // frozen halfway.
    StopAllRejectPulses();
    if (_voiceChromeBuilt) {
        Net::Voice::VoiceChat::ActiveChanged.Unsubscribe(_activeChangedSubscription);
        _activeChangedSubscription = 0;
        // Passing null detaches the mute handlers from the hooked service without hooking another
        // one.
        HookServiceEvents(nullptr);
    }
    // The tween's setter calls SetFlashAlpha on this controller, so it must be stopped before the
    // controller goes away.
    if (_failFlashTween != nullptr) {
        _failFlashTween->Kill();
        _failFlashTween.reset();
    }
}

void HudController::StartMatchMute() {
    if (Net::Voice::VoiceChat::IsReady()) {
        Platform::Async::DetachedTask::Start("[HudController] match-start mic mute",
                                             Net::Voice::VoiceChat::EnsureMicMutedAsync());
    }
}

// ---------------------------------------------------------------- HUD

void HudController::BuildUi() {
    RectTransform* canvasRect = nullptr;
    // An existing canvas above this object is reused; otherwise a separate overlay canvas is made.
    // Either way canvasRect is set before the widgets below need a parent.
    if (Canvas* found = GetComponentInParent<Canvas>(true)) {
        canvasRect = &RectTransform::Of(found->GetGameObject());
    } else {
        RectTransform& root = RectTransform::Create("HUD Canvas");
        auto* canvas = root.GetGameObject().AddComponent<Canvas>();
        canvas->SetRenderMode(Platform::UI::Canvas::RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(10);
        auto* scaler = root.GetGameObject().AddComponent<Platform::UI::Canvas::CanvasScaler>();
        scaler->SetUiScaleMode(Platform::UI::Canvas::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(referenceResolution);
        scaler->SetScreenMatchMode(Platform::UI::Canvas::ScreenMatchMode::Expand);
        root.GetGameObject().AddComponent<Platform::UI::Canvas::GraphicRaycaster>();
        canvasRect = &root;
    }

    RectTransform& orders = HudUi::Rect("Orders", canvasRect);
    // The column hangs from the top left corner. Its height of zero is only a start value, since
    // the size fitter added below makes it as tall as its tickets.
    HudUi::Anchor(orders, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -26.0f}, {386.0f, 0.0f});
    // This image lies behind the tickets and serves only the reject flash. It takes no raycasts,
    // so it does not swallow clicks in the column.
    Image* ordersFlash = orders.GetGameObject().AddComponent<Image>();
    ordersFlash->sprite = HudUi::White();
    ordersFlash->color = OrdersFlashClear;
    ordersFlash->raycastTarget = false;
    auto* layout = orders.GetGameObject().AddComponent<Platform::UI::Canvas::VerticalLayoutGroup>();
    layout->spacing = OrderTicketView::StackSpacing;
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    layout->childForceExpandHeight = false;
    layout->childAlignment = Platform::UI::Canvas::ChildAlignment::UpperLeft;
    auto* fitter = orders.GetGameObject().AddComponent<Platform::UI::Canvas::ContentSizeFitter>();
    fitter->verticalFit = Platform::UI::Canvas::FitMode::PreferredSize;
    _ordersRoot = &orders;
    _ordersFailFlash = ordersFlash;

    Text& timer = Outlined(HudUi::Label("Timer", canvasRect, 56.0f, TextAlignment::Top));
    HudUi::Anchor(RectTransform::Of(timer.GetGameObject()), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                  {0.0f, -20.0f}, {400.0f, 70.0f});
    _timerLabel = &timer;

    Text& score = Outlined(HudUi::Label("Score", canvasRect, 34.0f, TextAlignment::Top));
    HudUi::Anchor(RectTransform::Of(score.GetGameObject()), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                  {0.0f, -92.0f}, {400.0f, 44.0f});
    score.text = HudRules::ScoreText(0);
    _scoreLabel = &score;

    Image& flash = HudUi::Panel("FailFlash", canvasRect, Color{1.0f, 0.0f, 0.0f, 0.0f});
    RectTransform& flashRect = RectTransform::Of(flash.GetGameObject());
    // Anchors from corner to corner with zero offsets make the flash cover the whole canvas at any
    // resolution.
    flashRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    flashRect.SetOffsetMin({0.0f, 0.0f});
    flashRect.SetOffsetMax({0.0f, 0.0f});
    flash.raycastTarget = false;
    _failFlash = &flash;

    Image& endPanel = HudUi::Panel("EndPanel", canvasRect, Color{0.0f, 0.0f, 0.0f, 0.75f});
    RectTransform& endRect = RectTransform::Of(endPanel.GetGameObject());
    HudUi::Anchor(endRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 240.0f});
    Text& endText = HudUi::Label("EndText", &endRect, 40.0f, TextAlignment::Center);
    RectStretchExtensions::Stretch(RectTransform::Of(endText.GetGameObject()));
    // The panel stays hidden until the end gate asks for it in UpdateEndPanel.
    endRect.GetGameObject().SetActive(false);
    _endPanel = &endRect;
    _endLabel = &endText;

    if (Net::Voice::VoiceChat::IsFeatureEnabled()) {
        BuildVoiceChrome(*canvasRect);
    }
}

// ---------------------------------------------------------------- voice

Platform::UI::Canvas::Button& HudController::BuildVoiceButton(RectTransform& parent, const std::string& name,
                                                              const std::string& label,
                                                              std::function<void()> onClick) {
    Image& panel = HudUi::Panel(name, &parent, Color{0.15f, 0.15f, 0.18f, 0.85f});
    auto* element = panel.GetGameObject().AddComponent<Platform::UI::Canvas::LayoutElement>();
    // The column layout controls the child heights, so the button has to state its own. Three
    // buttons of 56 with two gaps of 10 take 188 of the column's 230 units.
    element->preferredHeight = 56.0f;
    element->minHeight = 56.0f;
    auto* button = panel.GetGameObject().AddComponent<Platform::UI::Canvas::Button>();
    button->targetGraphic = &panel;
    Text& text =
        HudUi::Label("Label", &RectTransform::Of(panel.GetGameObject()), 22.0f, TextAlignment::Center);
    RectStretchExtensions::Stretch(RectTransform::Of(text.GetGameObject()));
    text.color = Color::White();
    text.text = label;
    button->onClick.Subscribe(std::move(onClick));
    return *button;
}

void HudController::BuildVoiceChrome(RectTransform& canvas) {
    RectTransform& column = HudUi::Rect("VoiceChat", &canvas);
    HudUi::Anchor(column, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f}, {110.0f, 230.0f});
    auto* layout = column.GetGameObject().AddComponent<Platform::UI::Canvas::VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->childAlignment = Platform::UI::Canvas::ChildAlignment::UpperCenter;
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    layout->childForceExpandHeight = false;

    // The click handlers hold a handle and not this, because the buttons belong to the canvas and
    // can still be pressed after the controller is gone; the handle then gives null and the click
    // does nothing.
    Platform::Engine::Handle<HudController> self = this;
    auto& mic = BuildVoiceButton(column, "Mic", "Mic OFF", [self] {
        if (HudController* hud = self.Get()) {
            Platform::Async::DetachedTask::Start("[HudController] mic toggle", hud->OnMicPressed());
        }
    });
    auto& speaker = BuildVoiceButton(column, "Speaker", "Spk ON", [self] {
        if (HudController* hud = self.Get()) {
            Platform::Async::DetachedTask::Start("[HudController] speaker toggle", hud->OnSpeakerPressed());
        }
    });
    auto& settings = BuildVoiceButton(column, "Settings", "Set", [self] {
        if (HudController* hud = self.Get()) {
            hud->OnSettingsPressed();
        }
    });
    _micButton = &mic;
    _speakerButton = &speaker;
    _settingsButton = &settings;
    // The lookup relies on the child name "Label" that BuildVoiceButton gives, and the result is
    // used without a null check, so both places must change together.
    _micLabel = mic.GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    _speakerLabel =
        speaker.GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();

    _activeChangedSubscription =
        Net::Voice::VoiceChat::ActiveChanged.Subscribe([this] { OnVoiceActiveChanged(); });
    // OnDestroy reads this flag to know whether there are voice subscriptions to undo.
    _voiceChromeBuilt = true;
    HookServiceEvents(Net::Voice::VoiceChat::Active());
    // Replaces the start texts "Mic OFF" and "Spk ON" with the real state when a voice service is
    // already active.
    SyncVoiceUi();
}

// Moves the two mute subscriptions from the hooked service to the given one. Asking for the same
// service again does nothing, which prevents double handlers, and null only detaches. The former
// service must still be alive at this point, because it is called to remove the handlers.
void HudController::HookServiceEvents(Net::Voice::IVoiceChatService* service) {
    if (service == _hooked) {
        return;
    }
    if (_hooked != nullptr) {
        _hooked->UnsubscribeMicMuteChanged(_micMuteSubscription);
        _hooked->UnsubscribeVolumeMuteChanged(_volumeMuteSubscription);
    }
    // The ids belong to the old service and mean nothing to the next one, so they are cleared
    // before the switch.
    _micMuteSubscription = _volumeMuteSubscription = 0;
    _hooked = service;
    if (service != nullptr) {
        _micMuteSubscription =
            service->SubscribeMicMuteChanged([this](bool muted) { OnMicMuteChanged(muted); });
        _volumeMuteSubscription =
            service->SubscribeVolumeMuteChanged([this](bool muted) { OnVolumeMuteChanged(muted); });
    }
}

// The handlers must move to the new service first; otherwise later mute changes would still be
// expected from the old one.
void HudController::OnVoiceActiveChanged() {
    HookServiceEvents(Net::Voice::VoiceChat::Active());
    SyncVoiceUi();
}

void HudController::OnMicMuteChanged(bool muted) {
    // SyncVoiceUi reads the state again from the active service, so the value stored here decides
    // the label only when there is no active service.
    _micMuted = muted;
    SyncVoiceUi();
}

void HudController::OnVolumeMuteChanged(bool muted) {
    _volumeMuted = muted;
    SyncVoiceUi();
}

// Brings both labels in line with the voice state. An active service overrides the cached flags,
// and without one the last known flags are shown. The alpha depends on whether voice is ready, so
// the same text can look dimmed.
void HudController::SyncVoiceUi() {
    if (const Net::Voice::IVoiceChatService* active = Net::Voice::VoiceChat::Active()) {
        _micMuted = active->IsMicMuted();
        _volumeMuted = active->IsVolumeMuted();
    }
    const float alpha = Net::Voice::VoiceUiLogic::VoiceIconAlpha(Net::Voice::VoiceChat::IsReady());
    if (Text* mic = _micLabel.Get()) {
        mic->text = _micMuted ? "Mic OFF" : "Mic ON";
        mic->color.a = alpha;
    }
    if (Text* speaker = _speakerLabel.Get()) {
        speaker->text = _volumeMuted ? "Spk OFF" : "Spk ON";
        speaker->color.a = alpha;
    }
}

Platform::Async::Task<void> HudController::OnMicPressed() {
    // The handle is taken before the wait, because the controller may be destroyed while the
    // toggle is pending. After the wait, members may only be reached through it.
    Platform::Engine::Handle<HudController> self = this;
    const std::optional<bool> result = co_await Net::Voice::VoiceChat::ToggleMicForUiAsync(
        _micMuted, Net::Voice::VoiceChat::HeadphoneConfirmProvider, "hud_live", "HudController");
    HudController* hud = self.Get();
    // An empty result means there is no new state to take over, so flag and label stay as they
    // were.
    if (hud != nullptr && result.has_value()) {
        hud->_micMuted = *result;
        hud->SyncVoiceUi();
    }
}

Platform::Async::Task<void> HudController::OnSpeakerPressed() {
    Platform::Engine::Handle<HudController> self = this;
    using Net::Voice::VoiceTeamMute;
    // The value to toggle from is the effective one, worked out from the versus mode, the team
    // mute and this controller's own flag together.
    const bool current = Net::Voice::VoiceUiLogic::EffectiveSpeakerMuted(
        VoiceTeamMute::IsPvpMode, VoiceTeamMute::TeamReceiveMuted, _volumeMuted);
    const std::optional<bool> result =
        co_await Net::Voice::VoiceChat::ToggleVolumeForUiAsync(current, "hud_live", "HudController");
    HudController* hud = self.Get();
    if (hud == nullptr) {
        co_return;
    }
    if (result.has_value()) {
        hud->_volumeMuted = *result;
    } else {
        const Net::Voice::IVoiceChatService* active = Net::Voice::VoiceChat::Active();
        hud->_volumeMuted = Net::Voice::VoiceUiLogic::EffectiveSpeakerMuted(
            VoiceTeamMute::IsPvpMode, VoiceTeamMute::TeamReceiveMuted,
            active != nullptr && active->IsVolumeMuted());
    }
    hud->SyncVoiceUi();
}

void HudController::OnSettingsPressed() {
    // The event logs a throwing handler and goes on with the others.
    SettingsOpenRequested().Raise();
}

void HudController::UpdateTimer() {
    if (Text* label = _timerLabel.Get()) {
        // Update has already made sure of the source and its services, so they are not tested
        // again here.
        label->text = HudRules::ClockText(_source->TimeRemaining());
    }
}

// Moves the shown score towards the real one and colours the label by the direction of the change.
// The flash is +1 for a gain and -1 for a loss: with 100 shown and a target of 120 it becomes +1.
void HudController::UpdateScore(float dt) {
    const int target = _source->BlueScore();
    if (target != _shownScore) {
        // The flash is set back to full in each frame in which the two scores still differ, so it
        // can fade out only once the shown score has caught up.
        _scoreFlash = target > _shownScore ? 1.0f : -1.0f;
        _shownScore = HudRules::NextShownScore(_shownScore, target);
    }
    if (Text* label = _scoreLabel.Get()) {
        label->text = HudRules::ScoreText(_shownScore);
        if (const std::optional<Color> tint = HudRules::ScoreTint(_scoreFlash)) {
            label->color = *tint;
        }
    }
    _scoreFlash = HudRules::DecayScoreFlash(_scoreFlash, dt);
}

void HudController::UpdateEndPanel(const HudMatchEndGate::Frame& frame) {
    RectTransform* panel = _endPanel.Get();
    // Hiding wins over the other gate results: the end is neither handled nor shown in such a
    // frame.
    if (frame.hideEndPanel) {
        if (panel != nullptr && panel->GetGameObject().ActiveSelf()) {
            panel->GetGameObject().SetActive(false);
        }
        return;
    }
    // The end is handled before the panel is shown, so MatchOver handlers have already run when
    // the final text appears.
    if (frame.handleEnd) {
        HandleMatchEnd();
    }
    if (!frame.showEndPanel) {
        return;
    }
    Text* label = _endLabel.Get();
    // The panel is looked up again because HandleMatchEnd runs outside handlers, which may have
    // destroyed it since the first lookup.
    panel = _endPanel.Get();
    if (panel == nullptr || label == nullptr) {
        return;
    }
    if (!panel->GetGameObject().ActiveSelf()) {
        panel->GetGameObject().SetActive(true);
    }
    // The text is written again in each frame the panel shows, so a late change of score or stars
    // still appears.
    label->text = HudRules::EndText(_source->BlueScore(), _source->FinalStars());
}

void HudController::HandleMatchEnd() {
    const std::string levelId = ActiveSceneName();
    const bool isPvp = Net::Session::LobbySessionIntent::IsPvpLevelId(levelId);
    // The payload is built before the voice and lobby calls below begin to take the session apart,
    // and it is raised only after them.
    const MatchOverPayload payload = _source->BuildMatchOverPayload(isPvp, levelId);

    Platform::Async::DetachedTask::Start("[HudController] team-mute clear",
                                         Net::Voice::VoiceTeamMute::ClearAsync());
    // Leaves the voice versus mode through the voice's own port: the next
    // room is not versus until it says so.
    Net::Session::LobbySessionIntent::ApplyMatchOverVoiceState();
    if (Net::Session::ProductLobbySession* session = Net::Session::ProductLobbySession::Instance()) {
        Platform::Async::DetachedTask::Start("[HudController] return to lobby",
                                             session->ReturnToLobbyAsync());
    }
    MatchOver().Raise(payload);
}

void HudController::OnProductLobbyForcedOutMidMatch(const std::string& message) {
    const std::string text = HudRules::ForcedOutText(message);
    Log::Warning("[HudController] ForcedOutOfLobby mid-match: " + text);
    if (Text* label = _endLabel.Get()) {
        label->text = text;
    }
}

// ---------------------------------------------------------------- tickets

void HudController::ResetMatchOrderCounters() {
    // Takes the source's present totals as the new baseline: if three orders are already
    // delivered, the next budget starts from three and not from zero. Without an order service the
    // baseline is zero. The tags go too, since order ids could come up again in the next match.
    const bool hasOrders = _source != nullptr && _source->HasOrderService();
    _prevSuccessCount = hasOrders ? _source->SuccessCount() : 0;
    _prevFailedCount = hasOrders ? _source->FailedCount() : 0;
    _matchCountersSeeded = true;
    ClearOrderRemoveTags();
}

bool HudController::OrderPresent(const std::vector<OrderState>& orders, int orderId) {
    return std::any_of(orders.begin(), orders.end(),
                       [orderId](const OrderState& order) { return order.orderId == orderId; });
}

// Compares the source's orders with the tickets on screen. Normal frames add and remove single
// tickets with motion; a changed snapshot version hands over to ReconcilePlaceholderSnapshot.
void HudController::ReconcileTickets() {
    if (_source == nullptr || !_source->HasOrderService()) {
        return;
    }
    const int successCount = _source->SuccessCount();
    const int failedCount = _source->FailedCount();
    // A total that went down means that the counting started again. With 5 stored and 1 now, the
    // reset stores 1, and the budget below becomes 0.
    if (!_matchCountersSeeded || successCount < _prevSuccessCount || failedCount < _prevFailedCount) {
        ResetMatchOrderCounters();
    }
    // The budgets say how many untagged tickets may leave as delivered or failed in this pass. A
    // success total going from 3 to 4 gives a success budget of 1.
    int successBudget = std::max(0, successCount - _prevSuccessCount);
    int failureBudget = std::max(0, failedCount - _prevFailedCount);
    // The baselines move on before the snapshot branch returns, so changes covered by a snapshot
    // are not counted again in the next frame.
    _prevSuccessCount = successCount;
    _prevFailedCount = failedCount;

    const std::vector<OrderState> orders = _source->AuthoritativeOrders();
    const int version = _source->SnapshotApplyVersion();
    const int seen = _seenSnapshotApplyVersion;
    _seenSnapshotApplyVersion = version;
    // A new snapshot may differ from the screen in many places at once, so it is applied directly
    // and not played as a row of deliveries and failures.
    if (version != seen) {
        ReconcilePlaceholderSnapshot(orders);
        return;
    }

    // Forgets leaving tickets whose view has been destroyed in the meantime.
    std::erase_if(_removingTickets, [](const auto& entry) { return entry.second.Get() == nullptr; });

    for (const OrderState& order : orders) {
        if (!_tickets.Contains(order.orderId)) {
            AddPlaceholderTicket(order, true);
        }
    }

    // The ids are collected first, so that _tickets is not changed while its keys are being
    // walked.
    _scratchRemove.clear();
    for (const int id : _tickets.Keys()) {
        if (!OrderPresent(orders, id)) {
            _scratchRemove.push_back(id);
        }
    }
    for (const int id : _scratchRemove) {
        OrderTicketView* ticket = _tickets.Find(id);
        if (ticket != nullptr && ticket->IsAlive() && !ticket->IsRemoving()) {
            const bool delivered = ClassifyTaggedRemove(id, successBudget, failureBudget);
            ticket->AnimateRemove(delivered);
            if (!delivered) {
                PlayFailFlash();
            }
            // From here on the ticket is out of _tickets and no longer refreshed or ticked by this
            // controller. It is kept in this list so that a snapshot, or a new order with the same
            // id, can still remove it early.
            _removingTickets.emplace_back(id, ticket);
        } else {
            // No exit motion will use up the tag of a ticket that is dead or already leaving, so
            // it is dropped here and cannot apply to a later order with this id.
            SuccessSet().erase(id);
            FailedSet().erase(id);
        }
        _tickets.Remove(id);
    }
}

// Makes the tickets match the given orders at once, without enter or exit motion. Leaving tickets
// are cut short, held tickets without an order are removed, living ones are refreshed in place,
// and missing ones are created.
void HudController::ReconcilePlaceholderSnapshot(const std::vector<OrderState>& orders) {
    std::set<int> ids;
    std::set<int> held;
    for (const OrderState& order : orders) {
        ids.insert(order.orderId);
    }
    // The held ids are copied because the removals below change _tickets; the set also gives the
    // ascending order.
    for (const int id : _tickets.Keys()) {
        held.insert(id);
    }
    for (const auto& [id, ticket] : _removingTickets) {
        if (OrderTicketView* view = ticket.Get()) {
            Platform::Engine::Object::Destroy(&view->GetGameObject());
        }
    }
    _removingTickets.clear();

    // Orphans: held tickets whose order is gone, ascending.
    for (const int id : held) {
        if (ids.count(id) == 0) {
            ForceRemovePlaceholderTicket(id);
        }
    }
    for (const OrderState& order : orders) {
        OrderTicketView* ticket = _tickets.Find(order.orderId);
        // A usable ticket keeps its object and only gets new data. A dead or leaving one is
        // cleared away and replaced, also without an enter motion.
        if (ticket != nullptr && ticket->IsAlive() && !ticket->IsRemoving()) {
            RefreshPlaceholderTicket(*ticket, order);
        } else {
            ForceRemovePlaceholderTicket(order.orderId);
            AddPlaceholderTicket(order, false);
        }
    }
    if (RectTransform* column = _ordersRoot.Get()) {
        for (OrderTicketView* view : column->GetGameObject().GetComponentsInChildren<OrderTicketView>(true)) {
            // A view survives only if it is the registered one for its order and that order still
            // exists, which removes strays left under the column.
            const bool kept = _tickets.Find(view->OrderId()) == view && ids.count(view->OrderId()) > 0;
            if (!kept) {
                Platform::Engine::Object::Destroy(&view->GetGameObject());
            }
        }
    }
    // There must be one ticket for each distinct order id. An id listed twice counts once, since
    // the second pass just refreshes the same ticket. Without an orders column no ticket can be
    // added, and the mismatch is logged.
    if (_tickets.Count() != static_cast<int>(ids.size())) {
        char line[160];
        std::snprintf(line, sizeof(line),
                      "[HUD] placeholder order reconcile invariant failed active=%d authoritative=%d",
                      _tickets.Count(), static_cast<int>(ids.size()));
        Log::Error(line);
    }
}

void HudController::ForceRemovePlaceholderTicket(int orderId) {
    if (OrderTicketView* ticket = _tickets.Find(orderId)) {
        if (ticket->IsAlive()) {
            // The immediate form takes the old node out of the column before a replacement with
            // the same id is added in the same frame.
            Platform::Engine::Object::DestroyImmediate(&ticket->GetGameObject());
        }
    }
    _tickets.Remove(orderId);
    SuccessSet().erase(orderId);
    FailedSet().erase(orderId);
}

// Creates and registers the ticket of one order. Without an orders column it does nothing, and the
// order stays without a ticket.
void HudController::AddPlaceholderTicket(const OrderState& order, bool animate) {
    RectTransform* column = _ordersRoot.Get();
    if (column == nullptr) {
        return;
    }
    // An order id can return while its old ticket is still playing the exit motion. The old one is
    // destroyed at once, so the column does not show two tickets for one order.
    for (auto it = _removingTickets.begin(); it != _removingTickets.end(); ++it) {
        if (it->first == order.orderId) {
            if (OrderTicketView* old = it->second.Get()) {
                Platform::Engine::Object::DestroyImmediate(&old->GetGameObject());
            }
            _removingTickets.erase(it);
            // The loop must end here, as the erase has made the iterator invalid.
            break;
        }
    }
    RectTransform& slot = HudUi::Rect("Ticket " + std::to_string(order.orderId), column);
    // New tickets go to the bottom of the column, so the order in which they are added is the
    // order on screen.
    slot.GetTransform().SetAsLastSibling();
    OrderTicketView* view = slot.GetGameObject().AddComponent<OrderTicketView>();
    _tickets.Set(order.orderId, view);
    RefreshPlaceholderTicket(*view, order);
    if (animate) {
        view->AnimateEnter();
    }
}

void HudController::RefreshPlaceholderTicket(OrderTicketView& ticket, const OrderState& order) {
    const Kitchen::RecipeEntry* recipe =
        recipeBook != nullptr ? recipeBook->FindByOutput(order.recipeOutput) : nullptr;
    // The clock reads zero without an order service. The elapsed time is worked out from the order
    // itself, so a ticket created late, as after a snapshot, does not start with full patience by
    // default.
    const float now = _source != nullptr && _source->HasOrderService() ? _source->RoundClockNow() : 0.0f;
    const float elapsed = order.ElapsedAt(now);
    char line[200];
    std::snprintf(line, sizeof(line), "[HUD] ticket %d spawnedAt=%.1f clockNow=%.1f elapsed=%.1f total=%.1f",
                  order.orderId, order.spawnedAtRoundTime, now, elapsed, order.totalWaitingTime);
    Log::Info(line);
    ticket.RefreshFromAuthoritativeState(order.orderId, TicketTitle(order), order.totalWaitingTime, elapsed,
                                         order.recipeOutput, recipe, recipeBook);
}

std::string HudController::TicketTitle(const OrderState& order) const {
    const Kitchen::RecipeEntry* recipe =
        recipeBook != nullptr ? recipeBook->FindByOutput(order.recipeOutput) : nullptr;
    return HudRules::TicketTitle(order.recipeOutput, recipe);
}

// First sets each ticket to the elapsed time given by the round clock, then lets it advance by dt.
// Without an order service the tickets run on dt alone.
void HudController::TickTickets(float dt) {
    if (_source != nullptr && _source->HasOrderService()) {
        // Returning here skips the tick as well, so the tickets stand still while patience is
        // frozen.
        if (_source->OrderPatienceFrozen()) {
            return;
        }
        const float now = _source->RoundClockNow();
        // A clock at zero or below is not used for the correction; the tickets still tick.
        if (now > 0.0f) {
            for (const OrderState& order : _source->AuthoritativeOrders()) {
                if (OrderTicketView* ticket = _tickets.Find(order.orderId);
                    ticket != nullptr && ticket->IsAlive()) {
                    ticket->ResyncElapsed(order.ElapsedAt(now));
                }
            }
        }
    }
    for (const int id : _tickets.Keys()) {
        if (OrderTicketView* ticket = _tickets.Find(id); ticket != nullptr && ticket->IsAlive()) {
            ticket->Tick(dt);
        }
    }
}

// ---------------------------------------------------------------- feedback

void HudController::SetFlashAlpha(float alpha) {
    if (Image* flash = _failFlash.Get()) {
        flash->color.a = alpha;
    }
}

// Fades the full-screen red up to 0.35 alpha in 0.08 s and back to zero in 0.3 s. A flash already
// running is killed, and the new one starts from the alpha on screen, so failures in quick
// succession do not make it jump.
void HudController::PlayFailFlash() {
    Image* flash = _failFlash.Get();
    if (flash == nullptr) {
        return;
    }
    ++_failFlashCount;
    if (_failFlashTween != nullptr) {
        _failFlashTween->Kill();
    }
    auto sequence = Platform::Tween::Sequence::Create();
    sequence->Append(Platform::Tween::Tweens::Float([flash] { return flash->color.a; },
                                                    [this](float a) { SetFlashAlpha(a); }, 0.35f, 0.08f));
    sequence->Append(Platform::Tween::Tweens::Float([flash] { return flash->color.a; },
                                                    [this](float a) { SetFlashAlpha(a); }, 0.0f, 0.3f));
    // The getters hold a raw pointer to the image, so the sequence is linked to it and must not
    // outlive it.
    sequence->SetLink(*flash);
    _failFlashTween = Platform::Tween::TweenDriver::Shared().Play(sequence);
}

void HudController::OnDeliveryRejectJuice() {
    if (_ordersRoot.Get() == nullptr) {
        return;
    }
    if (Image* flash = _ordersFailFlash.Get()) {
        flash->color = OrdersFlashColor;
        _ordersFailFlashRunning = true;
        // A second reject during a flash starts the fade again from the full colour.
        _ordersFailFlashTime = 0.0f;
    }
    for (const int id : _tickets.Keys()) {
        OrderTicketView* ticket = _tickets.Find(id);
        // Tickets that are leaving, or whose order already has an outcome tag, are passed over:
        // the pulse is meant for orders still waiting.
        if (ticket == nullptr || !ticket->IsAlive() || ticket->IsRemoving() || SuccessSet().count(id) > 0 ||
            FailedSet().count(id) > 0) {
            continue;
        }
        // The ticket's current content: a rebuilt ticket may still hold its old one until the frame ends.
        if (RectTransform* content = ticket->Content()) {
            StartRejectPulse(*content);
        }
    }
}

void HudController::StartRejectPulse(RectTransform& content) {
    // Each content has at most one pulse. A repeated reject replaces the running one and starts
    // from scale one, so two pulses do not write different scales to the same node.
    std::erase_if(_rejectPulses,
                  [&content](const RejectPulse& pulse) { return pulse.node.Get() == &content; });
    content.GetTransform().SetLocalScale(Vector3::One());
    _rejectPulses.push_back(RejectPulse{&content, 0.0f});
}

void HudController::StopAllRejectPulses() {
    const std::vector<RejectPulse> pulses = std::move(_rejectPulses);
    _rejectPulses.clear();
    for (const RejectPulse& pulse : pulses) {
        if (RectTransform* node = pulse.node.Get()) {
            node->GetTransform().SetLocalScale(Vector3::One());
        }
    }
}

// Advances the column flash and the ticket pulses by one frame. Both work from the total time
// since their start, so a long frame lands on the right value or the end.
void HudController::StepFeedback(float unscaledDt) {
    if (_ordersFailFlashRunning) {
        _ordersFailFlashTime += unscaledDt;
        Image* flash = _ordersFailFlash.Get();
        // At 0.03 s of 0.12 s, t is 0.25 and the alpha is 0.35 * 0.75 = 0.2625.
        const float t = Mathf::Clamp01(_ordersFailFlashTime / OrdersFlashSeconds);
        if (flash != nullptr) {
            flash->color = Color{OrdersFlashColor.r, OrdersFlashColor.g, OrdersFlashColor.b,
                                 OrdersFlashColor.a * (1.0f - t)};
        }
        // A destroyed image also ends the flash, so it is not stepped for ever.
        if (t >= 1.0f || flash == nullptr) {
            _ordersFailFlashRunning = false;
        }
    }
    for (RejectPulse& pulse : _rejectPulses) {
        pulse.time += unscaledDt;
        if (RectTransform* node = pulse.node.Get()) {
            const float up = Mathf::Clamp01(pulse.time / RejectPulseHalfSeconds);
            const float down = Mathf::Clamp01((pulse.time - RejectPulseHalfSeconds) / RejectPulseHalfSeconds);
            // The scale rises from 1 to 1.08 and falls back in a straight line: at 0.03 s up is
            // 0.5 and s is 1.04, at 0.06 s it is 1.08, and at 0.09 s down is 0.5 and s is 1.04
            // again.
            const float s = pulse.time <= RejectPulseHalfSeconds ? 1.0f + 0.08f * up : 1.08f - 0.08f * down;
            node->GetTransform().SetLocalScale(Vector3(s, s, s));
            if (down >= 1.0f) {
                // Writes exactly one at the end, so no rounding error from the subtraction stays
                // on the ticket.
                node->GetTransform().SetLocalScale(Vector3::One());
            }
        }
    }
    // Finished pulses are erased after the loop, since erasing inside it would upset the walk over
    // the vector.
    std::erase_if(_rejectPulses, [](const RejectPulse& pulse) {
        return pulse.node.Get() == nullptr || pulse.time >= 2.0f * RejectPulseHalfSeconds;
    });
}

// ---------------------------------------------------------------- flying scores

void HudController::OnDeliveryScoreJuice(int scoreDelta, Vector3 worldPosition, bool perfect) {
    SpawnFlyingScore(scoreDelta, worldPosition, perfect);
}

// Counts only nodes that still exist; entries of destroyed ones may stay in the list until the
// next spawn removes them.
int HudController::FlyingScoreCount() const {
    return static_cast<int>(std::count_if(_flyingScores.begin(), _flyingScores.end(),
                                          [](const auto& node) { return node.Get() != nullptr; }));
}

// Starts a score text at the place of the delivery, on the same canvas as the score label. A delta
// of zero, a missing label or a label without a canvas gives no text.
void HudController::SpawnFlyingScore(int scoreDelta, Vector3 worldPosition, bool perfect) {
    Text* scoreLabel = _scoreLabel.Get();
    if (scoreDelta == 0 || scoreLabel == nullptr) {
        return;
    }
    Canvas* canvas = scoreLabel->GetComponentInParent<Canvas>(true);
    if (canvas == nullptr) {
        return;
    }
    RectTransform& canvasRect = RectTransform::Of(canvas->GetGameObject());
    const Vector2 screen = Platform::UI::Canvas::RectTransformUtility::WorldToScreenPoint(worldPosition);
    // The world point is turned into a screen point and then into the canvas's own coordinates. If
    // that fails, the text starts at the default position instead of being dropped.
    const Vector2 local =
        Platform::UI::Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen)
            .value_or(Vector2());

    RectTransform& node = HudUi::Rect(perfect ? "FlyingScorePerfect" : "FlyingScore", &canvasRect);
    std::erase_if(_flyingScores, [](const auto& entry) { return entry.Get() == nullptr; });
    // The node is remembered so that OnDestroy can remove texts still in flight.
    _flyingScores.emplace_back(&node.GetGameObject());
    node.SetSizeDelta(perfect ? Vector2(220.0f, 56.0f) : Vector2(160.0f, 48.0f));
    node.SetAnchoredPosition(local);

    Text* text = node.GetGameObject().AddComponent<Text>();
    text->fontAsset = HudUi::GetFont();
    text->fontSize = perfect ? 44.0f : 36.0f;
    text->fontStyle = static_cast<int>(perfect ? Platform::UI::Canvas::FontStyle::Bold
                                               : Platform::UI::Canvas::FontStyle::Normal);
    text->alignment = TextAlignment::Center;
    text->color = Feel::FeelMotionMath::FlyingScoreColor(perfect);
    text->text = Feel::FeelMotionMath::FormatFlyingScoreText(scoreDelta, perfect);
    text->raycastTarget = false;

    HudScoreFlight* flight = node.GetGameObject().AddComponent<HudScoreFlight>();
    // The flight begins last, when the node already has its size, start position and text.
    flight->Begin(RectTransform::Of(scoreLabel->GetGameObject()), perfect);
}

}  // namespace Hobnook::Gameplay::HUD
