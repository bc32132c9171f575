/*
 * Runs a host and its clients in one process and checks that spawns, synced values, lists and
 * calls come out right on each side. The tests share a small behaviour whose callbacks write what
 * they see into plain vectors. A test changes the host's instance, steps the harness so that
 * messages travel, and then compares the host's record with that of each client's copy. The number
 * of steps between a change and its check therefore matters. Other tests put hand-built messages
 * straight on a transport, past the sender's own checks, and expect a counter and a logged reason
 * on the receiving side.
 */
#include "platform/netcode/NetworkManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/ServerRpc.h"
#include "platform/netcode/SyncList.h"
#include "platform/netcode/SyncVar.h"
#include "platform/netcode/TargetRpc.h"

namespace Platform::Netcode {
namespace {

// A small networked kitchen item with one of everything the layer offers.
class Crate : public NetworkBehaviour {
public:
    // Declaration order matters for the three synced members: a hand-built message further down
    // addresses Ingredients as index 2, after Score at 0 and Label at 1. A new synced member
    // placed ahead of it would shift that number.
    SyncVar<std::int32_t> Score{this};
    SyncVar<std::string> Label{this, "none"};
    SyncList<std::string> Ingredients{this};
    // The handler runs on the server's instance, where writing Score is allowed, and the new value
    // then goes out as an ordinary synced change. Without a further option the caller must own the
    // object.
    ServerRpc<std::int32_t> AddScore{
        this, "AddScoreServerRpc", [this](const std::int32_t& amount) { Score.Set(Score.Value() + amount); }};
    // The handler is given the calling connection as well, so the record can say who called:
    // client 2 sending 7 is stored as "2:7".
    ServerRpcFromAnySender<std::int32_t> Poke{
        this, "PokeServerRpc", [this](NetworkConnection& sender, const std::int32_t& value) {
            pokes.push_back(std::to_string(sender.ClientId()) + ":" + std::to_string(value));
        }};
    // Differs from Cue below only in its option, so a test that sends both can tell a call that
    // skipped the owner from one that was lost.
    ObserversRpc<std::string> Emote{this, "EmoteObserversRpc",
                                    [this](const std::string& emote) { emotes.push_back(emote); },
                                    ObserversOption::ExcludeOwner};
    ObserversRpc<std::string> Cue{this, "CueObserversRpc",
                                  [this](const std::string& cue) { cues.push_back(cue); }};
    // The target travels as a reference and is looked up by the receiver, which may find nothing;
    // the handler still runs then and records "nothing". std::to_string prints six decimals, so an
    // x of 2 ends up as "@2.000000".
    ServerRpc<NetObjectRef, Engine::Vector3> Interact{
        this, "InteractServerRpc", [this](const NetObjectRef& target, const Engine::Vector3& point) {
            NetworkObject* found = ResolveObject(target);
            interactions.push_back(
                (found != nullptr ? found->GetGameObject().Name() : std::string("nothing")) + "@" +
                std::to_string(point.x));
        }};
    TargetRpc<std::int32_t> Reply{this, "ReplyTargetRpc",
                                  [this](const std::int32_t& value) { replies.push_back(value); }};

    // Both handlers record which side raised them. On the host one instance serves server and
    // client, so without that suffix its two notices for a single change would look like a
    // duplicate.
    Crate() {
        Score.OnChange.Subscribe(
            [this](const std::int32_t& previous, const std::int32_t& next, bool asServer) {
                scoreChanges.push_back(std::to_string(previous) + ">" + std::to_string(next) +
                                       (asServer ? " server" : " client"));
            });
        Ingredients.OnChange.Subscribe([this](SyncListOperation operation, int index,
                                              const std::string& previous, const std::string& next,
                                              bool asServer) {
            // Indexed by the numeric value of the operation, so the order here must follow the
            // enum and a new operation needs a name added. Position 2 is "set", which the
            // malformed list messages below rely on.
            static const char* const names[] = {"add", "insert", "set", "remove", "clear", "complete"};
            // The format is operation, index, previous/next, side. An empty previous or next
            // leaves its half blank, so adding bread to an empty list gives "add 0 /bread client".
            listNotices.push_back(std::string(names[static_cast<int>(operation)]) + " " +
                                  std::to_string(index) + " " + previous + "/" + next +
                                  (asServer ? " server" : " client"));
        });
    }

    // These four append to one list instead of setting flags, so a test can check the order of the
    // calls and that none came twice.
    void OnStartServer() override { lifecycle.push_back("start server"); }
    void OnStopServer() override { lifecycle.push_back("stop server"); }
    void OnStartClient() override { lifecycle.push_back("start client"); }
    void OnStopClient() override { lifecycle.push_back("stop client"); }

