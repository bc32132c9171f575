/*
 * Runs the online transport end to end in one process, with simulated devices in place of real
 * players. Each test adds peers, starts one as host, lets the others dial it and then moves the
 * simulation on frame by frame. Subscriptions made when a peer is added write the events and
 * packets it hears into that peer's own record, and the checks compare those records, the server's
 * list of connections and the captured log. Waits cost no real time, as the clock is a manual one
 * that only the stepping helper advances.
 */
#include "net/transports/eos_p2p/Quillnet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "net/transports/eos_p2p/ClientHostPeer.h"
#include "net/transports/eos_p2p/ClientPeer.h"
#include "net/transports/eos_p2p/CommonPeer.h"
#include "net/transports/eos_p2p/ServerPeer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/EosTestDevices.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"

namespace Hobnook::Net::Transports {
namespace {

using namespace Platform::Eos;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Netcode::Channel;
using Platform::Netcode::InMemoryNetwork;
using Platform::Netcode::InMemoryTransport;
using Platform::Netcode::LocalConnectionState;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::RemoteConnectionState;
using Platform::Netcode::TransportMultiplexer;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Puts channel and payload into one string, so that a single vector comparison checks content,
// channel and order together. A reliable "pose" becomes "R:pose"; a channel other than Reliable
// gets "U:".
std::string Tagged(Channel channel, std::span<const std::uint8_t> bytes) {
    return (channel == Channel::Reliable ? "R:" : "U:") + Text(bytes);
}

// One device with the networking layer's multiplexer: a loopback stand-in
// at index 0 and the online transport at index 1, and what it heard.
struct Peer {
    // Points into the fixture's devices, which own it.
    EosTestDevices::Device* Device = nullptr;
    // Stays usable after the multiplexer has been handed to its owner, which is either OwnedMux or
    // the manager.
    TransportMultiplexer* Mux = nullptr;
    // Set only for a peer without a manager; otherwise the manager is given the multiplexer and
    // this stays null.
    std::unique_ptr<TransportMultiplexer> OwnedMux;
    // Null for a peer whose multiplexer is polled directly by Step.
    NetworkManager* Manager = nullptr;
    Quillnet* Transport = nullptr;

    std::vector<std::string> Remote;                     // "started 3", "stopped 32767", by the transport's ids
    std::map<int, std::vector<std::string>> FromClient;  // server side, by the transport's connection id
    std::vector<std::string> FromServer;                 // client side
    // Needed because tests send and kick through the multiplexer, which wants its own ids, while
    // the records here use the transport's. Entries are not removed when a connection stops.
    std::map<int, int> MuxIdOf;                          // transport id -> multiplexer id
    std::vector<LocalConnectionState> ServerStates;
    std::vector<LocalConnectionState> ClientStates;

    std::string User() const { return Device->User.ToString(); }
    // Finds the server's record for the guest's user, or gives -1. A record appears as soon as the
    // host accepts, before the link is established, so a positive id alone does not prove a
    // working connection.
    int ConnectionIdOf(const Peer& guest) const {
        for (const Connection& record : Transport->Server().Clients()) {
            if (record.RemoteUserId == guest.Device->User) {
                return record.Id;
            }
        }
        return -1;
    }
};

// Owns the simulated world and the peers. A usual test calls AddPeer, StartHost and Join in that
// order, then sends and steps.
class QuillnetTest : public ::testing::Test {
protected:
    // The subscriptions hold raw Peer pointers, and the peers are destroyed before the runtime
    // that holds the managers. Stopping here lets the last state changes arrive while those
    // records still exist.
    ~QuillnetTest() override {
        // Stop the networking before the runtime takes the managers down.
        for (Peer& peer : peers) {
            if (peer.Manager != nullptr) {
                peer.Manager->StopClient();
                peer.Manager->StopServer();
            }
        }
    }

