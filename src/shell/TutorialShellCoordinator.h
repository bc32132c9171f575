#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Core {

// Runs the shell's waits on real time; the app root hosts them in production.
class ITutorialShellTimers {
public:
    using TimerId = std::uint64_t;
    virtual ~ITutorialShellTimers() = default;
    // Runs the action once after that many seconds of real time; ids are never 0.
    virtual TimerId After(double seconds, std::function<void()> action) = 0;
    virtual void Cancel(TimerId id) = 0;
    // The host still exists (a gone host runs nothing more).
    virtual bool IsAlive() const = 0;
};

// The tutorial card popup as the shell drives it. The popup's owner makes its
// component implement this beside its popup base.
class ITutorialPopup {
public:
    virtual ~ITutorialPopup() = default;
    // Restarts the card sequence.
    virtual void StartTutorial() = 0;
    virtual void ShowCompletionPanel() = 0;
};

// What a pass or reset reply from the backend says.
struct TutorialServerReply {
    bool ok = false;
    std::string errorMessage;
};

// Everything the shell reaches outside itself; each may stay unset (an unset
// source reads as absent, an unset action does nothing).
struct TutorialShellServices {
    // Subscribes the two tutorial task events; returns what unsubscribes them.
    std::function<std::function<void()>(std::function<void()> started, std::function<void()> completed)>
        subscribeTaskEvents;
    // The order service's success count; none without an order service.
    std::function<std::optional<int>()> successCount;
    // A UI manager exists.
    std::function<bool()> hasUiManager;
    // Builds the popup under the UI manager, marks it to survive hiding and
    // pushes it one layer up. Gives back how to reach it later (null once it
    // is gone), or nothing when the built object carries no popup.
    using PopupRef = std::function<ITutorialPopup*()>;
    std::function<PopupRef(bool showIntro)> buildPopup;
    // The local save's pass flags (pass true and forced replay false; or the reverse).
    std::function<void()> markPassedLocally;
    std::function<void()> resetLocally;
    // Sets the signed-in user's pass flag when someone is signed in.
    std::function<void(bool passed)> setSignedInUserPassed;
    // The backend's pass and reset actions; unset: no backend client, nothing is sent.
    std::function<Platform::Async::Task<TutorialServerReply>()> sendPassTutorial;
    std::function<Platform::Async::Task<TutorialServerReply>()> sendResetPassTutorial;

    // The game's own: order service, UI manager and the popup builder set with
    // SetTutorialPopupBuilder, and the save's tutorial flags. The task
    // events, the signed-in user and the backend are left for the root.
    static TutorialShellServices Production();
};

// The app-level shell around the tutorial level: on the task's start it opens
// the tutorial card 1.5 s later and watches the delivery count every 0.25 s;
// 1 s after the first delivery beyond the start's count it opens the
// completion panel; when the player finishes it records the pass locally and
// on the backend and returns to the main menu. It also handles a run left
// without a pass and a reset of the pass flag. It fails closed: without a
// popup to show, the tutorial is never passed automatically. Main thread only.
class TutorialShellCoordinator {
public:
    static constexpr double TutorialIntroDelaySeconds = 1.5;
    static constexpr double TutorialCompletionPanelDelaySeconds = 1.0;
    static constexpr double TutorialDeliveryWatchIntervalSeconds = 0.25;

    // A tutorial run is under way (read by the match-over handling and the in-game exit rules).
    static bool IsTutorialMode();
    static void SetTutorialMode(bool on);

    // What builds the tutorial popup under a parent; the popup's owner installs it.
    using PopupBuilder = std::function<Platform::Engine::GameObject*(Platform::Engine::Transform* parent, bool showIntro)>;
    static void SetTutorialPopupBuilder(PopupBuilder builder);

    TutorialShellCoordinator(ITutorialShellTimers& host, std::function<void()> goToMainMenu,
                             TutorialShellServices services);
    ~TutorialShellCoordinator();
    TutorialShellCoordinator(const TutorialShellCoordinator&) = delete;
    TutorialShellCoordinator& operator=(const TutorialShellCoordinator&) = delete;

    // Unsubscribes the task events and resets the shell state.
    void Dispose();

    void ResetTutorialShellState();
    // Whether the next match-over event is to be ignored; clears the flag.
    bool ConsumeMatchOverSuppression();
    void NotifyMatchSessionStarted();
    // Finishes the tutorial ("level_complete", "admin_skip"); always routes to the main menu.
    void CompleteTutorial(const std::string& completedVia);
    // Makes the tutorial due again at the next boot.
    void ResetTutorialClient();
    void MarkTutorialShellAbandoned();
    void AbandonTutorialWithoutPass();
    ITutorialPopup* EnsureTutorialPopup(bool showIntro);

    // The task events (what the subscription calls).
    void OnTutorialTaskStarted();
    void OnTutorialTaskCompleted();

    bool IsShellCompleted() const { return _shellCompleted; }
    bool IsShellAbandoned() const { return _shellAbandoned; }
    bool IsCompletionHandled() const { return _completionHandled; }
    int DeliveryBaseline() const { return _deliveryBaseline; }

private:
    int SuccessCountNow() const;
    void StartDeliveryWatch();
    void CheckDeliveries();
    bool TryBeginCompletionSequence(const std::string& source);
    void OnCompletionDue(int generation, const std::string& source);
    void OnIntroDue();
    void StopTimer(ITutorialShellTimers::TimerId& id);
    void StopAllTimers();
    void StartServerPersist(bool pass);

    ITutorialShellTimers& _host;
    std::function<void()> _goToMainMenu;
    TutorialShellServices _services;
    std::function<void()> _unsubscribe;
    // Timer actions hold this, so one firing after the shell went does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    bool _suppressMatchOverOnce = false;
    bool _shellCompleted = false;
    bool _shellAbandoned = false;
    bool _completionHandled = false;
    int _deliveryBaseline = 0;
    int _completionGeneration = 0;
    TutorialShellServices::PopupRef _popup;
    ITutorialShellTimers::TimerId _introTimer = 0;
    ITutorialShellTimers::TimerId _deliveryWatchTimer = 0;
    ITutorialShellTimers::TimerId _completionTimer = 0;
};

}  // namespace Hobnook::Core