    // Each instance has its own records. The host's crate collects server and client entries
    // together, while a remote copy collects client entries.
    std::vector<std::string> scoreChanges;
    std::vector<std::string> listNotices;
    std::vector<std::string> lifecycle;
    std::vector<std::string> pokes;
    std::vector<std::string> emotes;
    std::vector<std::string> cues;
    std::vector<std::int32_t> replies;
    std::vector<std::string> interactions;
};

Engine::ObjectTemplate CrateTemplate() {
    return {"Crate", [](Engine::GameObject& root) {
                // The crate is the template's one networked behaviour, so its behaviour index is
                // 0, the number the hand-built messages write.
                root.AddComponent<NetworkObject>();
                root.AddComponent<Crate>();
            }};
}

// Given to the harness to prepare its managers. A client can build a spawned object only from a
// template it knows by name; the "unknown template" case shows the refusal.
void RegisterCrate(NetworkManager& manager) {
    manager.RegisterTemplate(CrateTemplate());
}

// Connects everyone: welcome, ready, and the state that follows.
constexpr int ConnectSteps = 4;
// What the server sends in one step reaches every client, the host's own
// client included, by the end of the next.
constexpr int RoundTrip = 2;

class NetworkManagerTest : public ::testing::Test {
protected:
    // Returns the server's instance, not a client's copy. With no owner given the crate is
    // unowned, and owner-only calls from clients are refused. The position is deliberately not the
    // origin, so that a copy left at a default place would be noticed.
    Crate* SpawnCrate(NetTestHarness& harness, NetworkConnection* owner = nullptr) {
        NetworkObject* crate = harness.Host().InstantiatePooled("Crate", Engine::Vector3(1.0f, 0.0f, 2.0f),
                                                                Engine::Quaternion::Identity());
        EXPECT_TRUE(harness.Host().Spawn(crate, owner));
        return crate->GetComponent<Crate>();
    }

    // Returns null when that peer has no such object, which the tests also use to show that a
    // despawn arrived. Where the object is expected, check the result before using it.
    static Crate* ClientCrate(NetworkManager& manager, int objectId) {
        NetworkObject* found = manager.FindClientObject(objectId);
        return found != nullptr ? found->GetComponent<Crate>() : nullptr;
    }

    // Turns an index in the harness into the host's record of that client. The two numbers are
    // different things, so the lookup goes through the id the client was given, and the client
    // must have finished connecting first.
    static NetworkConnection* ConnectionOf(NetTestHarness& harness, int clientIndex) {
        return harness.Host().FindConnection(harness.Client(clientIndex).LocalClientId());
    }

    Engine::LogCapture _log;
};

TEST_F(NetworkManagerTest, HostAndClientsConnectAndSeeASpawn) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    ASSERT_TRUE(harness.Host().IsHost());
    EXPECT_EQ(harness.Host().ClientCount(), 3) << "the host's own client and two others";
    ASSERT_NE(harness.Host().FindConnection(harness.Host().LocalClientId()), nullptr);
    EXPECT_TRUE(harness.Host().FindConnection(harness.Host().LocalClientId())->IsLocalClient());
    EXPECT_FALSE(ConnectionOf(harness, 0)->IsLocalClient());

    Crate* crate = SpawnCrate(harness);
    // One step is enough for the remote clients checked here; tests that look at the host's own
    // client wait for a full RoundTrip.
    harness.Step();
    for (int i = 0; i < harness.ClientCount(); ++i) {
        Crate* copy = ClientCrate(harness.Client(i), crate->ObjectId());
        ASSERT_NE(copy, nullptr) << "client " << i;
        // A remote client builds its own instance. Were the pointers equal, the checks below would
        // only compare the server's crate with itself.
        EXPECT_NE(copy, crate);
        EXPECT_EQ(copy->GetTransform().Position(), Engine::Vector3(1.0f, 0.0f, 2.0f));
        EXPECT_EQ(copy->Label.Value(), "none");
        EXPECT_FALSE(copy->Owner().IsValid());
    }
    ASSERT_NE(harness.Host().GetTickClock(), nullptr);
    EXPECT_EQ(harness.Client(0).GetTickClock()->Tick(), harness.Host().GetTickClock()->Tick())
        << "a client starts from the server's tick";
}

TEST_F(NetworkManagerTest, HostCallbacksFireOnBothSides) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    harness.Step(RoundTrip);
    EXPECT_EQ(crate->lifecycle, (std::vector<std::string>{"start server", "start client"}));
    EXPECT_TRUE(crate->IsHost());

    crate->Score.Set(5);
    EXPECT_EQ(crate->scoreChanges, (std::vector<std::string>{"0>5 server"}))
        << "the server side runs at once";
    // The client notice on the host still says 0>5 although the shared instance has held 5 since
    // the call to Set, so the previous value has to come with the notice and not from the field.
    harness.Step(RoundTrip);
    EXPECT_EQ(crate->scoreChanges, (std::vector<std::string>{"0>5 server", "0>5 client"}));
    Crate* remote = ClientCrate(harness.Client(0), crate->ObjectId());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->scoreChanges, (std::vector<std::string>{"0>5 client"}));
    EXPECT_EQ(remote->Score.Value(), 5);

    // No step follows before the check: both stop callbacks run inside Despawn, the client side
    // first, the reverse of the start order. The crate can still be read afterwards because the
    // pool keeps the instance.
    harness.Host().Despawn(crate->GetNetworkObject());
    EXPECT_EQ(crate->lifecycle,
              (std::vector<std::string>{"start server", "start client", "stop client", "stop server"}));
    harness.Step();
    EXPECT_EQ(harness.Client(0).FindClientObject(0), nullptr);
    EXPECT_TRUE(harness.Host().ClientObjects().empty());
}

