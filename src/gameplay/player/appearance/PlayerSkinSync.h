#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ServerRpc.h"
#include "platform/netcode/SyncVar.h"

namespace Hobnook::Gameplay::Player {

class CharacterSkinApplier;

// Makes every peer show each player in the skin, hat and glasses that the
// player chose: the owner asks the server, the server stores the choice in
// three synchronised strings, and every peer re-dresses the model when they
// change. The owner dresses its own model at once and republishes its
// accessory choice (checked every half second) while it changes.
class PlayerSkinSync : public Platform::Netcode::NetworkBehaviour {
public:
    static constexpr double PublishIntervalSeconds = 0.5;

    Platform::Netcode::SyncVar<std::string> SkinId{this};
    Platform::Netcode::SyncVar<std::string> HatId{this};
    Platform::Netcode::SyncVar<std::string> GlassesId{this};

    // Accessory ids are kept only in their own category; anything else empties the slot.
    Platform::Netcode::ServerRpc<std::string, std::string> ServerSetAccessories{
        this, "ServerSetAccessories",
        [this](const std::string& hat, const std::string& glasses) { OnServerSetAccessories(hat, glasses); }};
    // A skin id that is not "<character>.<variant>" of safe characters is
    // replaced by the default skin before it is stored and sent to everyone.
    Platform::Netcode::ServerRpc<std::string> ServerSetSkin{
        this, "ServerSetSkin", [this](const std::string& skinId) { OnServerSetSkin(skinId); }};

    PlayerSkinSync();

    // The skin stored when a peer asks for one that is not well formed:
    // the host's default when there is one, else "duck.default".
    std::string FallbackSkinId() const;

    void Awake() override;
    void OnStartClient() override;
    void Update() override;

private:
    void OnServerSetAccessories(const std::string& hat, const std::string& glasses);
    void OnServerSetSkin(const std::string& skinId);
    void OnSkinIdChanged(const std::string& next, bool asServer);
    void OnAccessoryChanged(bool asServer);
    bool ClientSideStarted() const;
    void PublishAccessories(const std::string& hat, const std::string& glasses);

    CharacterSkinApplier* _host = nullptr;
    bool _ownerStarted = false;
    std::optional<std::pair<std::string, std::string>> _published;
    double _nextPublishCheck = 0.0;
};

}  // namespace Hobnook::Gameplay::Player