    // With loggedIn false the device has no user yet and the transport is told to authenticate by
    // itself when it starts. With withManager the networking manager takes the multiplexer and
    // drives it. The returned reference stays valid when more peers are added.
    Peer& AddPeer(const std::string& deviceKey, bool withManager = false, bool loggedIn = true) {
        Peer& peer = peers.emplace_back();
        peer.Device = loggedIn ? &devices.AddLoggedInDevice(deviceKey) : &devices.AddDevice(deviceKey);
        auto mux = std::make_unique<TransportMultiplexer>();
        // The order of the two AddTransport calls fixes the indices: the in-memory one becomes 0
        // and the online one 1, which SetClientTransport(1) below and GetTransport(1) in the tests
        // rely on.
        mux->AddTransport(std::make_unique<InMemoryTransport>(network));
        auto transport = std::make_unique<Quillnet>();
        // Taken before the move below, which gives the transport to the multiplexer and leaves the
        // local pointer null.
        peer.Transport = transport.get();
        // Ties the transport to this device's own platform. The peers share one process, so each
        // needs its own services to act as a separate player.
        transport->UseServices({peer.Device->Platform.get(), nullptr});
        transport->SetAutoAuthenticate(!loggedIn);
        mux->AddTransport(std::move(transport));
        mux->SetClientTransport(1);
        peer.Mux = mux.get();
        // Subscribes before anything is started, so the first Starting state is recorded too. Both
        // raw pointers must be set by now.
        Record(peer);
        if (withManager) {
            Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(deviceKey);
            peer.Manager = object->AddComponent<NetworkManager>();
            peer.Manager->SetTransport(std::move(mux));
        } else {
            peer.OwnedMux = std::move(mux);
        }
        return peer;
    }

    // Connection states are taken from the transport itself, so they carry its ids; packets are
    // taken from the multiplexer, whose ids are translated back. For the in-process client both
    // ways lead to 32767.
    static void Record(Peer& peer) {
        Peer* p = &peer;
        peer.Transport->OnRemoteConnectionState.Subscribe([p](const Platform::Netcode::RemoteConnectionStateArgs& a) {
            p->Remote.push_back((a.state == RemoteConnectionState::Started ? "started " : "stopped ") +
                                std::to_string(a.connectionId));
        });
        peer.Transport->OnServerConnectionState.Subscribe(
            [p](const Platform::Netcode::ServerConnectionStateArgs& a) { p->ServerStates.push_back(a.state); });
        peer.Transport->OnClientConnectionState.Subscribe(
            [p](const Platform::Netcode::ClientConnectionStateArgs& a) { p->ClientStates.push_back(a.state); });
        peer.Mux->OnRemoteConnectionState.Subscribe([p](const Platform::Netcode::RemoteConnectionStateArgs& a) {
            if (a.state == RemoteConnectionState::Started) {
                // A player who comes back under the same transport id overwrites the old entry, so
                // the map holds the latest multiplexer id.
                p->MuxIdOf[p->Mux->TransportConnection(a.connectionId).second] = a.connectionId;
            }
        });
        peer.Mux->OnServerReceivedData.Subscribe([p](const Platform::Netcode::ServerReceivedDataArgs& a) {
            p->FromClient[p->Mux->TransportConnection(a.connectionId).second].push_back(Tagged(a.channel, a.segment));
        });
        peer.Mux->OnClientReceivedData.Subscribe([p](const Platform::Netcode::ClientReceivedDataArgs& a) {
            p->FromServer.push_back(Tagged(a.channel, a.segment));
        });
    }

    // One frame first moves the simulated services, then the clock, then the runtime's routines,
    // and last lets each peer read what has arrived, so a packet delivered by the tick can be read
    // in the same frame. Step(4, 0.5) advances the clock by 2 s.
    void Step(int frames = 1, double seconds = 0.1) {
        for (int frame = 0; frame < frames; ++frame) {
            devices.TickAll();
            clock->Advance(seconds);
            runtime.RunFrame();
            for (Peer& peer : peers) {
                if (peer.Manager != nullptr) {
                    // The manager does its own polling in Tick, so the direct passes below are
                    // skipped for it.
                    peer.Manager->Tick();
                    continue;
                }
                // Both sides are polled on each peer, as a host has a server and an in-process
                // client at the same time.
                peer.Mux->IterateIncoming(true);
                peer.Mux->IterateIncoming(false);
            }
        }
    }

    // The condition is tested before each frame, so one that already holds costs no time, and once
    // more after the last frame. The default of 100 frames at 0.1 s gives up after 10 simulated
    // seconds.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100) {
        for (int frame = 0; frame < maxFrames && !condition(); ++frame) {
            Step();
        }
        return condition();
    }

    // The server has to start first: a client side started without it would dial a remote host
    // instead of joining in process. A failed ASSERT_TRUE marks the test as failed but returns
    // only from this helper.
    void StartHost(Peer& host) {
        ASSERT_TRUE(host.Mux->StartConnection(true));
        ASSERT_TRUE(host.Mux->StartConnection(false));
        ASSERT_TRUE(StepUntil([&] {
            return host.Transport->GetConnectionState(true) == LocalConnectionState::Started &&
                   host.Transport->ClientHost().GetLocalConnectionState() == LocalConnectionState::Started;
        }));
    }

