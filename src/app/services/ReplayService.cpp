/*
 * Connects match recording and playback to the kitchen, the match report, the players, the match
 * exit and the HUD through hook slots those areas expose. Two hook objects are owned here and lent
 * out as plain pointers; the remaining bindings are functions that lead to static replay code.
 * Start binds each group under a port name unless the context asks to leave it out, and
 * DeclarePorts checks the same names. Stop ends the recording, unbinds the slots and only then
 * frees the two objects.
 */
#include "app/services/ReplayService.h"

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "app/services/StartupHooks.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/MatchReportHooks.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayMatchReportHooks.h"
#include "gameplay/replay/ReplayPeerIds.h"
#include "gameplay/replay/ReplayPlaybackRunner.h"
#include "gameplay/replay/ReplayRecorderHooks.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/replay/ReplayStore.h"
#include "platform/engine/Runtime.h"
#include "shell/MatchShellHooks.h"

namespace Hobnook::App {

using Platform::Engine::StartupPhase;
namespace Replay = Gameplay::Replay;

// Constructor and destructor are defined here because the header only forward-declares the two
// hook classes, and unique_ptr needs the complete type to delete them.
ReplayService::ReplayService() = default;
ReplayService::~ReplayService() = default;

std::string ReplayService::Start(GameContext& context) {
    // The registered functions capture nothing, so they stay valid after this service is gone;
    // Stop does not take them back.
    const StartupPhase reset = StartupPhase::SubsystemRegistration;
    StartupHooks::RegisterOnce(reset, "ReplayStore.ResetStatics", [] { Replay::ReplayStore::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "ReplayManager.ResetStatics", [] { Replay::ReplayManager::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "ReplayPeerIds.ResetStatics", [] { Replay::ReplayPeerIds::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "ReplaySession.ResetStatics", [] { Replay::ReplaySession::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "ReplayPlaybackRunner.ResetStatics",
                               [] { Replay::ReplayPlaybackRunner::ResetStatics(); });

    // The recording's timestamps run on the game's clock, the one playback replays them on.
    Replay::ReplayManager::SetClock(&context.runtime.Clock());
    // Both objects are created even if their ports stay unbound. DeclarePorts and Stop compare
    // addresses with them, so an unbound port simply shows up as a different object.
    _kitchenHooks = std::make_unique<Replay::ReplayRecorderHooks>();
    _reportHooks = std::make_unique<Replay::ReplayMatchReportHooks>();
    if (!context.LeaveUnbound("KitchenReplayHooks recorder")) {
        Gameplay::Kitchen::KitchenReplayHooks::Install(_kitchenHooks.get());
    }
    // The analytics events keep going to telemetry: only the recorder members differ from the default.
    if (!context.LeaveUnbound("MatchReportHooks recorder")) {
        Gameplay::Kitchen::MatchReportHooks::Install(_reportHooks.get());
    }
    if (!context.LeaveUnbound("PlayerController action recorder (replay)")) {
        // This binds a function rather than an object, so there is no address to compare later as
        // with the kitchen and report hooks. The flag remembers the binding for DeclarePorts and
        // Stop.
        Gameplay::Player::PlayerController::SetActionRecorder(&Replay::ReplayRecorderHooks::OnPlayerAction);
        _actionRecorderBound = true;
    }
    if (!context.LeaveUnbound("MatchShellHooks recording")) {
        // The two recording slots share one port: they are bound together, left out together, and
        // the check needs both.
        Core::MatchShellHooks::IsRecordingActive = [] { return Replay::ReplayManager::IsRecordingActive(); };
        Core::MatchShellHooks::FinalizeRecordingOnSceneExit = [] { Replay::ReplayManager::FinalizeOnSceneExit(); };
    }
    if (!context.LeaveUnbound("MatchShellHooks playback")) {
        // Five slots stand behind this one port. Adding a playback slot means touching three
        // places: here, the check in DeclarePorts and the clearing in Stop.
        Core::MatchShellHooks::IsReplayPlayback = [] { return Replay::ReplaySession::IsPlayback(); };
        Core::MatchShellHooks::TryMarkPlaybackEndedAnalytics = [] {
            return Replay::ReplaySession::TryMarkPlaybackEndedAnalytics();
        };
        Core::MatchShellHooks::PlaybackElapsedMs = [] { return Replay::ReplaySession::PlaybackElapsedMs(); };
        Core::MatchShellHooks::PlaybackTotalMs = [] { return Replay::ReplaySession::PlaybackDurationMs(); };
        Core::MatchShellHooks::ClearActivePlaybackState = [] { Replay::ReplayManager::ClearActivePlaybackState(); };
    }
    if (!context.LeaveUnbound("HudController playback query")) {
        // Remembered by a flag for the same reason as the action recorder: the query is a function
        // with no owner to compare.
        Gameplay::HUD::HudController::SetPlaybackQuery(&Replay::ReplaySession::IsPlayback);
        _playbackQueryBound = true;
    }
    return {};
}

void ReplayService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    // Current() returns a reference, so there is no null to test for. The check asks whether the
    // current hooks are this service's own object, and another installed object fails it.
    ports.Require("KitchenReplayHooks recorder",
                  [this] { return &Gameplay::Kitchen::KitchenReplayHooks::Current() == _kitchenHooks.get(); });
    ports.Require("MatchReportHooks recorder",
                  [this] { return &Gameplay::Kitchen::MatchReportHooks::Current() == _reportHooks.get(); });
    ports.Require("MatchShellHooks playback", [] {
        return Core::MatchShellHooks::IsReplayPlayback != nullptr &&
               Core::MatchShellHooks::TryMarkPlaybackEndedAnalytics != nullptr &&
               Core::MatchShellHooks::PlaybackElapsedMs != nullptr && Core::MatchShellHooks::PlaybackTotalMs != nullptr &&
               Core::MatchShellHooks::ClearActivePlaybackState != nullptr;
    });
    ports.Require("HudController playback query", [this] { return _playbackQueryBound; });
    ports.Require("PlayerController action recorder (replay)", [this] { return _actionRecorderBound; });
    ports.Require("MatchShellHooks recording", [] {
        return Core::MatchShellHooks::IsRecordingActive != nullptr &&
               Core::MatchShellHooks::FinalizeRecordingOnSceneExit != nullptr;
    });
}

void ReplayService::Stop(GameContext&) {
    // A recording still running when the game stops is dropped, not written half-way.
    Replay::ReplayManager::DiscardActiveRecording("shutdown");
    // The manager was given a plain pointer to the runtime's clock, so it is cleared before the
    // runtime can go. The discard above comes first, while the clock is still set.
    Replay::ReplayManager::SetClock(nullptr);
    // Only this service's own hooks are taken out; if another object has been installed in the
    // meantime, it stays. The same holds for the report hooks below.
    if (&Gameplay::Kitchen::KitchenReplayHooks::Current() == _kitchenHooks.get()) {
        Gameplay::Kitchen::KitchenReplayHooks::Install(nullptr);
    }
    if (&Gameplay::Kitchen::MatchReportHooks::Current() == _reportHooks.get()) {
        Gameplay::Kitchen::MatchReportHooks::Install(nullptr);
    }
    // Unlike the shell slots below, the recorder is cleared only if Start bound it, so a recorder
    // set by someone else under an unbound port is left in place.
    if (_actionRecorderBound) {
        Gameplay::Player::PlayerController::SetActionRecorder({});
        _actionRecorderBound = false;
    }
    // The shell slots are cleared without asking whether Start bound them; clearing an empty slot
    // changes nothing.
    Core::MatchShellHooks::IsRecordingActive = nullptr;
    Core::MatchShellHooks::FinalizeRecordingOnSceneExit = nullptr;
    Core::MatchShellHooks::IsReplayPlayback = nullptr;
    Core::MatchShellHooks::TryMarkPlaybackEndedAnalytics = nullptr;
    Core::MatchShellHooks::PlaybackElapsedMs = nullptr;
    Core::MatchShellHooks::PlaybackTotalMs = nullptr;
    Core::MatchShellHooks::ClearActivePlaybackState = nullptr;
    if (_playbackQueryBound) {
        Gameplay::HUD::HudController::SetPlaybackQuery(nullptr);
        _playbackQueryBound = false;
    }
    // Freed last, after the kitchen and the match report have stopped pointing at these objects.
    _kitchenHooks.reset();
    _reportHooks.reset();
}

}  // namespace Hobnook::App
