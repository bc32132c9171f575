/*
 * Connects the gameplay code's static hooks to the objects that show and play a match. Start
 * creates the audio object and the link objects, then installs handlers, skipping each guarded
 * binding the context wants left unbound; the name it asks about is the one DeclarePorts reports.
 * Gameplay then calls through the hooks into the links, and the match link passes on to the HUD
 * link. The hooks take plain pointers to links this service owns, so Stop takes its links out of
 * the hooks before releasing them.
 */
#include "app/services/MatchPresentationService.h"

#include <memory>

#include "app/GamePeer.h"
#include "app/PortChecklist.h"
#include "app/ProjectRenderPipeline.h"
#include "app/services/GameContext.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/MatchPresentationHooks.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/FollowCamera.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerFeelHooks.h"
#include "gameplay/player/animation/PlayerAnimatorDriver.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "gameplay/presentation/hud/HudPresentationLink.h"
#include "gameplay/presentation/hud/MatchCountdownOverlay.h"
#include "gameplay/presentation/kitchenlink/KitchenFeelLink.h"
#include "gameplay/presentation/kitchenlink/PlayerFeelLink.h"
#include "gameplay/presentation/visuals/GameShaders.h"
#include "gameplay/presentation/visuals/MeshOutline.h"
#include "gameplay/presentation/visuals/VisualTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "ui/toolkit/HNButtonScale.h"