    // Only begins the attempt. On return the guest may still be Starting, or already Stopped if
    // the dial failed at once, so callers wait or check the state themselves.
    void Dial(Peer& guest, const Peer& host) {
        guest.Transport->SetRemoteProductUserId(host.User());
        ASSERT_TRUE(guest.Mux->StartConnection(false));
    }

    static bool ClientStarted(const Peer& peer) {
        return peer.Transport->GetConnectionState(false) == LocalConnectionState::Started;
    }

    // Dials and waits until both ends see the connection.
    void Join(Peer& guest, const Peer& host) {
        // Only events after this point count. A returning player gets the same id, so "started N"
        // from an earlier visit would otherwise satisfy the wait too early.
        const std::size_t seen = host.Remote.size();
        Dial(guest, host);
        ASSERT_TRUE(StepUntil([&] {
            const int id = host.ConnectionIdOf(guest);
            const std::string started = "started " + std::to_string(id);
            // The guest's state and the host's record are not enough, because the record exists
            // before the link does; the fresh "started" event shows that the server has seen it
            // established.
            return ClientStarted(guest) && id > 0 &&
                   std::find(host.Remote.begin() + static_cast<std::ptrdiff_t>(seen), host.Remote.end(), started) !=
                       host.Remote.end();
        }));
    }

    // Connects two users on the socket without the server peer's say, as
    // another part of the host process could.
    void LinkDirectly(Peer& a, Peer& b) {
        // Each user accepts the other through the platform interface, bypassing both transports.
        // TickUntil then moves only the devices, so no peer polls in the meantime.
        a.Device->Platform->GetP2PInterface().AcceptConnection({a.Device->User, b.Device->User, {"Quillnet"}});
        b.Device->Platform->GetP2PInterface().AcceptConnection({b.Device->User, a.Device->User, {"Quillnet"}});
        ASSERT_TRUE(devices.TickUntil([&] {
            return a.Device->Platform->GetP2PInterface().IsEstablished(a.Device->User, b.Device->User, {"Quillnet"});
        }));
    }

