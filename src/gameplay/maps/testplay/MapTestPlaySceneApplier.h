#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace Platform::Engine {
class Scene;
}

namespace Hobnook::Gameplay::MapEditor {

// Polls the gym's bootstrap each frame until the pending map is applied,
// the run is abandoned, or the wait runs out (12 s from the scene load, once
// extended to 24 s while this peer is still dialling in or waiting for its
// own server). Sits on "[MapTestPlayApplier]", which the screens that start
// a custom-map run create, kept across scene loads, with the player spawn
// gate of the run beside it.
class MapTestPlaySceneApplier : public Platform::Engine::Component {
public:
    static constexpr const char* ApplierHostName = "[MapTestPlayApplier]";
    static constexpr double TimeoutSeconds = 12.0;
    static constexpr double EarlySpawnsDelaySeconds = 0.05;
    static constexpr double JsonGoneGraceSeconds = 0.5;

    // What a screen calls just before it loads "KitchenGym": a fresh
    // applier object for the current session, kept across scene loads.
    static MapTestPlaySceneApplier* CreateApplierHost();
    // Every "[MapTestPlayApplier]" object; their gates go with them.
    static int DestroyAllApplierHosts();

    ~MapTestPlaySceneApplier() override;

    int OwnerSessionId() const { return _ownerSessionId; }
    bool Finished() const { return _finished; }
    bool ExtendedDialInWait() const { return _extendedDialInWait; }
    double Elapsed() const { return _elapsed; }
    double EffectiveTimeout() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Polls after the scene's own components have run their frame: the
    // level's spawn service, made once its server starts, exists by then and
    // receives the map's spawn points from the build.
    void LateUpdate() override;

private:
    void OnSceneLoaded(Platform::Engine::Scene& scene);
    void PollPendingJson(bool& dialInWhileClientOnly);
    void HandlePendingApplyTimeout(bool dialInWhileClientOnly);
    void Abandon(const std::string& reason);
    void FinishApplierOnly();
    void Unsubscribe();

    std::int32_t _ownerSessionId = 0;
    double _elapsed = 0.0;
    std::uint64_t _subscription = 0;
    bool _subscribed = false;
    bool _earlySpawnsApplied = false;
    bool _finished = false;
    bool _extendedDialInWait = false;
};

}  // namespace Hobnook::Gameplay::MapEditor
