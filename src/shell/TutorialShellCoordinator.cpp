/*
 * Runs a tutorial session from the task-started event to a recorded pass, an abandonment or a
 * reset. A start sets the tutorial mode, takes the delivery count as a baseline, and sets off a
 * repeating delivery check and a delayed intro popup. The check and the task-completed event both
 * lead into one latched sequence that shows the completion panel; the pass is recorded only by
 * CompleteTutorial. The completed, abandoned and handled flags gate these steps until the shell
 * state is reset. Tutorial mode and the popup builder are process-wide, so coordinators share
 * them.
 */
#include "shell/TutorialShellCoordinator.h"

#include <exception>
#include <utility>

#include "gameplay/kitchen/OrderService.h"
#include "gameplay/tutorial/TutorialCompletionPanelGate.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "save/TutorialCompletion.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {

using Platform::Engine::Log;

namespace {

// One flag for the whole process, created on first use. ResetTutorialShellState leaves it alone;
// completing, abandoning and a client reset clear it themselves.
bool& TutorialModeFlag() {
    static bool on = false;
    return on;
}

TutorialShellCoordinator::PopupBuilder& PopupBuilderSlot() {
    static TutorialShellCoordinator::PopupBuilder builder;
    return builder;
}

// Builds the popup through the installed builder under the UI manager's node.
// The popup's component is both a popup panel and an ITutorialPopup.
TutorialShellServices::PopupRef BuildPopupOnUiManager(bool showIntro) {
    HN::UI::UIManager* ui = HN::UI::UIManager::Existing();
    const TutorialShellCoordinator::PopupBuilder& builder = PopupBuilderSlot();
    if (ui == nullptr || !builder) {
        return nullptr;
    }
    Platform::Engine::GameObject* built = builder(&ui->GetTransform(), showIntro);
    if (built == nullptr) {
        return nullptr;
    }
    // The two types are separate bases of one component, so the panel is reached by a cross-cast
    // at run time. Casting a null popup gives null, which the check below covers.
    ITutorialPopup* popup = built->GetComponent<ITutorialPopup>();
    auto* panel = dynamic_cast<HN::UI::BasePopupPanel*>(popup);
    if (popup == nullptr || panel == nullptr) {
        return nullptr;
    }
    // Overrides whatever the builder chose, because the popup opened for the intro is reused later
    // for the completion panel and has to survive being hidden in between.
    panel->DestroyWhenHidden = false;
    ui->PushPopup(panel, 1);
    // The returned function looks the panel up through the handle on each call instead of keeping
    // a raw pointer. Once the panel is destroyed it yields null, which makes EnsureTutorialPopup
    // build another.
    Platform::Engine::Handle<HN::UI::BasePopupPanel> handle(panel);
    return [handle]() -> ITutorialPopup* { return dynamic_cast<ITutorialPopup*>(handle.Get()); };
}

// The reply of a pass or reset: a warning on an error, never a retry; the local flags stand.
Platform::Async::Task<void> PersistServerAsync(std::function<Platform::Async::Task<TutorialServerReply>()> send,
                                               std::string action) {
    try {
        // The call to send sits inside the try, so an exception thrown before any task exists is
        // logged like one from the awaited reply. Both parameters are taken by value and so live
        // in the coroutine frame across the wait.
        const TutorialServerReply reply = co_await send();
        if (!reply.ok) {
            Log::Warning("[AppConfig] " + action + " failed: " + reply.errorMessage);
        }
    } catch (const std::exception& error) {
        Log::Warning("[AppConfig] " + action + " exception: " + error.what());
    } catch (...) {
        Log::Warning("[AppConfig] " + action + " exception: unknown");
    }
}

}  // namespace