    // The order of these members matters: they are destroyed from last to first, so the peers and
    // the multiplexers they own go before the runtime and the devices they point to.
    EosTestDevices devices;
    // Shared with the runtime, so that Step's Advance is the time the routines see. It must be
    // declared before the runtime, which is built from it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    std::shared_ptr<InMemoryNetwork> network = std::make_shared<InMemoryNetwork>();
    // A deque because adding at the end leaves existing elements in place. Tests keep Peer
    // references and the subscriptions keep Peer pointers, which a growing vector would
    // invalidate.
    std::deque<Peer> peers;
};

TEST_F(QuillnetTest, HostAndTwoGuestsExchangeReliableAndUnreliablePackets) {
    Peer& host = AddPeer("host");
    Peer& guestA = AddPeer("guest-a");
    Peer& guestB = AddPeer("guest-b");
    StartHost(host);
    Join(guestA, host);
    Join(guestB, host);

    const int idA = host.ConnectionIdOf(guestA);
    const int idB = host.ConnectionIdOf(guestB);
    EXPECT_NE(idA, idB);
    // The in-process client comes first because StartHost finishes before the first guest joins.
    EXPECT_EQ(host.Remote, (std::vector<std::string>{"started 32767", "started " + std::to_string(idA),
                                                     "started " + std::to_string(idB)}));
    EXPECT_EQ(host.Mux->GetConnectionAddress(host.MuxIdOf[idA]), guestA.User());
    EXPECT_EQ(host.Mux->GetConnectionAddress(host.MuxIdOf[idB]), guestB.User());
    EXPECT_EQ(host.Mux->GetConnectionAddress(host.MuxIdOf[Quillnet::CLIENT_HOST_ID]), host.User());

    // Exactly 1170 bytes, the largest size allowed, sent unreliably to show that it arrives whole
    // as one packet.
    const std::vector<std::uint8_t> big(Quillnet::MaxPacketSize, 'x');
    for (Peer* guest : {&guestA, &guestB}) {
        guest->Mux->SendToServer(Channel::Reliable, Bytes("hello from " + guest->User().substr(0, 4)));
        guest->Mux->SendToServer(Channel::Unreliable, Bytes("pose"));
    }
    // The host's own client uses the same calls as a guest, and its packet shows up under id 32767
    // on the server side.
    host.Mux->SendToServer(Channel::Reliable, Bytes("host's own"));
    host.Mux->SendToClient(Channel::Reliable, Bytes("welcome a"), host.MuxIdOf[idA]);
    host.Mux->SendToClient(Channel::Unreliable, big, host.MuxIdOf[idB]);
    host.Mux->SendToClient(Channel::Unreliable, Bytes("to self"), host.MuxIdOf[Quillnet::CLIENT_HOST_ID]);
    Step(3);

    EXPECT_EQ(host.FromClient[idA], (std::vector<std::string>{"R:hello from " + guestA.User().substr(0, 4), "U:pose"}));
    EXPECT_EQ(host.FromClient[idB], (std::vector<std::string>{"R:hello from " + guestB.User().substr(0, 4), "U:pose"}));
    EXPECT_EQ(host.FromClient[Quillnet::CLIENT_HOST_ID], std::vector<std::string>{"R:host's own"});
    EXPECT_EQ(guestA.FromServer, std::vector<std::string>{"R:welcome a"});
    EXPECT_EQ(guestB.FromServer, std::vector<std::string>{"U:" + std::string(big.begin(), big.end())});
    EXPECT_EQ(host.FromServer, std::vector<std::string>{"U:to self"});
    EXPECT_EQ(host.Mux->GetMtu(Channel::Reliable), Quillnet::MaxPacketSize);
}

TEST_F(QuillnetTest, NetworkManagersConnectOverTheTransportAndGuestsLogInThemselves) {
    Peer& host = AddPeer("host", true);
    Peer& guestA = AddPeer("guest-a", true, false);
    Peer& guestB = AddPeer("guest-b", true, false);
    ASSERT_TRUE(host.Manager->StartServer());
    ASSERT_TRUE(host.Manager->StartClient());
    for (Peer* guest : {&guestA, &guestB}) {
        guest->Transport->SetRemoteProductUserId(host.User());
        ASSERT_TRUE(guest->Manager->StartClient());
    }
    const bool connected = StepUntil(
        [&] {
            // The count of 3 is the host's own client plus the two guests.
            return host.Manager->IsClientConnected() && guestA.Manager->IsClientConnected() &&
                   guestB.Manager->IsClientConnected() && host.Manager->ClientCount() == 3;
        },
        300);
    ASSERT_TRUE(connected);
    EXPECT_NE(guestA.Manager->LocalClientId(), guestB.Manager->LocalClientId());
    EXPECT_NE(guestA.Manager->LocalClientId(), host.Manager->LocalClientId());
    // The guests went through the device login themselves.
    EXPECT_TRUE(ProductUserId::IsWellFormed(guestA.Transport->LocalProductUserId()));
    // Differing ids show that each guest logged in on its own device and not on a shared one.
    EXPECT_NE(guestA.Transport->LocalProductUserId(), guestB.Transport->LocalProductUserId());
}

TEST_F(QuillnetTest, PlayersKeepTheirIdsAcrossReconnectsAndAServerRestartGivesFreshOnes) {
    Peer& host = AddPeer("host");
    Peer& guestA = AddPeer("guest-a");
    Peer& guestB = AddPeer("guest-b");
    StartHost(host);
    Join(guestA, host);
    const int idA = host.ConnectionIdOf(guestA);

    ASSERT_TRUE(guestA.Mux->StopConnection(false));
    ASSERT_TRUE(StepUntil([&] { return host.ConnectionIdOf(guestA) < 0; }));
    EXPECT_EQ(host.Remote.back(), "stopped " + std::to_string(idA));
    // Once the record is gone, the old id gets the same answers as an unknown one: Stopped and an
    // empty address.
    EXPECT_EQ(host.Transport->GetRemoteConnectionState(idA), RemoteConnectionState::Stopped);
    EXPECT_EQ(host.Transport->GetConnectionAddress(idA), "");

    Join(guestB, host);
    Join(guestA, host);
    EXPECT_EQ(host.ConnectionIdOf(guestA), idA);
    const int idB = host.ConnectionIdOf(guestB);
    // The second guest joins while the first is away, yet gets the next number and not the free
    // one. The id stays reserved for the first player, who has just got it back.
    EXPECT_EQ(idB, idA + 1);

    // Kicked by the host, the same player comes back under the same id.
    ASSERT_TRUE(host.Mux->StopRemoteConnection(host.MuxIdOf[idA], true));
    // Checked without a step in between: the kick raises the stopped event before the call
    // returns.
    EXPECT_EQ(host.Remote.back(), "stopped " + std::to_string(idA));
    // A client that is still running refuses a second start, so the guest is stopped before it
    // dials again. The result is ignored, since the kick may already have stopped it.
    guestA.Transport->StopConnection(false);
    Step();
    Join(guestA, host);
    EXPECT_EQ(host.ConnectionIdOf(guestA), idA);

    ASSERT_TRUE(host.Transport->StopConnection(true));
    EXPECT_FALSE(host.Transport->StopConnection(true));
    EXPECT_EQ(host.ServerStates.back(), LocalConnectionState::Stopped);
    // The guests hear of it and stop.
    EXPECT_TRUE(StepUntil([&] {
        return guestA.Transport->GetConnectionState(false) == LocalConnectionState::Stopped &&
               guestB.Transport->GetConnectionState(false) == LocalConnectionState::Stopped;
    }));
    StartHost(host);
    Step();
    Join(guestA, host);
    // The restart forgets which player had which id, but numbering goes on upwards. If the ids
    // were 1 and 2 before, the first guest now gets at least 3.
    EXPECT_GT(host.ConnectionIdOf(guestA), idB);
}

TEST_F(QuillnetTest, InterruptedConnectionClosesAfterTheGraceEvenWhenRestored) {
    Peer& host = AddPeer("host");
    Peer& guestA = AddPeer("guest-a");
    Peer& guestB = AddPeer("guest-b");
    StartHost(host);
    Join(guestA, host);
    Join(guestB, host);
    const int idA = host.ConnectionIdOf(guestA);

    LogCapture log;
    devices.World().InterruptLink(host.User(), guestA.User(), "Quillnet");
    // This first step delivers the notice and uses up 0.5 s of the 3 s grace.
    Step(1, 0.5);
    EXPECT_TRUE(log.Contains("[ServerPeer] INTERRUPTED " + guestA.User() + " — 3s grace then proactive close"));
    // Restoring the link does not call off the pending close.
    devices.World().RestoreLink(host.User(), guestA.User(), "Quillnet");
    devices.World().InterruptLink(host.User(), guestA.User(), "Quillnet");  // a second notice starts no second close
    // Four more half seconds make 2.5 s since the notice, still below 3 s.
    Step(4, 0.5);
    EXPECT_EQ(host.ConnectionIdOf(guestA), idA) << "still within the grace";
    // Now 3.5 s have passed, so the close has run.
    Step(2, 0.5);
    EXPECT_LT(host.ConnectionIdOf(guestA), 0);
    EXPECT_EQ(std::count(host.Remote.begin(), host.Remote.end(), "stopped " + std::to_string(idA)), 1);
    EXPECT_GT(host.ConnectionIdOf(guestB), 0);
    EXPECT_TRUE(log.Contains("[ServerPeer] PROACTIVE CLOSE " + guestA.User()));
    // The guest is told and may come straight back.
    EXPECT_TRUE(StepUntil([&] { return guestA.Transport->GetConnectionState(false) == LocalConnectionState::Stopped; }));
    // Another 5 s, longer than the whole grace, so a second close started by the repeated notice
    // would have run by now and added to the count below.
    Step(10, 0.5);
    EXPECT_EQ(std::count(host.Remote.begin(), host.Remote.end(), "stopped " + std::to_string(idA)), 1);
    Join(guestA, host);
    EXPECT_EQ(host.ConnectionIdOf(guestA), idA);
}

TEST_F(QuillnetTest, StrangersAreRefusedAndTheirPacketsDroppedWithoutStallingOthers) {
    Peer& host = AddPeer("host");
    Peer& guest = AddPeer("guest");
    Peer& stranger = AddPeer("stranger");
    const ProductUserId member = guest.Device->User;
    // The user id is captured by value, so the predicate does not depend on the Peer. It rejects
    // the host's own user as well, yet StartHost succeeds: the in-process client is not put to the
    // predicate.
    host.Transport->SetAdmissionPredicate([member](const ProductUserId& player) { return player == member; });
    StartHost(host);
    Join(guest, host);

    LogCapture log;
    Dial(stranger, host);
    Step(5);
    EXPECT_TRUE(log.Contains("[ServerPeer] REFUSED " + stranger.User(), LogLevel::Warning));
    EXPECT_EQ(host.ConnectionIdOf(stranger), -1);
    EXPECT_FALSE(ClientStarted(stranger));
    // Ends the refused dial, so that the link made next does not come from the stranger's own
    // client.
    stranger.Transport->StopConnection(false);

    // Linked on the socket behind the server's back, the stranger floods the host and the guest.
    LinkDirectly(host, stranger);
    LinkDirectly(guest, stranger);
    // The packets go straight through the platform interface, because the stranger's transport is
    // stopped and would send nothing.
    P2PInterface& strangerP2P = stranger.Device->Platform->GetP2PInterface();
    for (int i = 0; i < 5; ++i) {
        SendPacketOptions options;
        options.LocalUserId = stranger.Device->User;
        options.Socket = {"Quillnet"};
        options.Data = Bytes("junk");
        options.RemoteUserId = host.Device->User;
        ASSERT_EQ(strangerP2P.SendPacket(options), Result::Success);
        options.RemoteUserId = guest.Device->User;
        ASSERT_EQ(strangerP2P.SendPacket(options), Result::Success);
    }
    // Puts the junk into the receivers' queues first, so the real packets sent next have to line
    // up behind it.
    devices.TickAll();
    guest.Mux->SendToServer(Channel::Reliable, Bytes("real"));
    host.Mux->SendToClient(Channel::Reliable, Bytes("real reply"), host.MuxIdOf[host.ConnectionIdOf(guest)]);
    devices.TickAll();
    devices.TickAll();
    // Five junk packets and the guest's real one: makes sure that the flood is really waiting
    // before the single pass below.
    ASSERT_GE(host.Device->Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount, 6u);

    // One pass each: the stranger's packets ahead in the queue hold nothing up.
    host.Mux->IterateIncoming(true);
    guest.Mux->IterateIncoming(false);
    EXPECT_EQ(host.FromClient[host.ConnectionIdOf(guest)], std::vector<std::string>{"R:real"});
    // Packets are filed by connection id, so a single key means that none of the junk was passed
    // on under another id.
    EXPECT_EQ(host.FromClient.size(), 1u);
    EXPECT_EQ(guest.FromServer, std::vector<std::string>{"R:real reply"});
    EXPECT_EQ(guest.Transport->Client().DroppedForeignPackets(), 5u);
    // The stranger's packets are taken off the queue as well as ignored; left there, they would
    // block what comes behind them.
    EXPECT_EQ(host.Device->Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount, 0u);
}

TEST_F(QuillnetTest, ZombieIsEvictedUnderTheSameIdAndADuplicateOfALivePeerIsIgnored) {
    Peer& host = AddPeer("host");
    Peer& guest = AddPeer("guest");
    StartHost(host);

    // The host's accept is lost on the way: its record never gets established.
    host.Device->Backend->ScriptResult("p2p.accept", Result::Success);
    Dial(guest, host);
    // Waits for the record only; Join would never succeed here, as the link does not come up.
    ASSERT_TRUE(StepUntil([&] { return host.ConnectionIdOf(guest) > 0; }));
    Step(5);
    const int id = host.ConnectionIdOf(guest);
    // The state query already answers Started for a record whose link was never established, while
    // the event list below shows no start for it. The two are not interchangeable.
    EXPECT_EQ(host.Transport->GetRemoteConnectionState(id), RemoteConnectionState::Started);
    EXPECT_EQ(host.Remote, std::vector<std::string>{"started 32767"});
    EXPECT_EQ(guest.Transport->GetConnectionState(false), LocalConnectionState::Starting);

    LogCapture log;
    guest.Transport->StopConnection(false);
    Join(guest, host);
    EXPECT_TRUE(log.Contains("[ServerPeer] EVICT zombie (accepted, never established) for " + guest.User()));
    EXPECT_EQ(host.ConnectionIdOf(guest), id);
    EXPECT_EQ(host.Transport->Server().Clients().size(), 1u);
    // The evicted record raises no "stopped", because its start was never announced. The one
    // "started" belongs to the second attempt.
    EXPECT_EQ(host.Remote, (std::vector<std::string>{"started 32767", "started " + std::to_string(id)}));

    // A second request from the live peer changes nothing.
    host.Device->Backend->InjectMessage(R"({"event":"p2p.request","localUserId":")" + host.User() +
                                        R"(","remoteUserId":")" + guest.User() + R"(","socket":"Quillnet"})");
    Step(3);
    EXPECT_TRUE(log.Contains("[ServerPeer] IGNORED duplicate from " + guest.User() + " — live established peer"));
    EXPECT_EQ(host.Transport->Server().Clients().size(), 1u);
    // Unchanged at two entries, so the live connection was not stopped and started again behind
    // the scenes.
    EXPECT_EQ(host.Remote.size(), 2u);
    guest.Mux->SendToServer(Channel::Reliable, Bytes("still here"));
    Step(3);
    EXPECT_EQ(host.FromClient[id], std::vector<std::string>{"R:still here"});
}

