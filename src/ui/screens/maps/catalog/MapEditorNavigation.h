#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gameplay/maps/UgcRoomMapGrant.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Platform::Engine {
class GameObject;
}
namespace Hobnook::Backend {
class LambdaAPI;
class ServerResponse;
}  // namespace Hobnook::Backend

namespace HN::UI::Screens {

// Moves the player between the main menu, the user-map catalog and the map
// editor, all of which open inside the "MainMenu" scene. From a gameplay
// scene a request is left pending and the main menu loaded; the menu
// scene's start consumes it. Main thread only.
//
// The editor itself is reached through two seams that the app root fills:
// the launcher (the editor host's launch from the map-flow state) and the
// HUD attach (the editor HUD's attach on that host). An unset launcher
// leaves the catalog up and says so; an unset HUD attach launches the host
// alone.
class MapEditorNavigation {
public:
    using EditorLauncher = std::function<Platform::Engine::GameObject*()>;
    using HudAttach = std::function<void(Platform::Engine::GameObject& host)>;

    static constexpr const char* NoLauncherWarning =
        "[MapEditorNavigation] No map editor host installed; the editor cannot open";
    static constexpr const char* LauncherFailedWarning = "[MapEditorNavigation] The map editor did not start: ";

    // The next main-menu scene start opens the catalog / reopens the editor.
    static inline bool PendingOpenCreateMapList = false;
    static inline bool PendingOpenEditor = false;
    // Runs instead of loading the main menu when the editor is left for the
    // catalog; nothing in the game sets it.
    static inline std::function<void()> MainMenuNavigationOverride;

    static void SetEditorLauncher(EditorLauncher launcher);
    static void SetHudAttach(HudAttach attach);
    static bool HasEditorLauncher();

    // Builds the catalog under the UI manager and shows it as the screen.
    static void OpenCreateMapList();
    // Opens the editor here, or through the main menu from a gameplay scene.
    static void OpenMapEditor();
    // The editor's way back: ends the editor session, destroys the host and
    // HUD when given, and returns to the catalog through the main menu.
    static void LeaveEditorForCatalog(Platform::Engine::GameObject* editorHost,
                                      Platform::Engine::GameObject* editorHud);

    // Reads and clears a pending request (the main-menu scene start).
    static bool ConsumePendingOpenCreateMapList();
    static bool ConsumePendingOpenEditor();

    // The pending flags and the override; the installed seams stay.
    static void ResetStatics();

    // ---- launching a published map by its id ----
    using ConfirmBuy = std::function<Platform::Async::Task<bool>(std::int32_t priceGems, std::int32_t priceCoins)>;
    using CancelProbe = std::function<bool()>;

    // One launch by id. A complete room grant makes it room-scoped: the
    // verified room JSON is played, and the grant must stay the room's
    // current one before and after the checks.
    struct PlayByIdRequest {
        std::string mapId;
        std::string title;
        std::string creatorName;
        std::int32_t priceGems = 0;
        std::int32_t priceCoins = 0;
        bool isCreator = false;
        bool priceKnown = false;
        bool allowAutoBuy = false;
        ConfirmBuy confirmBuy;    // may be empty
        CancelProbe cancelProbe;  // may be empty: true once the answer no longer matters
        Hobnook::Gameplay::Maps::UgcRoomMapGrant roomGrant;
        std::string verifiedRoomJson;
        Platform::Async::CancellationToken cancellation;
    };

    // Verifies price and right to play (buying when allowed and confirmed),
    // downloads and validates the map, agrees it with the room, and loads
    // "KitchenGym" with the map applied. Empty when the launch started,
    // else the reason it did not; never throws.
    static Platform::Async::Task<std::string> PlayCustomMapByIdAsync(PlayByIdRequest request);
    // Empty when the signed-in player may host the map in a room (creator,
    // a free price, or owned), else the reason; never throws. An unreadable
    // price or owned list refuses. Ownership is the detail's "owned" flag when
    // it says true, else the first page of the owned list: a player with more
    // owned maps than one page holds is not refused a map the detail vouches for.
    static Platform::Async::Task<std::string> VerifyCurrentUserMayHostMapAsync(std::string mapId,
                                                                                CancelProbe cancelProbe);
    static bool IsCurrentProductRoomGrant(const Hobnook::Gameplay::Maps::UgcRoomMapGrant& grant,
                                          const std::string& requestedMapId);
    // Sets the map-flow peer requirement from the room's attributes (or the
    // local pair outside a room) and publishes the local pair to the room.
    static void ApplyPeerMapAgreement(const std::string& mapId, const std::string& localContentHash);
    // Whether the first page of the player's owned maps (up to OwnedMapsLimit)
    // holds the map; throws std::runtime_error when the list cannot be read.
    static Platform::Async::Task<bool> FetchIsOwnedAsync(Hobnook::Backend::LambdaAPI& api, std::string mapId);
    static bool ParseOwnedContains(const Hobnook::Backend::ServerResponse* reply, const std::string& mapId);

    // UTC Unix seconds (ad-pass expiries); tests set their own clock.
    static std::int64_t UtcNowSeconds();
    static void SetUtcClock(std::function<std::int64_t()> clock);

    static constexpr int OwnedMapsLimit = 50;
    static constexpr const char* GymScene = "KitchenGym";
    static constexpr const char* GymMissing = "KitchenGym not in build — cannot play custom map";
    static constexpr const char* GymLoadRefused = "Cannot load KitchenGym — scene load busy or rejected";

private:
    static void OpenMapEditorThroughMainMenu();
    static void LaunchEditorHere();

    static inline EditorLauncher _launcher;
    static inline HudAttach _hudAttach;
    static inline std::function<std::int64_t()> _utcClock;
};

}  // namespace HN::UI::Screens