TEST_F(NetworkManagerTest, ListBatchRaisesItsNoticesThenOneComplete) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    harness.Step();
    Crate* remote = ClientCrate(harness.Client(0), crate->ObjectId());
    ASSERT_NE(remote, nullptr);
    // Drops anything the spawn itself raised, so that the comparison below sees this batch alone.
    remote->listNotices.clear();

    // The list goes from bread to bread, meat; then plate, bread, meat; then plate, bread,
    // meat_cooked; and removing index 1 leaves plate, meat_cooked. Each index refers to the list
    // as it stands at that moment, so the client has to replay the operations in order.
    crate->Ingredients.Add("bread");
    crate->Ingredients.Add("meat");
    crate->Ingredients.Insert(0, "plate");
    crate->Ingredients.Set(2, "meat_cooked");
    crate->Ingredients.RemoveAt(1);
    crate->Ingredients.RemoveAt(7);  // out of range: refused, not sent
    harness.Step();

    // Five accepted operations give five notices and one closing "complete", which has index -1
    // and no values. The refused RemoveAt leaves no trace here, only a warning on the host.
    const std::vector<std::string> expected = {
        "add 0 /bread client",           "add 1 /meat client",     "insert 0 /plate client",
        "set 2 meat/meat_cooked client", "remove 1 bread/ client", "complete -1 / client",
    };
    EXPECT_EQ(remote->listNotices, expected);
    EXPECT_EQ(remote->Ingredients.ToVector(), (std::vector<std::string>{"plate", "meat_cooked"}));
    EXPECT_EQ(crate->Ingredients.ToVector(), remote->Ingredients.ToVector());
    EXPECT_TRUE(_log.Contains("index 7 is out of range", Engine::LogLevel::Warning));

    remote->listNotices.clear();
    crate->Ingredients.Clear();
    harness.Step();
    // Clearing two items is a single notice, not one per item, and it is still closed by its own
    // "complete".
    EXPECT_EQ(remote->listNotices, (std::vector<std::string>{"clear 0 / client", "complete -1 / client"}));
    EXPECT_EQ(remote->Ingredients.Count(), 0);
}

TEST_F(NetworkManagerTest, ServerCallsNeedTheOwnerUnlessTheyTakeAnySender) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    // Client 0 owns the crate and client 1 does not, so the same call can be tried from both sides
    // of the ownership rule.
    Crate* crate = SpawnCrate(harness, ConnectionOf(harness, 0));
    harness.Step();
    Crate* owners = ClientCrate(harness.Client(0), crate->ObjectId());
    Crate* others = ClientCrate(harness.Client(1), crate->ObjectId());
    ASSERT_TRUE(owners != nullptr && others != nullptr);
    EXPECT_TRUE(owners->IsOwner());
    EXPECT_FALSE(others->IsOwner());
    EXPECT_FALSE(crate->IsOwner()) << "the host's client does not own it";

    owners->AddScore.Send(3);
    others->AddScore.Send(100);  // refused on the sending side
    EXPECT_TRUE(_log.Contains("only the owner may call this", Engine::LogLevel::Warning));
    harness.Step(2);
    EXPECT_EQ(crate->Score.Value(), 3);

    // A modified client that sends anyway is dropped silently by the server.
    NetWriter body;
    // The body of a call is the object id, the behaviour index, the call index and then the
    // arguments. It is framed by a type byte and the body's length, and handed to the transport
    // directly so that the sender's ownership check is not run.
    body.WriteInt32(crate->ObjectId());
    body.WriteUInt32(0);  // behaviour
    body.WriteUInt32(static_cast<std::uint32_t>(others->AddScore.RpcIndex()));
    body.WriteInt32(100);
    NetWriter message;
    message.WriteByte(static_cast<std::uint8_t>(NetMessage::Rpc));
    message.WriteUInt32(static_cast<std::uint32_t>(body.Length()));
    message.WriteRaw(body.Data());
    harness.ClientTransport(1).SendToServer(Channel::Reliable, message.Data());
    // Reading the counter after the send still gives the old value, because the message waits in
    // the transport until the host's next step.
    const std::uint64_t droppedBefore = harness.Host().DroppedServerRpcs();
    harness.Step();
    // Had the forged call run, the score would be 103.
    EXPECT_EQ(crate->Score.Value(), 3);
    EXPECT_EQ(harness.Host().DroppedServerRpcs(), droppedBefore + 1);
    EXPECT_EQ(harness.Host().RefusedMessages(), 0u) << "dropping is not refusing";

    others->Poke.Send(7);
    owners->Poke.Send(8);
    harness.Step(RoundTrip);
    std::vector<std::string> pokes = crate->pokes;
    // The two calls come from different clients and their order of arrival is not what is tested
    // here, so both lists are sorted before they are compared.
    std::sort(pokes.begin(), pokes.end());
    std::vector<std::string> expected = {std::to_string(harness.Client(1).LocalClientId()) + ":7",
                                         std::to_string(harness.Client(0).LocalClientId()) + ":8"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pokes, expected) << "each call names its own sender";
}