TEST_F(QuillnetTest, FailedStartsEndStoppedAndAThrowingCallLeavesNothingHalfDone) {
    LogCapture log;
    // A host whose login cannot make a device id.
    Peer& lonely = AddPeer("no-device-id", false, false);
    // Without a login, and not allowed to create a device id, the server's authentication has
    // nothing to use and ends in NotFound.
    lonely.Transport->MutableAuthConnectData().automaticallyCreateDeviceId = false;
    // Returns true although the start will fail: authentication finishes later, and its failure
    // shows only as a change to Stopped.
    ASSERT_TRUE(lonely.Transport->StartConnection(true));
    ASSERT_TRUE(StepUntil([&] { return lonely.Transport->GetConnectionState(true) == LocalConnectionState::Stopped; }));
    EXPECT_TRUE(log.Contains("[ServerPeer] Failed to authenticate with EOS Connect. NotFound", LogLevel::Error));
    EXPECT_EQ(lonely.ServerStates, (std::vector<LocalConnectionState>{LocalConnectionState::Starting,
                                                                      LocalConnectionState::Stopped}));

    Peer& host = AddPeer("host");
    Peer& guest = AddPeer("guest");
    StartHost(host);

    // A guest given a malformed host id.
    guest.Transport->SetRemoteProductUserId("not-a-user");
    // True again, although the client is Stopped by the time the call returns. A caller has to
    // look at the state and not at the result.
    ASSERT_TRUE(guest.Transport->StartConnection(false));
    EXPECT_EQ(guest.Transport->GetConnectionState(false), LocalConnectionState::Stopped);
    EXPECT_TRUE(log.Contains("[ClientPeer] AcceptConnection failed with error: InvalidUser", LogLevel::Error));

    // The guest's dial throws: it ends Stopped and may dial again.
    guest.Device->Backend->ThrowOnNextRequest("p2p.accept");
    Dial(guest, host);
    EXPECT_EQ(guest.Transport->GetConnectionState(false), LocalConnectionState::Stopped);
    EXPECT_TRUE(log.Contains("[ClientPeer] AcceptConnection failed with error: UnexpectedError", LogLevel::Error));

    // The host's accept throws: the record is rolled back and the id kept for the next try.
    host.Device->Backend->ThrowOnNextRequest("p2p.accept");
    Dial(guest, host);
    Step(5);
    EXPECT_TRUE(log.Contains("[ServerPeer] Failed to accept connection from " + guest.User(), LogLevel::Error));
    // The server lists no one at this point although the host's own client is running, as that
    // client is not among these records.
    EXPECT_TRUE(host.Transport->Server().Clients().empty());
    guest.Transport->StopConnection(false);
    Join(guest, host);
    EXPECT_GT(host.ConnectionIdOf(guest), 0);
}

