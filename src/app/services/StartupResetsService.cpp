/*
 * Clears static state that an earlier run in the same process may have left behind. It works in
 * two ways: most resets are registered by name for the SubsystemRegistration phase and run when
 * that phase does, while a smaller group is called directly inside Start, before other code binds
 * hooks to those classes. The grouped lists serve both Start, which registers them, and
 * DeclarePorts, which checks them. Two AfterFirstScene hooks, for emote bubbles and particle
 * warm-up, are registered here as well.
 */
#include "app/services/StartupResetsService.h"

#include "ads/consent/AdsConsentGate.h"
#include "ads/flow/ResultFlowService.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/rules/ServerAdsFlags.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LevelProgressionService.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/ServerConfigCache.h"
#include "backend/SocialData.h"
#include "core/Utils.h"
#include "gameplay/maps/CreateMapEntryPolicy.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/emotes/EmoteBubbleService.h"
#include "gameplay/presentation/feel/FeelParticlePool.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/visuals/StoveVfxController.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceTeamMute.h"
#include "profile/ProfileToast.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "ui/toolkit/HNNineSlice.h"

namespace Hobnook::App {

using Platform::Engine::StartupPhase;

// The list is built on the first call and returned by reference afterwards, so it lives until the
// process ends. Start and DeclarePorts read the same list: an entry added here is both registered
// and checked with no other change. Put a reset here only if nothing bound before the phase runs
// would be lost by it.
const std::vector<StartupHooks::NamedHook>& StartupResetsService::VoiceAndAdsResets() {
    static const std::vector<StartupHooks::NamedHook> resets = {
        {"VoiceTeamMute.ResetStatics", [] { Net::Voice::VoiceTeamMute::ResetStatics(); }},
        {"VoiceChatFeature.ResetStatics", [] { Net::Voice::VoiceChatFeature::ResetStatics(); }},
        {"MicrophonePermission.ResetStatics", [] { Net::Voice::MicrophonePermission::ResetStatics(); }},
        {"ServerAdsFlags.Reset", [] { Config::ServerAdsFlags::Reset(); }},
        {"WatchAdFlow.ResetStatics", [] { Ads::WatchAdFlow::ResetStatics(); }},
        {"ResultFlowService.ResetStatics", [] { Ads::ResultFlowService::ResetStatics(); }},
        {"CreateMapEntryPolicy.ResetStatics", [] { Config::CreateMapEntryPolicy::ResetStatics(); }},
        {"ProductLobbyLevelSeed.ResetStatics", [] { Net::Session::ProductLobbyLevelSeed::ResetStatics(); }},
    };
    return resets;
}

// Each name is the key RegisterOnce compares, so it must be unique within the phase. A second
// entry with a name already in use would never be registered, yet the port check would still pass,
// because it looks at names alone.
const std::vector<StartupHooks::NamedHook>& StartupResetsService::ProfileResets() {
    static const std::vector<StartupHooks::NamedHook> resets = {
        {"LevelProgressionService.ResetStatics", [] { Backend::LevelProgressionService::ResetStatics(); }},
        {"UserData.ResetStatics", [] { Save::UserData::ResetStatics(); }},
        {"ServerConfigCache.ResetStatics", [] { Backend::ServerConfigCache::ResetStatics(); }},
    };
    return resets;
}

// Holds the resets that can run after the binding without dropping a hook. A reset that clears a
// bound callback belongs with the direct calls in Start instead.
const std::vector<StartupHooks::NamedHook>& StartupResetsService::SocialAndUiResets() {
    static const std::vector<StartupHooks::NamedHook> resets = {
        {"SocialData.ResetStatics", [] { Backend::SocialData::ResetStatics(); }},
        {"RoomInvitePresenter.ResetStatics", [] { Backend::RoomInvitePresenter::ResetStatics(); }},
        {"HNNineSlice.ResetStatics", [] { HN::UI::HNNineSlice::ResetStatics(); }},
    };
    return resets;
}

// Registration comes first and the direct resets follow. Registering only stores a hook under its
// name, so nothing in the named lists is cleared at this point; the direct calls take effect at
// once, which is why this must run before the code that binds to those classes.
std::string StartupResetsService::Start(GameContext& context) {
    const StartupPhase reset = StartupPhase::SubsystemRegistration;
    // Utils does its own registering and does not pass through RegisterOnce, so the check for an
    // existing name is made here. Without it, a second start in the process would call
    // RegisterStartupResets again.
    if (!context.LeaveUnbound("Utils startup resets") &&
        !StartupHooks::IsRegistered(reset, "Utils.ResetPlatformStatics")) {
        Core::Utils::RegisterStartupResets();
    }
    StartupHooks::RegisterOnce(reset, "GameFeelService.ResetStatics",
                               [] { Gameplay::Feel::GameFeelService::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "HudController.ResetStatics",
                               [] { Gameplay::HUD::HudController::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "FeelParticlePool.ResetStaticsOnDomainReload",
                               [] { Gameplay::Feel::FeelParticlePool::ResetStaticsOnDomainReload(); });
    StartupHooks::RegisterOnce(reset, "StoveVfxController.ResetStaticsOnDomainReload",
                               [] { Gameplay::Counters::StoveVfxController::ResetStaticsOnDomainReload(); });
    StartupHooks::RegisterOnce(reset, "LocalCharacterControl.ResetStatics",
                               [] { Gameplay::Player::LocalCharacterControl::ResetStatics(); });
    // The bubble service unsubscribes before the emote event drops its handlers.
    StartupHooks::RegisterOnce(reset, "EmoteBubbleService.ResetStatics",
                               [] { Gameplay::Emotes::EmoteBubbleService::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "PlayerController.ResetEmoteStatics",
                               [] { Gameplay::Player::PlayerController::ResetEmoteStatics(); });
    // Emote bubbles over their senders in every scene after the first.
    StartupHooks::RegisterOnce(StartupPhase::AfterFirstScene, "EmoteBubbleService.Hook",
                               [] { Gameplay::Emotes::EmoteBubbleService::Hook(); });
    // Registered in list order. On a later start each name is already present, so the three loops
    // add nothing.
    for (const auto& [name, hook] : VoiceAndAdsResets()) {
        StartupHooks::RegisterOnce(reset, name, hook);
    }
    for (const auto& [name, hook] : ProfileResets()) {
        StartupHooks::RegisterOnce(reset, name, hook);
    }
    for (const auto& [name, hook] : SocialAndUiResets()) {
        StartupHooks::RegisterOnce(reset, name, hook);
    }
    // These also drop the hooks and services bound to them, so they run now,
    // before anything binds, and not again at the boot after the binding.
    // The profile's reset installs the backend's account lookup again: the
    // account's own reset comes after it.
    Net::Voice::VoiceChat::ResetStatics();
    Ads::AdsConsentGate::ResetStatics();
    Save::UserData::ResetStatics();
    // Must stay below the UserData reset, which puts the account lookup back; in the opposite
    // order that lookup would still be installed when Start returns.
    Backend::CurrentBackendAccount::ResetStatics();
    Save::SessionGuard::ResetStatics();
    Save::ProfileToast::ResetStatics();
    // The boot task that fills the effect pools before the first match needs them.
    StartupHooks::RegisterOnce(StartupPhase::AfterFirstScene, "Warm Up Particles", [] {
        // Ensure may return null, in which case the warm-up is skipped. The amount is read from
        // the service when the hook runs, not when it is registered.
        if (Gameplay::Feel::GameFeelService* feel = Gameplay::Feel::GameFeelService::Ensure()) {
            feel->EnsureParticlePoolWarmed(feel->particleWarmPerKind);
        }
    });
    return {};
}

// The checks capture nothing, so they do not depend on how long the context lives. The resets
// Start registers one by one, such as HudController.ResetStatics, have no port here.
void StartupResetsService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("Utils startup resets", [] {
        return StartupHooks::IsRegistered(StartupPhase::SubsystemRegistration, "Utils.ResetPlatformStatics");
    });
    ports.Require("profile start-up resets", [] { return StartupHooks::AllRegistered(ProfileResets()); });
    ports.Require("social data and UI kit start-up resets",
                  [] { return StartupHooks::AllRegistered(SocialAndUiResets()); });
    // One missing name out of the eight in the list is enough to make this port fail.
    ports.Require("voice and ads start-up resets",
                  [] { return StartupHooks::AllRegistered(VoiceAndAdsResets()); });
}

void StartupResetsService::Stop(GameContext&) {
    // The hooks stay registered: each resets what an earlier run left, so a
    // later start in this process finds them (once) and needs them again.
}

}  // namespace Hobnook::App