TutorialShellServices TutorialShellServices::Production() {
    TutorialShellServices services;
    services.successCount = []() -> std::optional<int> {
        if (const Gameplay::Kitchen::OrderService* orders = Gameplay::Kitchen::OrderService::Instance()) {
            return orders->SuccessCount();
        }
        return std::nullopt;
    };
    services.hasUiManager = [] { return HN::UI::UIManager::HasInstance(); };
    services.buildPopup = [](bool showIntro) { return BuildPopupOnUiManager(showIntro); };
    services.markPassedLocally = [] { Save::TutorialCompletion::MarkPassedLocally(); };
    services.resetLocally = [] { Save::TutorialCompletion::ResetLocally(); };
    return services;
}

bool TutorialShellCoordinator::IsTutorialMode() {
    return TutorialModeFlag();
}

void TutorialShellCoordinator::SetTutorialMode(bool on) {
    TutorialModeFlag() = on;
}

void TutorialShellCoordinator::SetTutorialPopupBuilder(PopupBuilder builder) {
    PopupBuilderSlot() = std::move(builder);
}

TutorialShellCoordinator::TutorialShellCoordinator(ITutorialShellTimers& host, std::function<void()> goToMainMenu,
                                                   TutorialShellServices services)
    : _host(host), _goToMainMenu(std::move(goToMainMenu)), _services(std::move(services)) {
    if (_services.subscribeTaskEvents) {
        std::weak_ptr<bool> alive = _alive;
        _unsubscribe = _services.subscribeTaskEvents(
            [this, alive] {
                if (!alive.expired()) {
                    OnTutorialTaskStarted();
                }
            },
            [this, alive] {
                if (!alive.expired()) {
                    OnTutorialTaskCompleted();
                }
            });
    }
}

TutorialShellCoordinator::~TutorialShellCoordinator() {
    // _alive goes last: it is the only owning reference, and dropping it turns timer and event
    // callbacks still held elsewhere into no-ops, although they carry a raw this.
    Dispose();
    _alive.reset();
}

void TutorialShellCoordinator::Dispose() {
    if (_unsubscribe) {
        // Moved out and cleared before the call, so a second Dispose, such as the destructor's
        // after an explicit one, finds nothing to unsubscribe.
        std::function<void()> unsubscribe = std::move(_unsubscribe);
        _unsubscribe = nullptr;
        unsubscribe();
    }
    ResetTutorialShellState();
}

void TutorialShellCoordinator::ResetTutorialShellState() {
    _deliveryBaseline = 0;
    // Raised, not zeroed: a panel action scheduled as generation 4 finds 5 here and gives up,
    // whereas a restart from 0 could bring its number round again.
    ++_completionGeneration;
    _shellCompleted = false;
    _shellAbandoned = false;
    _completionHandled = false;
    _popup = nullptr;
    StopAllTimers();
}

bool TutorialShellCoordinator::ConsumeMatchOverSuppression() {
    const bool suppress = _suppressMatchOverOnce;
    _suppressMatchOverOnce = false;
    return suppress;
}

void TutorialShellCoordinator::NotifyMatchSessionStarted() {
    _suppressMatchOverOnce = false;
}

int TutorialShellCoordinator::SuccessCountNow() const {
    if (!_services.successCount) {
        return 0;
    }
    return _services.successCount().value_or(0);
}

void TutorialShellCoordinator::OnTutorialTaskStarted() {
    if (_shellCompleted || _shellAbandoned) {
        return;
    }
    // Mode and baseline are set before the watch starts, because the watch checks at once and its
    // gate reads both. With 2 deliveries already made the baseline is 2, and the third one
    // triggers the panel.
    SetTutorialMode(true);
    _deliveryBaseline = SuccessCountNow();
    StartDeliveryWatch();
    StopTimer(_introTimer);
    std::weak_ptr<bool> alive = _alive;
    _introTimer = _host.After(TutorialIntroDelaySeconds, [this, alive] {
        if (!alive.expired()) {
            OnIntroDue();
        }
    });
}