TEST_F(QuillnetTest, InProcessClientGivesUpWhenTheServerDoesNotStartInThirtySeconds) {
    Peer& host = AddPeer("slow-host", false, false);
    AuthData& login = host.Transport->MutableAuthConnectData();
    // Far longer than the in-process client's 30 s, so the login does not time out first and the
    // server stays in Starting for the whole test.
    login.timeout = 120.0f;
    // The login request gets no answer, which holds the server in Starting.
    host.Device->Backend->DropNextAnswer("connect.login");
    ASSERT_TRUE(host.Transport->StartConnection(true));
    ASSERT_TRUE(host.Transport->StartConnection(false));
    EXPECT_EQ(host.Transport->ClientHost().GetLocalConnectionState(), LocalConnectionState::Starting);
    Step(95, 0.3);  // 28.5 s
    EXPECT_EQ(host.Transport->ClientHost().GetLocalConnectionState(), LocalConnectionState::Starting);
    // Six more frames bring the total to 101 × 0.3 = 30.3 s, just past the limit.
    Step(6, 0.3);
    EXPECT_EQ(host.Transport->ClientHost().GetLocalConnectionState(), LocalConnectionState::Stopped);
    // Only the in-process client gives up; the server goes on waiting for its login.
    EXPECT_EQ(host.Transport->GetConnectionState(true), LocalConnectionState::Starting);
    EXPECT_EQ(host.ClientStates, (std::vector<LocalConnectionState>{LocalConnectionState::Starting,
                                                                    LocalConnectionState::Stopped}));
}

