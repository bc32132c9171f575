// The sync and call messages as the network manager receives them: a host and one client are
// connected over in-memory transports and share a spawned object with synced values and calls;
// the input is then delivered as one segment, to the server from the client when its first byte
// is even, to the client from the server otherwise. Whatever the segment, nothing breaks, and
// the session goes on: an honest call from the client still reaches the server exactly once,
// and a changed synced value still reaches the client.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/ServerRpc.h"
#include "platform/netcode/SyncList.h"
#include "platform/netcode/SyncVar.h"
#include "platform/netcode/TargetRpc.h"

namespace {

using Hobnook::Fuzz::Check;
using namespace Platform::Netcode;

// One of each kind of synced value and call, so that a segment can reach every reader.
class Crate : public NetworkBehaviour {
public:
    SyncVar<std::int32_t> Score{this};
    SyncVar<std::string> Label{this, "none"};
    SyncList<std::string> Ingredients{this};
    ServerRpc<std::int32_t> AddScore{
        this, "AddScoreServerRpc", [this](const std::int32_t& amount) { Score.Set(Score.Value() + amount); }};
    ServerRpcFromAnySender<std::string> Say{this, "SayServerRpc",
                                            [](NetworkConnection&, const std::string&) {}};
    ObserversRpc<std::string> Cue{this, "CueObserversRpc", [](const std::string&) {}};
    TargetRpc<std::int32_t> Reply{this, "ReplyTargetRpc", [](const std::int32_t&) {}};
};

constexpr int ConnectSteps = 4;
constexpr int RoundTrip = 2;

void RegisterCrate(NetworkManager& manager) {
    manager.RegisterTemplate({"Crate", [](Platform::Engine::GameObject& root) {
                                  root.AddComponent<NetworkObject>();
                                  root.AddComponent<Crate>();
                              }});
}

Crate* ClientCrate(NetworkManager& client, int objectId) {
    NetworkObject* found = client.FindClientObject(objectId);
    return found != nullptr ? found->GetComponent<Crate>() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Platform::Engine::Log::SetQuiet(true);
    const bool toServer = (data[0] & 1) == 0;
    const std::span<const std::uint8_t> segment(data + 1, size - 1);

    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    NetworkManager& host = harness.Host();
    NetworkManager& client = harness.Client(0);
    NetworkConnection* connection = host.FindConnection(client.LocalClientId());
    Check(connection != nullptr, "the client is connected before the segment");
    NetworkObject* object = host.InstantiatePooled("Crate", Platform::Engine::Vector3(1.0f, 0.0f, 2.0f),
                                                   Platform::Engine::Quaternion::Identity());
    Check(host.Spawn(object, connection), "the crate spawns");
    Crate* crate = object->GetComponent<Crate>();
    const int objectId = crate->ObjectId();
    harness.Step(RoundTrip);
    Check(ClientCrate(client, objectId) != nullptr, "the client sees the crate");

    const int clientId = client.LocalClientId();
    if (toServer) {
        harness.ClientTransport(0).SendToServer(Channel::Reliable, segment);
    } else {
        harness.HostTransport().SendToClient(Channel::Reliable, segment, connection->ClientId());
    }
    harness.Step(RoundTrip);

    Check(host.IsStillSpawned(object), "the server's crate survives any segment");
    Check(host.FindConnection(clientId) != nullptr, "the client stays connected");
    if (toServer) {
        // A segment from a client may hold honest calls too; count from here.
        Crate* copy = ClientCrate(client, objectId);
        Check(copy != nullptr, "a segment to the server takes nothing from the client");
        const std::int32_t before = crate->Score.Value();
        copy->AddScore.Send(4);
        harness.Step(RoundTrip);
        Check(crate->Score.Value() == before + 4, "an honest call after the segment runs once");
    } else {
        crate->Label.Set("after the segment");
        harness.Step(RoundTrip);
        // The server speaks for itself: a segment in its name may have despawned the copy.
        if (Crate* copy = ClientCrate(client, objectId)) {
            Check(copy->Label.Value() == "after the segment", "a synced value still reaches the client");
        }
    }
    return 0;
}