TEST_F(NetworkManagerTest, TestsChooseTheOrderInWhichCallsArrive) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    harness.Step();
    // While the server is held, calls from the clients pile up in the network. Ticking client 0
    // before client 1 fixes their places in the queue: value 1 at position 0 and value 2 at
    // position 1.
    harness.HoldServer(true);
    ClientCrate(harness.Client(0), crate->ObjectId())->Poke.Send(1);
    harness.Client(0).Tick();
    ClientCrate(harness.Client(1), crate->ObjectId())->Poke.Send(2);
    harness.Client(1).Tick();
    // Checked before picking a message by position, since position 1 means the second call only if
    // exactly these two are waiting.
    ASSERT_EQ(harness.Network().InFlightCount(harness.HostTransport().ServerEndpoint()), 2u);
    harness.Network().DeliverAt(1, harness.HostTransport().ServerEndpoint());  // the second first
    harness.Host().Tick();
    // Lifting the hold lets the call that was left behind through, and the next host tick runs it
    // after the other one.
    harness.HoldServer(false);
    harness.Host().Tick();
    ASSERT_EQ(crate->pokes.size(), 2u);
    // An entry reads "sender:value", so its last character is the value as long as the value has a
    // single digit.
    EXPECT_EQ(crate->pokes[0].back(), '2');
    EXPECT_EQ(crate->pokes[1].back(), '1');
}

TEST_F(NetworkManagerTest, ObserversCallsReachEveryClientAndCanLeaveOutTheOwner) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness, ConnectionOf(harness, 0));
    harness.Step(RoundTrip);
    crate->Emote.Send("wave");
    crate->Cue.Send("dash");
    harness.Step(RoundTrip);

    struct Case {
        const char* peer;
        Crate* crate;
        std::vector<std::string> emotes;
    };
    // The host's crate stands for the host's client, and its single "wave" also shows that a call
    // does not run twice on an instance shared by both sides. The owner's list stays empty, while
    // its Cue proves that it was reachable.
    const Case cases[] = {
        {"host's client", crate, {"wave"}},
        {"owner", ClientCrate(harness.Client(0), crate->ObjectId()), {}},
        {"other client", ClientCrate(harness.Client(1), crate->ObjectId()), {"wave"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.crate, nullptr) << c.peer;
        EXPECT_EQ(c.crate->emotes, c.emotes) << c.peer;
        EXPECT_EQ(c.crate->cues, (std::vector<std::string>{"dash"})) << c.peer;
    }

    // The refusal happens at once on the calling client, so no step is needed before the log is
    // checked.
    ClientCrate(harness.Client(1), crate->ObjectId())->Cue.Send("from a client");
    EXPECT_TRUE(_log.Contains("CueObserversRpc: server is not active", Engine::LogLevel::Warning));
}

TEST_F(NetworkManagerTest, TargetCallReachesOnlyItsConnection) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    harness.Step();
    // The connection is passed by reference, so ConnectionOf must have found one; the connect
    // steps above see to that.
    crate->Reply.Send(*ConnectionOf(harness, 1), 42);
    harness.Step();
    // Sending does not run the handler on the server's own instance either: the target is another
    // peer's client.
    EXPECT_TRUE(crate->replies.empty());
    EXPECT_TRUE(ClientCrate(harness.Client(0), crate->ObjectId())->replies.empty());
    EXPECT_EQ(ClientCrate(harness.Client(1), crate->ObjectId())->replies, (std::vector<std::int32_t>{42}));
}

TEST_F(NetworkManagerTest, LateJoinerSeesCurrentValuesWithTheObject) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    // These three changes are made before the newcomer exists, so it can learn of them only from
    // the state sent along with the object.
    crate->Score.Set(9);
    crate->Label.Set("pan");
    crate->Ingredients.Add("egg");
    harness.Step();
    crate->Score.Set(10);       // still pending when the newcomer becomes ready
    crate->Cue.Send("before");  // calls are not kept for later joiners

    NetworkManager& late = harness.AddClient();
    harness.Step(ConnectSteps);
    Crate* copy = ClientCrate(late, crate->ObjectId());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Score.Value(), 10);
    EXPECT_EQ(copy->Label.Value(), "pan");
    EXPECT_EQ(copy->Ingredients.ToVector(), (std::vector<std::string>{"egg"}));
    // One change straight from the default to 10: the newcomer never sees 9, and the pending
    // change to 10 is not delivered to it a second time on top of the spawn.
    EXPECT_EQ(copy->scoreChanges, (std::vector<std::string>{"0>10 client"}));
    EXPECT_EQ(copy->listNotices, (std::vector<std::string>{"add 0 /egg client", "complete -1 / client"}))
        << "the list arrives once, not again as a change";
    // The client that was already there gets the same 10 as an ordinary change, so serving the
    // newcomer must not use up what is pending for others.
    EXPECT_EQ(ClientCrate(harness.Client(0), crate->ObjectId())->Score.Value(), 10);
    EXPECT_TRUE(copy->cues.empty());
}