TEST_F(QuillnetTest, FullServerRefusesTheNextPlayer) {
    Peer& host = AddPeer("host");
    Peer& first = AddPeer("first");
    Peer& second = AddPeer("second");
    host.Mux->GetTransport(1)->SetMaximumClients(1);
    EXPECT_EQ(host.Transport->GetMaximumClients(), 1);
    StartHost(host);
    // Fits within the limit of 1 although the host's own client is already connected, so that
    // client takes no place.
    Join(first, host);

    LogCapture log;
    Dial(second, host);
    Step(5);
    EXPECT_TRUE(log.Contains("[ServerPeer] REFUSED " + second.User() + " — server full", LogLevel::Warning));
    EXPECT_EQ(host.ConnectionIdOf(second), -1);
    EXPECT_FALSE(ClientStarted(second));
    // Told of the refusal, the guest stops instead of waiting in Starting.
    EXPECT_EQ(second.Transport->GetConnectionState(false), LocalConnectionState::Stopped);
    EXPECT_EQ(host.Transport->Server().Clients().size(), 1u);
}

TEST_F(QuillnetTest, SidesStartInTheRightPeerAndRefuseASecondStart) {
    Peer& host = AddPeer("host");
    Peer& guest = AddPeer("guest");
    LogCapture log;

    // Before its server starts, the host's client side would dial; once it
    // starts, a running guest client gives way to the in-process client.
    Dial(host, guest);
    EXPECT_EQ(host.Transport->GetConnectionState(false), LocalConnectionState::Starting);
    // The refused second call leaves the running attempt as it is.
    EXPECT_FALSE(host.Transport->StartConnection(false));
    EXPECT_TRUE(log.Contains("Client is already running.", LogLevel::Error));
    // Starting the server stops the dialing client and brings up the in-process one without a
    // further StartConnection(false).
    ASSERT_TRUE(host.Transport->StartConnection(true));
    EXPECT_EQ(host.Transport->Client().GetLocalConnectionState(), LocalConnectionState::Stopped);
    EXPECT_NE(host.Transport->ClientHost().GetLocalConnectionState(), LocalConnectionState::Stopped);
    // The client-side state now comes from the in-process client and no longer from the stopped
    // dialing one.
    EXPECT_EQ(host.Transport->GetConnectionState(false), host.Transport->ClientHost().GetLocalConnectionState());
    EXPECT_FALSE(host.Transport->StartConnection(true));
    EXPECT_TRUE(log.Contains("Server is already running.", LogLevel::Error));
    ASSERT_TRUE(StepUntil(
        [&] { return host.Transport->ClientHost().GetLocalConnectionState() == LocalConnectionState::Started; }));
    // The id 32767 has no record on the server, so this query says Stopped even while the
    // in-process client runs. Its address, checked next, is answered all the same.
    EXPECT_EQ(host.Transport->GetRemoteConnectionState(Quillnet::CLIENT_HOST_ID), RemoteConnectionState::Stopped);
    EXPECT_EQ(host.Transport->GetConnectionAddress(Quillnet::CLIENT_HOST_ID), host.User());
    EXPECT_EQ(host.Transport->GetConnectionAddress(999), "");
    EXPECT_FALSE(host.Transport->IsLocalTransport(Quillnet::CLIENT_HOST_ID));

    // An unknown id leads to a logged error and no exception.
    host.Transport->SendToClient(Channel::Reliable, Bytes("x"), 12345);
    EXPECT_TRUE(log.Contains("does not exist, data will not be sent.", LogLevel::Error));

    EXPECT_TRUE(host.Transport->StopConnection(false));
    EXPECT_EQ(host.Remote.back(), "stopped 32767");
    EXPECT_FALSE(guest.Transport->StopConnection(false));
}