namespace Hobnook::App {
namespace {

using Gameplay::Feel::GameFeelService;

// The player's body root for a network object id on any peer of this process.
Platform::Engine::Transform* FindPlayerBody(int objectId) {
    // One process can run several networks, so each is searched in turn, its client objects before
    // its server objects.
    for (Platform::Netcode::NetworkManager* network : Platform::Netcode::NetworkManager::All()) {
        Platform::Netcode::NetworkObject* found = network->FindClientObject(objectId);
        if (found == nullptr) {
            found = network->FindServerObject(objectId);
        }
        // An id may belong to something other than a player on one network. Such a match is passed
        // over and the search goes on with the next network, ending in null if none has a player
        // under that id.
        if (found != nullptr && found->GetComponent<Gameplay::Player::PlayerController>() != nullptr) {
            return &found->GetGameObject().GetTransform();
        }
    }
    return nullptr;
}

}  // namespace

MatchPresentationService::MatchPresentationService() = default;
MatchPresentationService::~MatchPresentationService() = default;

std::string MatchPresentationService::Start(GameContext& context) {
    // The sounds every effect asks for: the live audio service, kept across scene loads.
    _audioObject = nullptr;
    // When the cue player is left unbound no audio object exists, and the null pointer tells Stop
    // there is nothing to destroy.
    if (!context.LeaveUnbound("AudioService cue player")) {
        _audioObject = Platform::Engine::GameObject::Create(Gameplay::Audio::AudioService::ObjectName);
        _audioObject->AddComponent<Gameplay::Audio::AudioService>();
        context.runtime.DontDestroyOnLoad(_audioObject);
    }
    _feelLink = std::make_unique<Gameplay::Presentation::KitchenFeelLink>();
    _matchLink = std::make_unique<Gameplay::Presentation::MatchPresentationLink>();
    // The in-match HUD takes the order removals and the countdown video after the effects.
    _hudLink = std::make_unique<Gameplay::HUD::HudPresentationLink>();
    // The match link gets a plain pointer, so the HUD link has to stay alive while the match link
    // can still be called.
    _matchLink->SetNext(_hudLink.get());
    Gameplay::HUD::MatchCountdownOverlay::RegisterCountdownClip();
    if (!context.LeaveUnbound("KitchenFeelLink player body lookup")) {
        _feelLink->SetPlayerBodyLookup(&FindPlayerBody);
        // The link is not asked whether it has a lookup, so this flag records the binding for the
        // port check.
        _bodyLookupBound = true;
    }
    // The links are made even when their hooks are left unbound; only the installation is skipped.
    if (!context.LeaveUnbound("KitchenFeelHooks")) {
        Gameplay::Kitchen::KitchenFeelHooks::Install(_feelLink.get());
    }
    if (!context.LeaveUnbound("MatchPresentationHooks")) {
        Gameplay::Kitchen::MatchPresentationHooks::Install(_matchLink.get());
    }
    if (!context.LeaveUnbound("HNButtonScale click cue")) {
        HN::UI::HNButtonScale::SetClickCue([] {
            // The audio service is looked up at each click, not captured, so a click without a
            // live service is silent.
            if (Gameplay::Audio::AudioService* audio = Gameplay::Audio::AudioService::Instance()) {
                audio->PlayCue(Gameplay::Audio::AudioCueId::UiClick);
            }
        });
        _clickCueBound = true;
    }
    _playerFeelLink = std::make_unique<Gameplay::Presentation::PlayerFeelLink>();
    if (!context.LeaveUnbound("PlayerFeelHooks")) {
        Gameplay::Player::PlayerFeelHooks::Install(_playerFeelLink.get());
    }
    if (!context.LeaveUnbound("GameFeelService camera shake")) {
        GameFeelService::SetCameraShakeHandler([](float intensity, float duration, bool continuous) {
            // The camera is looked up per shake for the same reason: a shake asked for while no
            // follow camera exists is dropped.
            if (Gameplay::Cameras::FollowCamera* live = Gameplay::Cameras::FollowCamera::Instance()) {
                live->ApplyShake(intensity, duration, continuous);
            }
        });
    }
    if (!context.LeaveUnbound("GameFeelService local player")) {
        // Peers are read at call time, so ones added after the start are seen. The context is
        // captured by reference and must outlive the query, which Stop clears.
        GameFeelService::SetLocalPlayerIdQuery([&context] {
            for (GamePeer* peer : context.Peers()) {
                const int id = Gameplay::Match::MatchAssembly::LocalPlayerObjectId(peer->Network());
                // Ids from 0 up are valid. With two peers answering -1 and 7 the result is 7; if
                // both have a player, the first in the list wins.
                if (id >= 0) {
                    return id;
                }
            }
            return -1;
        });
    }
    if (!context.LeaveUnbound("GameFeelService server process")) {
        // One peer with a started server is enough to make the whole process count as a server,
        // even if other peers are only clients.
        GameFeelService::SetServerProcessQuery([&context] {
            for (GamePeer* peer : context.Peers()) {
                if (peer->Network().IsServerStarted()) {
                    return true;
                }
            }
            return false;
        });
    }
    if (!context.LeaveUnbound("PlayerAnimatorDriver pose driver")) {
        Gameplay::Player::PlayerAnimatorDriver::InstallAsPoseDriver();
    }
    if (!context.LeaveUnbound("FeelAnimationBridge driver search")) {
        Gameplay::Player::PlayerAnimatorDriver::InstallDriverSearch();
    }
    if (!context.LeaveUnbound("GameShaders")) {
        Gameplay::Visual::GameShaders::Register();
    }
    // Installed whatever the context leaves unbound, and not covered by a port check.
    ProjectRenderPipeline::Install();
    if (!context.LeaveUnbound("VisualTemplates outlines")) {
        for (const char* path : {Gameplay::Visual::MeshOutline::NormalTemplatePath,
                                 Gameplay::Visual::MeshOutline::ScaleTemplatePath}) {
            // Each path gets its own material, so changing one outline template does not alter the
            // other.
            Gameplay::Visual::VisualTemplates::Register(
                path, std::make_shared<Platform::Render::Material>(
                          Platform::Render::Shader::Find("Universal Render Pipeline/Unlit")));
        }
    }
    return {};
}

void MatchPresentationService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    using namespace Gameplay;
    // Asks the effects' side for its current player instead of looking at the audio object, so the
    // check covers what the effects will really use.
    ports.Require("AudioService cue player", [] { return Feel::IFeelCuePlayer::Current() != nullptr; });
    ports.Require("KitchenFeelLink player body lookup", [this] { return _bodyLookupBound; });
    // Comparing addresses shows that this service's own link is installed, not merely that some
    // hook is.
    ports.Require("KitchenFeelHooks",
                  [this] { return &Kitchen::KitchenFeelHooks::Current() == _feelLink.get(); });
    ports.Require("MatchPresentationHooks",
                  [this] { return &Kitchen::MatchPresentationHooks::Current() == _matchLink.get(); });
    ports.Require("MatchPresentationLink HUD (in-match HUD)", [this] { return _hudLink != nullptr; });
    ports.Require("HNButtonScale click cue", [this] { return _clickCueBound; });
    ports.Require("PlayerFeelHooks",
                  [this] { return &Player::PlayerFeelHooks::Current() == _playerFeelLink.get(); });
    ports.Require("GameFeelService camera shake",
                  [] { return Feel::GameFeelService::HasCameraShakeHandler(); });
    ports.Require("GameFeelService local player",
                  [] { return Feel::GameFeelService::HasLocalPlayerIdQuery(); });
    ports.Require("GameFeelService server process",
                  [] { return Feel::GameFeelService::HasServerProcessQuery(); });
    // The pose driver is held as a factory on the skin applier, so that is where the check looks
    // and where Stop clears it.
    ports.Require("PlayerAnimatorDriver pose driver",
                  [] { return Player::CharacterSkinApplier::HasPoseDriverFactory(); });
    ports.Require("FeelAnimationBridge driver search",
                  [] { return Feel::FeelAnimationBridge::HasDriverSearch(); });
    ports.Require("GameShaders", [] { return Visual::GameShaders::IsRegistered(); });
    ports.Require("VisualTemplates outlines", [] {
        return Visual::VisualTemplates::Find(Visual::MeshOutline::NormalTemplatePath) != nullptr;
    });
}