TEST_F(NetworkManagerTest, CallsCarryObjectReferencesResolvedOnTheReceivingSide) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    // Interact needs the owner, so client 0 has to own the crate it calls on. The target may
    // belong to nobody.
    Crate* crate = SpawnCrate(harness, ConnectionOf(harness, 0));
    Crate* other = SpawnCrate(harness);
    // Only the host's instance is renamed. Finding "Board" in the record therefore shows that the
    // reference was resolved to the server's object and not to the client's copy.
    other->GetGameObject().SetName("Board");
    harness.Step(RoundTrip);
    Crate* mine = ClientCrate(harness.Client(0), crate->ObjectId());
    mine->Interact.Send(NetObjectRef{other->ObjectId()}, Engine::Vector3(2.0f, 0.0f, 0.0f));
    // An empty reference and an id that was never spawned both resolve to null. Neither stops the
    // call, and the point still arrives, as 3 and 4 show.
    mine->Interact.Send(NetObjectRef{}, Engine::Vector3(3.0f, 0.0f, 0.0f));
    mine->Interact.Send(NetObjectRef{999}, Engine::Vector3(4.0f, 0.0f, 0.0f));
    harness.Step(RoundTrip);
    EXPECT_EQ(crate->interactions,
              (std::vector<std::string>{"Board@2.000000", "nothing@3.000000", "nothing@4.000000"}));
}

TEST_F(NetworkManagerTest, StateLargerThanTheMtuArrivesInPieces) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    // The names alone come to 3790 characters: 10 of 11, 90 of 12 and 200 of 13. Fewer or shorter
    // items could fit in one packet and the test would no longer cover splitting.
    for (int i = 0; i < 300; ++i) {
        crate->Ingredients.Add("ingredient" + std::to_string(i));
    }
    harness.Step(RoundTrip);  // a change batch of some 4 KB
    NetworkManager& late = harness.AddClient();
    harness.Step(ConnectSteps);  // and a spawn of the same size
    // Both peers must hold the full list in the same order. The refusal count catches a piece that
    // was rejected even if the list came out right.
    for (NetworkManager* peer : {&harness.Client(0), &late}) {
        Crate* copy = ClientCrate(*peer, crate->ObjectId());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Ingredients.ToVector(), crate->Ingredients.ToVector());
        EXPECT_EQ(peer->RefusedMessages(), 0u);
    }
}

TEST_F(NetworkManagerTest, ClientsCannotWriteOrSpawn) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    harness.Step();
    Crate* copy = ClientCrate(harness.Client(0), crate->ObjectId());
    // The writes are refused on the spot and leave the local copy as it was, so a client cannot
    // drift from the server even for a moment.
    copy->Score.Set(50);
    copy->Ingredients.Add("x");
    EXPECT_EQ(copy->Score.Value(), 0);
    EXPECT_EQ(copy->Ingredients.Count(), 0);
    EXPECT_TRUE(_log.Contains("SyncVar.Set: server is not active", Engine::LogLevel::Warning));
    EXPECT_FALSE(harness.Client(0).Spawn(copy->GetNetworkObject()));
    EXPECT_TRUE(_log.Contains("Spawn: server is not active", Engine::LogLevel::Warning));
}

TEST_F(NetworkManagerTest, DespawnAndDisconnectRemoveObjectsEverywhere) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* owned = SpawnCrate(harness, ConnectionOf(harness, 1));
    Crate* loose = SpawnCrate(harness);
    // The ids are kept aside because an object's id is -1 once it is no longer spawned, and the
    // lookups below come after that.
    const int ownedId = owned->ObjectId();
    const int looseId = loose->ObjectId();
    harness.Step();
    ASSERT_NE(ClientCrate(harness.Client(0), ownedId), nullptr);

    // The pointer outlives the despawn because the instance returns to the pool. It is compared
    // with what the pool hands out next.
    NetworkObject* looseObject = loose->GetNetworkObject();
    harness.Host().Despawn(looseObject);
    EXPECT_FALSE(harness.Host().IsStillSpawned(looseObject));
    harness.Step();
    EXPECT_EQ(ClientCrate(harness.Client(0), looseId), nullptr);

    // The pool hands the despawned instance back for the next spawn.
    NetworkObject* reused =
        harness.Host().InstantiatePooled("Crate", Engine::Vector3(), Engine::Quaternion::Identity());
    EXPECT_EQ(reused, looseObject);

    // The crate owned by this client has to vanish on the server and on the other client too, with
    // no explicit Despawn. Of three connections, the host's own and client 0 remain.
    harness.Client(1).StopClient();
    harness.Step();
    EXPECT_EQ(harness.Host().FindServerObject(ownedId), nullptr) << "a leaving player's objects go with them";
    EXPECT_EQ(ClientCrate(harness.Client(0), ownedId), nullptr);
    EXPECT_EQ(harness.Host().ClientCount(), 2);
}

