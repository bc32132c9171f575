#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gameplay/maps/UgcRoomMapGrant.h"
#include "platform/async/Task.h"

namespace HN::UI::Screens {

// What the lobby asks of the map catalog when a room plays a user-made map:
// whether the signed-in player may host a map, and the launch of a map by
// id into "KitchenGym". The catalog lives beside the lobby, so the app root
// installs both at start-up. Unset, both refuse: no room hosts or starts a
// user map it could not check.
class LobbyCustomMapHooks {
public:
    // Empty when the player may host the map; a reason otherwise.
    using VerifyMayHost = std::function<Platform::Async::Task<std::string>(std::string mapId,
                                                                           std::function<bool()> cancelled)>;

    struct PlayRequest {
        std::string mapId;
        std::string title;
        // Who started the launch, as the launcher logs it.
        std::string creatorText = "lobby";
        std::function<bool()> cancelled;
        // Complete in a room: the launch uses the verified JSON and checks it against the grant.
        Hobnook::Gameplay::Maps::UgcRoomMapGrant grant;
        std::string verifiedJson;
    };
    // None when the map was launched (the "KitchenGym" load was issued),
    // "cancelled" when cancelled, an error text otherwise.
    using PlayById = std::function<Platform::Async::Task<std::optional<std::string>>(PlayRequest request)>;

    static constexpr const char* NoHostCheck = "the map host check is not available";
    static constexpr const char* NoLauncher = "the custom map launcher is not available";
    static constexpr const char* Cancelled = "cancelled";

    static void Install(VerifyMayHost verify, PlayById play);
    static void ResetStatics();
    static bool IsInstalled();

    static Platform::Async::Task<std::string> VerifyMayHostAsync(std::string mapId, std::function<bool()> cancelled);
    static Platform::Async::Task<std::optional<std::string>> PlayByIdAsync(PlayRequest request);

private:
    static inline VerifyMayHost _verify;
    static inline PlayById _play;
};

}  // namespace HN::UI::Screens