void MatchPresentationService::Stop(GameContext&) {
    if (_audioObject != nullptr) {
        // Destroyed at once and by hand, since the object was marked to survive scene loads.
        Platform::Engine::Object::DestroyImmediate(_audioObject);
        _audioObject = nullptr;
    }
    // The hook is cleared only while it still points at this service's link, so one installed by
    // someone else stays in place. The next two hooks follow the same rule.
    if (&Gameplay::Kitchen::KitchenFeelHooks::Current() == _feelLink.get()) {
        Gameplay::Kitchen::KitchenFeelHooks::Install(nullptr);
    }
    if (&Gameplay::Kitchen::MatchPresentationHooks::Current() == _matchLink.get()) {
        Gameplay::Kitchen::MatchPresentationHooks::Install(nullptr);
    }
    if (&Gameplay::Player::PlayerFeelHooks::Current() == _playerFeelLink.get()) {
        Gameplay::Player::PlayerFeelHooks::Install(nullptr);
    }
    // These handlers are cleared without an ownership check. The two queries refer to the context,
    // so they must not stay behind after the stop.
    GameFeelService::SetCameraShakeHandler({});
    GameFeelService::SetLocalPlayerIdQuery({});
    GameFeelService::SetServerProcessQuery({});
    Gameplay::Player::CharacterSkinApplier::SetPoseDriverFactory({});
    Gameplay::Feel::FeelAnimationBridge::SetDriverSearch({});
    // Empties the whole template registry, not just the two outline entries registered here.
    Gameplay::Visual::VisualTemplates::Clear();
    // The "ui" stop after this one drops the rest of the kit's hooks.
    HN::UI::HNButtonScale::SetClickCue({});
    // Both flags go back to false so that a later start reports only what it binds itself.
    _clickCueBound = false;
    _bodyLookupBound = false;
    // Released last, once the hooks above no longer point at the links.
    _feelLink.reset();
    _matchLink.reset();
    _playerFeelLink.reset();
}

}  // namespace Hobnook::App