TEST_F(NetworkManagerTest, ASendThatEndsItsConnectionDropsThatClientAndTheOthersStillGetTheirBytes) {
    NetTestHarness harness(2, RegisterCrate);
    harness.Step(ConnectSteps);
    const int failing = harness.Client(0).LocalClientId();
    InMemoryTransport& transport = harness.HostTransport();
    // The hook runs just before the bytes go out, so the connection disappears while the server is
    // in the middle of sending. The server must cope with its set of clients shrinking at that
    // point and carry on with the next one.
    transport.beforeSendToClient = [&transport, failing](int connectionId) {
        if (connectionId == failing) {
            transport.StopRemoteConnection(connectionId, true);
        }
    };
    Crate* crate = SpawnCrate(harness);
    harness.Step(RoundTrip);
    transport.beforeSendToClient = nullptr;
    EXPECT_EQ(harness.Host().FindConnection(failing), nullptr) << "the failed send ended that client";
    EXPECT_NE(ClientCrate(harness.Client(1), crate->ObjectId()), nullptr) << "the other client still got the spawn";
}

TEST_F(NetworkManagerTest, AServerThatStopsRightAfterAChangeStillSendsItAndTheDespawns) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    Crate* crate = SpawnCrate(harness);
    const int id = crate->ObjectId();
    harness.Step(RoundTrip);
    Crate* seen = ClientCrate(harness.Client(0), id);
    ASSERT_NE(seen, nullptr);
    std::vector<std::int32_t> received;
    // Subscribed after the spawn has arrived, so the list holds only later changes. A plain vector
    // is used because the copy itself is gone by the time of the check.
    seen->Score.OnChange.Subscribe(
        [&received](const std::int32_t&, const std::int32_t& next, bool) { received.push_back(next); });

    crate->Score.Set(3);
    // Stopping has to send the pending change first and the despawn after it: in the other order
    // the client would have no object left to apply the 3 to. The steps that follow only let the
    // client receive.
    harness.Host().StopServer();  // in the same frame, before any network step
    harness.Step(RoundTrip);
    EXPECT_EQ(received, std::vector<std::int32_t>{3}) << "the last change went out before the stop";
    EXPECT_EQ(ClientCrate(harness.Client(0), id), nullptr) << "and the despawn with it";
}

// Counts its network steps and can run something from one of them.
class Stopwatch : public NetworkBehaviour {
public:
    int ticks = 0;
    std::function<void()> duringTick;
    void OnNetworkTick() override {
        ++ticks;
        if (duringTick) {
            // The callback is taken out and the member cleared before it runs, so it fires once
            // and may set a new one. The explicit clear is needed because a moved-from
            // std::function is not guaranteed to be empty.
            auto run = std::move(duringTick);
            duringTick = nullptr;
            run();
        }
    }
};

// Crate comes before Stopwatch, so it keeps behaviour index 0 and the stopwatch gets 1.
void RegisterCrateAndStopwatch(NetworkManager& manager) {
    manager.RegisterTemplate(CrateTemplate());
    manager.RegisterTemplate({"Stopwatch", [](Engine::GameObject& root) {
                                  root.AddComponent<NetworkObject>();
                                  root.AddComponent<Crate>();
                                  root.AddComponent<Stopwatch>();
                              }});
}

TEST_F(NetworkManagerTest, ObjectsSpawnedOrDespawnedDuringATickCountFromTheNextOne) {
    NetTestHarness harness(1, RegisterCrateAndStopwatch);
    harness.Step(ConnectSteps);
    auto spawn = [&harness] {
        NetworkObject* made =
            harness.Host().InstantiatePooled("Stopwatch", Engine::Vector3(), Engine::Quaternion::Identity());
        EXPECT_TRUE(harness.Host().Spawn(made));
        return made->GetComponent<Stopwatch>();
    };
    Stopwatch* first = spawn();
    Stopwatch* doomed = spawn();
    harness.Step();
    EXPECT_EQ(first->ticks, 1) << "a host's shared object ticks once per step";
    EXPECT_EQ(doomed->ticks, 1);

    Stopwatch* late = nullptr;
    // The callback runs inside the tick of the first object, before the doomed one has had its
    // turn. One object is added and another removed while the manager is going through them, so a
    // plain loop over a live list would not do. The variable late stays null until this has run.
    first->duringTick = [&] {
        late = spawn();
        harness.Host().Despawn(doomed->GetNetworkObject());
    };
    harness.Step();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->ticks, 0) << "spawned during the tick: not in it";
    EXPECT_EQ(doomed->ticks, 1) << "despawned earlier in the same tick";
    // Two more steps bring the late object from 0 to 2 and the first from 2 to 4, while the doomed
    // one stays at 1.
    harness.Step(RoundTrip);
    EXPECT_EQ(late->ticks, RoundTrip);
    EXPECT_EQ(doomed->ticks, 1);
    EXPECT_EQ(first->ticks, 2 + RoundTrip);
    NetworkObject* copy = harness.Client(0).FindClientObject(late->ObjectId());
    ASSERT_NE(copy, nullptr);
    // Only a lower bound, since the count depends on the step in which the copy arrived.
    EXPECT_GE(copy->GetComponent<Stopwatch>()->ticks, 1) << "the client's copy ticks on the client";
}

