#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gameplay/maps/UgcCustomMapApplyPolicy.h"
#include "platform/engine/Component.h"

namespace Hobnook::Gameplay::Kitchen {
struct LevelConfig;
}
namespace Hobnook::Gameplay::Maps {
class MapDocument;
class MapObjectCatalog;
}  // namespace Hobnook::Gameplay::Maps

namespace Hobnook::Gameplay::MapEditor {

// The gym scene's component, and the static operations that apply the
// pending user map once per map-flow session on every peer: build the
// layout by role (the host or a solo game rebuilds everything, a client
// that dialled in builds only what is not networked), mark the layout
// ready, give the match the map's order rules and restart it on the server.
// Every failure ends the session for good and fail-closed: the player
// leaves rather than play the stock gym as if it were the chosen map.
class MapTestPlayBootstrap : public Platform::Engine::Component {
public:
    using ApplyRole = Maps::UgcCustomMapApplyPolicy::ApplyRole;

    static constexpr double DialInLogIntervalSeconds = 2.0;

    struct NetworkSessionState {
        bool managerPresent = false;
        bool serverStarted = false;
        bool clientStarted = false;
    };

    // The preferred base of the custom map's level config; may be absent.
    std::shared_ptr<Kitchen::LevelConfig> LevelConfigOverride;

    // ---- the apply ----
    // True when the current session's map is applied (now or before).
    static bool TryApplyPendingCustomMap();
    // Places only the map's player spawn points, once per session.
    static bool TryApplyLayoutAndSpawnsEarly();

    // ---- readiness and roles ----
    static bool IsFullPlayReady();
    static NetworkSessionState ReadNetworkSessionState();
    static bool ResolveIsLocalListenHostCandidate(bool serverStarted);
    static bool IsServerTransportStartingOrStarted();
    static bool ExpectLocalHostLayout(const NetworkSessionState& state);
    // The role this peer applies the map in, from the live networking.
    static ApplyRole ResolveApplyRoleNow();

    // ---- failure ----
    static bool IsTerminalApplyFailedForCurrentSession();
    static void MarkTerminalApplyFail(std::int32_t sessionId);
    // Marks the session failed, then takes a test play back to the editor
    // and any other run to the main menu with the map-flow state cleared.
    static void FailClosedAbandonPendingMap(const std::string& reason);

    // ---- level config ----
    static std::shared_ptr<Kitchen::LevelConfig> ApplyUgcLevelConfig(
        const Maps::MapDocument& doc, const std::shared_ptr<Kitchen::LevelConfig>& overrideBase);
    static std::shared_ptr<Kitchen::LevelConfig> LevelConfigOverrideFromScene();
    static void RestartMatchIfServer();
    static void ClearRuntimeClone();
    static const std::shared_ptr<Kitchen::LevelConfig>& RuntimeClone();

    // ---- counts ----
    static int CountDocumentTotalObjects(const Maps::MapDocument& doc);
    static int CountDocumentLocalPresentationObjects(const Maps::MapDocument& doc,
                                                     const Maps::MapObjectCatalog* catalog);
    static int CountDocumentFloors(const Maps::MapDocument& doc);

    static void ResetStatics();

    void OnEnable() override;
    void Start() override;

private:
    static void LogDialInThrottled(const std::string& message);
    static void LogPlaceholderSoftErrors(const std::vector<std::string>& softErrors, std::string_view pathName);
};

}  // namespace Hobnook::Gameplay::MapEditor