void TutorialShellCoordinator::OnIntroDue() {
    _introTimer = 0;
    // Completing and abandoning leave the intro timer running, so the flags are tested here. A
    // delivery made at 0.3 s is seen at 0.5 s and puts the panel at 1.5 s, the same moment as the
    // intro, which then stays away.
    if (!_host.IsAlive() || _shellCompleted || _shellAbandoned || _completionHandled) {
        return;
    }
    (void)EnsureTutorialPopup(true);
}

void TutorialShellCoordinator::StartDeliveryWatch() {
    StopTimer(_deliveryWatchTimer);
    CheckDeliveries();
}

void TutorialShellCoordinator::CheckDeliveries() {
    // This timer has fired, so its id is dropped first. A check that finds nothing schedules the
    // next one, which keeps a single chain going until a flag ends it.
    _deliveryWatchTimer = 0;
    if (_completionHandled || _shellAbandoned || _shellCompleted) {
        return;
    }
    if (TryBeginCompletionSequence("delivery_success")) {
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _deliveryWatchTimer = _host.After(TutorialDeliveryWatchIntervalSeconds, [this, alive] {
        if (!alive.expired() && _host.IsAlive()) {
            CheckDeliveries();
        }
    });
}

void TutorialShellCoordinator::OnTutorialTaskCompleted() {
    // The gate here sees only the two shell flags. Whether a delivery was made is judged in
    // TryBeginCompletionSequence, so an early task completion leaves the watch running.
    if (!Gameplay::Tutorial::TutorialCompletionPanelGate::ShouldAcceptTutorialTaskCompleted(
            _shellCompleted, _shellAbandoned)) {
        return;
    }
    (void)TryBeginCompletionSequence("task_completed");
}

bool TutorialShellCoordinator::TryBeginCompletionSequence(const std::string& source) {
    const int successCount = SuccessCountNow();
    if (!Gameplay::Tutorial::TutorialCompletionPanelGate::ShouldShowCompletionPanel(
            IsTutorialMode(), successCount, _deliveryBaseline, _completionHandled, _shellCompleted,
            _shellAbandoned)) {
        return false;
    }
    // Latched before the delay begins, so further deliveries or task events during that second
    // cannot schedule a second panel.
    _completionHandled = true;
    StopTimer(_deliveryWatchTimer);
    const int generation = ++_completionGeneration;
    StopTimer(_completionTimer);
    std::weak_ptr<bool> alive = _alive;
    _completionTimer = _host.After(TutorialCompletionPanelDelaySeconds, [this, alive, generation, source] {
        if (!alive.expired()) {
            OnCompletionDue(generation, source);
        }
    });
    Log::Info("[AppConfig] Tutorial completion sequence started (source=" + source + ")");
    return true;
}

void TutorialShellCoordinator::OnCompletionDue(int generation, const std::string& source) {
    _completionTimer = 0;
    // The generation was copied when the timer was set; a reset, completion or abandonment since
    // then has raised the counter, so an action that still runs is stale.
    if (generation != _completionGeneration || _shellAbandoned || _shellCompleted || !_host.IsAlive()) {
        return;
    }
    ITutorialPopup* popup = EnsureTutorialPopup(false);
    if (popup == nullptr) {
        // Handled stays set: nothing tries again, and the tutorial is not passed on its own.
        Log::Error(
            "[AppConfig] Tutorial completion panel unavailable (no UIManager/popup) \u2014 not auto-passing "
            "(fail-closed, latched). source=" +
            source);
        return;
    }
    popup->ShowCompletionPanel();
}

ITutorialPopup* TutorialShellCoordinator::EnsureTutorialPopup(bool showIntro) {
    if (_popup) {
        if (ITutorialPopup* existing = _popup()) {
            if (showIntro) {
                existing->StartTutorial();
            }
            return existing;
        }
        _popup = nullptr;  // the popup went meanwhile; build a new one
    }
    if (!_services.hasUiManager || !_services.hasUiManager()) {
        Log::Error("[AppConfig] EnsureTutorialPopup: UIManager.Instance is null");
        return nullptr;
    }
    TutorialShellServices::PopupRef built = _services.buildPopup ? _services.buildPopup(showIntro) : nullptr;
    // Resolved once before it is kept, so a failed build leaves _popup empty and a later call may
    // try again.
    ITutorialPopup* popup = built ? built() : nullptr;
    if (popup == nullptr) {
        Log::Error("[AppConfig] EnsureTutorialPopup: TutorialPopup component missing after Build");
        return nullptr;
    }
    _popup = std::move(built);
    return popup;
}

void TutorialShellCoordinator::CompleteTutorial(const std::string& completedVia) {
    // Recording happens once, while routing below happens on each call. After an abandonment a
    // finish records nothing and only routes. The completed flag is set first, so a service that
    // calls back in does not record twice.
    if (!_shellAbandoned && !_shellCompleted) {
        _shellCompleted = true;
        _shellAbandoned = false;
        _completionHandled = true;
        ++_completionGeneration;
        StopTimer(_completionTimer);
        StopTimer(_deliveryWatchTimer);
        // The tutorial level still raises its match-over event; that one is ignored.
        _suppressMatchOverOnce = true;
        if (_services.markPassedLocally) {
            _services.markPassedLocally();
        }
        if (_services.setSignedInUserPassed) {
            _services.setSignedInUserPassed(true);
        }
        SetTutorialMode(false);
        Telemetry::AnalyticsEvents::TrackTutorialComplete("main_tutorial", -1);
        Telemetry::AnalyticsEvents::TrackTutorialCompletedVia(completedVia.empty() ? std::string("level_complete")
                                                                                   : completedVia);
        StartServerPersist(true);
    }
    if (_goToMainMenu) {
        _goToMainMenu();
    }
}

void TutorialShellCoordinator::ResetTutorialClient() {
    if (_services.resetLocally) {
        _services.resetLocally();
    }
    if (_services.setSignedInUserPassed) {
        _services.setSignedInUserPassed(false);
    }
    ResetTutorialShellState();
    _suppressMatchOverOnce = false;
    SetTutorialMode(false);
    Log::Info("[AppConfig] Tutorial reset locally \u2014 next boot re-forces steps (force_replay=true).");
    StartServerPersist(false);
}

void TutorialShellCoordinator::MarkTutorialShellAbandoned() {
    // Stays set until ResetTutorialShellState, and new task starts are refused meanwhile. The run
    // ends here without routing, which AbandonTutorialWithoutPass adds.
    _shellAbandoned = true;
    ++_completionGeneration;
    StopTimer(_completionTimer);
    StopTimer(_deliveryWatchTimer);
    SetTutorialMode(false);
}

void TutorialShellCoordinator::AbandonTutorialWithoutPass() {
    MarkTutorialShellAbandoned();
    Log::Info("[AppConfig] Tutorial abandoned (match over without task complete) \u2014 pass flag unchanged.");
    if (_goToMainMenu) {
        _goToMainMenu();
    }
}

void TutorialShellCoordinator::StartServerPersist(bool pass) {
    const auto& send = pass ? _services.sendPassTutorial : _services.sendResetPassTutorial;
    if (!send) {
        return;
    }
    std::string action = pass ? "SetPassTutorial" : "ResetPassTutorial";
    // The lambda copies the action and its name, so the detached task does not read this
    // coordinator, which may be gone before the reply.
    Platform::Async::DetachedTask::Start("[AppConfig] " + action,
                                         [send, action] { return PersistServerAsync(send, action); });
}

void TutorialShellCoordinator::StopTimer(ITutorialShellTimers::TimerId& id) {
    if (id != 0) {
        _host.Cancel(id);
        id = 0;
    }
}

void TutorialShellCoordinator::StopAllTimers() {
    StopTimer(_introTimer);
    StopTimer(_deliveryWatchTimer);
    StopTimer(_completionTimer);
}

}  // namespace Hobnook::Core