TEST_F(NetworkManagerTest, UnchangedObjectsSendNoBytes) {
    // The same scripted changes on one crate, beside no other objects and beside
    // fifty idle ones (one of them written its own value again each step).
    auto bytesSent = [](int idleCount) {
        NetTestHarness harness(2, RegisterCrate);
        harness.Step(ConnectSteps);
        NetworkObject* busyObject =
            harness.Host().InstantiatePooled("Crate", Engine::Vector3(), Engine::Quaternion::Identity());
        harness.Host().Spawn(busyObject);
        Crate* busy = busyObject->GetComponent<Crate>();
        std::vector<Crate*> idle;
        for (int i = 0; i < idleCount; ++i) {
            NetworkObject* made =
                harness.Host().InstantiatePooled("Crate", Engine::Vector3(), Engine::Quaternion::Identity());
            harness.Host().Spawn(made);
            idle.push_back(made->GetComponent<Crate>());
        }
        // Lets the spawns go out first; otherwise the fifty idle crates would add their own spawn
        // bytes to the measured part.
        harness.Step(RoundTrip);
        const std::uint64_t before = harness.Host().BytesSentToClients();
        for (int step = 0; step < 30; ++step) {
            // Ten writes, at steps 0, 3 and so on up to 27. The first writes 0 over the initial 0,
            // so nine of them change the value.
            if (step % 3 == 0) {
                busy->Score.Set(step);
            }
            // Writing an equal value must not mark the crate as changed; if it did, this one would
            // add bytes in each of the thirty steps.
            if (!idle.empty()) {
                idle.front()->Score.Set(idle.front()->Score.Value());
            }
            harness.Step();
        }
        return harness.Host().BytesSentToClients() - before;
    };
    const std::uint64_t alone = bytesSent(0);
    // Guards the comparison below, which would also hold if nothing at all had been sent.
    EXPECT_GT(alone, 0u);
    // The match is exact, so even one byte per idle object, such as an empty entry, fails the
    // test.
    EXPECT_EQ(bytesSent(50), alone);
}

TEST_F(NetworkManagerTest, MalformedMessagesFromAClientAreRefusedWithAReason) {
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    // The sender owns the crate, so its calls get past the ownership check. From anyone else they
    // would be dropped silently, and neither the refusal count nor the log would show the reason.
    Crate* crate = SpawnCrate(harness, ConnectionOf(harness, 0));
    harness.Step();

    // Writes a correct frame with the true body length around the given indices and argument
    // bytes, so that a case fails for its content and not for its framing.
    auto rpc = [&](std::uint32_t behaviour, std::uint32_t call, std::vector<std::uint8_t> arguments) {
        NetWriter body;
        body.WriteInt32(crate->ObjectId());
        body.WriteUInt32(behaviour);
        body.WriteUInt32(call);
        body.WriteRaw(arguments);
        NetWriter message;
        message.WriteByte(static_cast<std::uint8_t>(NetMessage::Rpc));
        message.WriteUInt32(static_cast<std::uint32_t>(body.Length()));
        message.WriteRaw(body.Data());
        return message.Data();
    };
    const auto addScore = static_cast<std::uint32_t>(crate->AddScore.RpcIndex());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> segment;
        const char* reason;
    };
    // Each case breaks one thing: behaviour 5 on an object that has only behaviour 0, a call
    // number that does not exist, or AddScore with no argument bytes and then with one too many.
    const Case cases[] = {
        {"length beyond the segment",
         {static_cast<std::uint8_t>(NetMessage::Rpc), 0x40, 0x01},
         "bad framing"},
        {"unknown type", {0x63, 0x00}, "unknown message type"},
        {"a spawn from a client", {static_cast<std::uint8_t>(NetMessage::Spawn), 0x00}, "may not send"},
        {"no such behaviour", rpc(5, addScore, {0x02}), "no behaviour 5"},
        {"no such call", rpc(0, 40, {}), "no call 40"},
        {"observers call from a client", rpc(0, static_cast<std::uint32_t>(crate->Cue.RpcIndex()), {0x00}),
         "does not run on the server"},
        {"arguments cut short", rpc(0, addScore, {}), "truncated"},
        {"extra argument bytes", rpc(0, addScore, {0x02, 0x02}), "unexpected bytes"},
        {"fragment of a huge message",
         {static_cast<std::uint8_t>(NetMessage::Fragment), 0x05, 0x80, 0x80, 0x80, 0x01, 0x00},
         "too large"},
        {"fragment longer than its message",
         {static_cast<std::uint8_t>(NetMessage::Fragment), 0x04, 0x02, 0x01, 0x02, 0x03},
         "longer than their message"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a reason logged by an earlier one cannot satisfy the
        // check.
        _log.Clear();
        const std::uint64_t refusedBefore = harness.Host().RefusedMessages();
        harness.ClientTransport(0).SendToServer(Channel::Reliable, c.segment);
        harness.Step();
        EXPECT_EQ(harness.Host().RefusedMessages(), refusedBefore + 1) << c.name;
        EXPECT_TRUE(_log.Contains(c.reason, Engine::LogLevel::Warning)) << c.name;
        // A refused message must have no partial effect, which matters most for the AddScore cases
        // whose arguments are only partly wrong.
        EXPECT_EQ(crate->Score.Value(), 0) << c.name;
    }
    // The connection survives and honest calls still work.
    ClientCrate(harness.Client(0), crate->ObjectId())->AddScore.Send(4);
    harness.Step(2);
    EXPECT_EQ(crate->Score.Value(), 4);
}

}  // namespace
}  // namespace Platform::Netcode

