#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "net/lobby/RosterMember.h"

namespace Hobnook::Core {
struct LevelCatalog;
}
namespace Hobnook::Gameplay::Kitchen {
class KitchenObjectManager;
}

namespace Hobnook::Gameplay::Replay {

// What the header and the roster need, collected on the host when a match
// starts. The rules take plain facts; the live collectors read the scene and
// the session.
class ReplayCaptureUtility {
public:
    // One player character as the roster builder sees it.
    struct CharacterFacts {
        bool spawned = true;
        bool ownerValid = true;
        bool ownerLocal = false;
        int ownerClientId = -1;
        int joinOrder = -1;
        std::string uid;  // the owner's product user id, empty when unknown
        std::string skinId;
        ReplayVec3 position;
        float yaw = 0.0f;
    };
    struct LocalIdentity {
        std::string name;
        std::string characterId;
        std::string gender;
    };
    // What the server knows beyond the round controller's context.
    struct HostFacts {
        bool hostServerInitialized = false;
        std::optional<bool> lobbyOwner;  // set when a room decides ownership
        bool mapEditor = false;
        bool customMap = false;
        std::string activeSceneName;
        std::string hostUid;
        std::vector<CharacterFacts> characters;
        std::optional<std::vector<Net::Lobby::RosterMember>> liveRoster;
        LocalIdentity localIdentity;
    };

    // 3 in versus; else 0 below 2 players, 1 for 2, 2 above.
    static int ResolveGameMode(int playerCount, bool versus);
    static std::string GameModeName(int value);
    static int ResolveCoopIndex1Based(std::string_view levelId, const Core::LevelCatalog* catalog);
    static bool IsKelvoScene(std::string_view sceneName);

    static ReplayRecordContext BuildContext(const HostFacts& facts, int playerCount, const std::string& levelId,
                                            const std::string& levelName, int levelIndex, bool tutorial);
    static std::vector<ReplayPlayerRosterEntry> BuildRoster(const HostFacts& facts, int playerCount, bool versus);
    static bool TryFindMember(const std::optional<std::vector<Net::Lobby::RosterMember>>& roster,
                              std::string_view uid, Net::Lobby::RosterMember& member);
    static std::vector<ReplayPlayerSnapshot> SnapshotsOf(const std::vector<CharacterFacts>& characters);

    // ---- live collectors ----
    // The server's kitchen object manager in this process, or nullptr.
    static Kitchen::KitchenObjectManager* ServerKitchen();
    static std::vector<CharacterFacts> CollectCharacters(Kitchen::KitchenObjectManager* kitchen);
    static HostFacts CollectHostFacts();
    static std::string ResolveLocalHostUid();
    static std::optional<std::vector<Net::Lobby::RosterMember>> ResolveLiveRoster();
    static std::vector<ReplayPlayerSnapshot> CapturePlayerSnapshots();
};

}  // namespace Hobnook::Gameplay::Replay