TEST_F(QuillnetTest, ChannelsMapToReliabilityAndAPeerNotStartedSendsNothing) {
    struct Case {
        std::uint8_t channel;
        PacketReliability reliability;
        bool delayed;
    };
    // Channel 7 is neither of the two used elsewhere and falls back to the unreliable mode; only
    // channel 0 is reliable and may be delivered late.
    const Case cases[] = {
        {0, PacketReliability::ReliableOrdered, true},
        {1, PacketReliability::UnreliableUnordered, false},
        {7, PacketReliability::UnreliableUnordered, false},
    };
    for (const Case& c : cases) {
        const CommonPeer::SendMode mode = CommonPeer::SendModeFor(c.channel);
        // The cast makes the failure message print a number, since a std::uint8_t would be written
        // as a character.
        EXPECT_EQ(mode.Reliability, c.reliability) << "channel " << int(c.channel);
        EXPECT_EQ(mode.AllowDelayedDelivery, c.delayed) << "channel " << int(c.channel);
    }

    Peer& host = AddPeer("host");
    Peer& guest = AddPeer("guest");
    ClientPeer& idle = guest.Transport->Client();
    // A peer that was never started reports InvalidState to its caller.
    EXPECT_EQ(idle.Send(guest.Device->User, host.Device->User, SocketId{"Quillnet"}, Channel::Reliable, Bytes("x")),
              Result::InvalidState);
    guest.Mux->SendToServer(Channel::Reliable, Bytes("x"));
    // Two ticks give a packet time to arrive, so the empty queue below means that none was sent.
    devices.TickAll();
    devices.TickAll();
    EXPECT_EQ(host.Device->Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount, 0u);
}

}  // namespace
}  // namespace Hobnook::Net::Transports