namespace Platform::Netcode {
namespace {

// Puts the type byte and the body's length in front of the body. The frame is thus correct, and
// what a case gets wrong lies in the body or in the choice of type.
std::vector<std::uint8_t> Message(NetMessage type, const NetWriter& body) {
    NetWriter message;
    message.WriteByte(static_cast<std::uint8_t>(type));
    message.WriteUInt32(static_cast<std::uint32_t>(body.Length()));
    message.WriteRaw(body.Data());
    return message.Data();
}

TEST(NetworkManagerClientSide, MalformedMessagesFromTheServerAreRefusedWithAReason) {
    // This test has no fixture, so it captures the log itself. The capture is declared ahead of
    // the harness and so outlives it.
    Engine::LogCapture log;
    NetTestHarness harness(1, RegisterCrate);
    harness.Step(ConnectSteps);
    NetworkObject* crate =
        harness.Host().InstantiatePooled("Crate", Engine::Vector3(), Engine::Quaternion::Identity());
    harness.Host().Spawn(crate);
    harness.Step(RoundTrip);
    const int id = crate->ObjectId();

    // The fields must stay in the order the client reads them, ending with the number of
    // behaviours and one empty count for each. A case can thus claim a wrong number of behaviours
    // without being cut short.
    auto spawn = [](const std::string& templateName, std::int32_t objectId, std::int32_t behaviours) {
        NetWriter body;
        body.WriteInt32(objectId);
        body.WriteUInt32(0);
        body.WriteString(std::string_view(templateName));
        body.WriteInt32(-1);
        body.WriteVector3(Engine::Vector3());
        body.WriteQuaternion(Engine::Quaternion::Identity());
        body.WriteCount(behaviours);
        for (std::int32_t i = 0; i < behaviours; ++i) {
            body.WriteCount(0);  // room for the counts, so that the check named is the one that fails
        }
        return Message(NetMessage::Spawn, body);
    };
    // A change to one object, one behaviour and one list, holding a single operation. Only the
    // operation and the index vary, and the rest is valid, so the client gets as far as checking
    // those two.
    auto listChange = [id](std::uint8_t operation, std::int32_t index) {
        NetWriter body;
        body.WriteInt32(id);
        body.WriteUInt32(0);
        body.WriteCount(1);
        body.WriteUInt32(2);  // the Ingredients list
        body.WriteCount(1);
        body.WriteByte(operation);
        body.WriteInt32(index);
        body.WriteString(std::string_view("x"));
        return Message(NetMessage::SyncState, body);
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> segment;
        const char* reason;
    };
    // Ids 90 and 91 are not in use, so those spawns fail on their template name and behaviour
    // count (3 claimed, 1 in the template). The live id uses the right count of 1. Setting index 5
    // fails because the list is empty, and operation 9 lies past the six known ones.
    const Case cases[] = {
        {"unknown template", spawn("../Secret", 90, 0), "unknown template"},
        {"spawn of a live id", spawn("Crate", id, 1), "already spawned"},
        {"behaviours differ", spawn("Crate", 91, 3), "different set of behaviours"},
        {"changes for nobody",
         [] {
             NetWriter body;
             body.WriteInt32(77);
             body.WriteUInt32(0);
             body.WriteCount(0);
             return Message(NetMessage::SyncState, body);
         }(),
         "unknown object 77"},
        {"set beyond the list", listChange(2, 5), "index out of range"},
        {"unknown list operation", listChange(9, 0), "unknown list operation"},
        {"a ready from the server", Message(NetMessage::Ready, NetWriter()), "may not send"},
    };
    for (const Case& c : cases) {
        log.Clear();
        const std::uint64_t before = harness.Client(0).RefusedMessages();
        // Sent by the host's transport to this client's id, so the manager on the host neither
        // builds nor checks it.
        harness.HostTransport().SendToClient(Channel::Reliable, c.segment, harness.Client(0).LocalClientId());
        harness.Step();
        EXPECT_EQ(harness.Client(0).RefusedMessages(), before + 1) << c.name;
        EXPECT_TRUE(log.Contains(c.reason, Engine::LogLevel::Warning)) << c.name;
    }
    // The one object left is the crate spawned at the start. A refused spawn must not leave an
    // entry behind, or a later valid spawn with that id would be taken for a duplicate.
    EXPECT_EQ(harness.Client(0).ClientObjects().size(), 1u) << "nothing half-made stays behind";
    EXPECT_EQ(harness.Client(0).FindClientObject(90), nullptr);
    EXPECT_EQ(harness.Client(0).FindClientObject(91), nullptr);
}

}  // namespace
}  // namespace Platform::Netcode
