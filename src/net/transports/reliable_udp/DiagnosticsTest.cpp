/*
 * Tests the telemetry counters, the latency simulator and the values carried by violation events.
 * The simulator tests send datagrams through a fixture whose sender and scheduler only record what
 * they are given, so delays are checked without any waiting. A datagram therefore ends up in one
 * of three places: dropped, in Sent at once, or in the scheduler until RunAll.
 */
#include "net/transports/reliable_udp/LatencySimulator.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/EventArgs.h"
#include "net/transports/reliable_udp/Telemetry.h"

#include <gtest/gtest.h>

#include <vector>

namespace QuorvelSocket::Diagnostics {
namespace {

const Core::IPEndPoint Target{Core::IPAddress::V4(127, 0, 0, 1), 7770};

// Keeps delayed sends until the test runs them.
class ManualScheduler : public IDelayedSendScheduler {
public:
    // Stores the delay and the send side by side without running it, so a test can check the delay
    // before anything goes out.
    void SendAfter(std::chrono::milliseconds delay, std::function<void()> send) override {
        Delays.push_back(delay);
        Sends.push_back(std::move(send));
    }
    // Runs the stored sends in the order they were scheduled, whatever their delays, and then
    // forgets them; Delays is kept.
    void RunAll() {
        for (auto& send : Sends) {
            send();
        }
        Sends.clear();
    }
    std::vector<std::chrono::milliseconds> Delays;
    std::vector<std::function<void()>> Sends;
};

TEST(Telemetry, CountsOnlyWhenEnabled) {
    Telemetry off(false);
    off.OnReceived(100);
    off.OnSent(50);
    off.OnSecurityDroppedReceived();
    off.OnReliableResend();
    off.OnLost();
    // One sum over seven counters, each of which would have gone up had counting been on.
    EXPECT_EQ(off.BytesIn() + off.PacketsIn() + off.BytesOut() + off.PacketsOut() +
                  off.PacketsDroppedIn() + off.ReliableResends() + off.PacketsLost(),
              0);

    Telemetry on(true);
    on.OnReceived(100);
    on.OnReceived(20);
    on.OnSent(50);
    // A simulated loss counts as a dropped outgoing packet and leaves the sent packets and bytes
    // alone.
    on.OnLatencyDroppedSent();
    EXPECT_EQ(on.BytesIn(), 120);
    EXPECT_EQ(on.PacketsIn(), 2);
    EXPECT_EQ(on.BytesOut(), 50);
    EXPECT_EQ(on.PacketsOut(), 1);
    EXPECT_EQ(on.PacketsDroppedOut(), 1);
}

// The simulator shares Config, so a test can change settings after construction; Config must be
// declared before it. Sender captures this, so a fixture must stay where it was built and not be
// copied.
struct SimulatorFixture {
    std::shared_ptr<Core::LatencySimulatorConfig> Config = std::make_shared<Core::LatencySimulatorConfig>();
    LatencySimulator Simulator{Config};
    ManualScheduler Scheduler;
    std::vector<std::vector<std::uint8_t>> Sent;
    LatencySimulator::Sender Sender = [this](std::span<const std::uint8_t> datagram, const Core::IPEndPoint&) {
        // The span is only a view of the datagram, so the bytes are copied for later comparison.
        Sent.emplace_back(datagram.begin(), datagram.end());
    };
};

TEST(LatencySimulator, FullLossSendsNothing) {
    SimulatorFixture f;
    // A chance of 1 is certain loss, so all 20 attempts must be dropped, neither sent nor
    // scheduled.
    f.Config->PacketLossChance = 1;
    const std::uint8_t datagram[] = {1, 2};
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(f.Simulator.Process(datagram, Target, f.Sender, f.Scheduler).Dropped);
    }
    EXPECT_TRUE(f.Sent.empty());
    EXPECT_TRUE(f.Scheduler.Sends.empty());
}

TEST(LatencySimulator, BaseLatencyDelaysACopyOfEveryDatagram) {
    SimulatorFixture f;
    f.Config->BaseLatencyMilliseconds = 100;
    std::vector<std::uint8_t> datagram = {4, 5, 6};
    f.Simulator.Process(datagram, Target, f.Sender, f.Scheduler);
    ASSERT_EQ(f.Scheduler.Delays.size(), 1u);
    EXPECT_EQ(f.Scheduler.Delays[0], std::chrono::milliseconds(100));
    EXPECT_TRUE(f.Sent.empty());
    // The caller's buffer goes back (an acknowledgement released its record) before the send.
    datagram.assign({0, 0, 0});
    datagram.clear();
    // Overwriting, clearing and shrinking the buffer shows that the scheduled send works from its
    // own copy; one that still read this memory would not deliver 4, 5, 6.
    datagram.shrink_to_fit();
    f.Scheduler.RunAll();
    ASSERT_EQ(f.Sent.size(), 1u);
    EXPECT_EQ(f.Sent[0], (std::vector<std::uint8_t>{4, 5, 6}));
}

// The upper bounds are exclusive: a jitter of 1 can only give 0, and an extra delay of 0 adds
// nothing even when every datagram is chosen for reordering.
TEST(LatencySimulator, ExclusiveBoundsAddNothingAtOneOrZero) {
    SimulatorFixture f;
    f.Config->JitterMilliseconds = 1;
    f.Config->ReorderChance = 1;
    f.Config->OutOfOrderExtraDelayMilliseconds = 0;
    // A fixed seed makes every run draw the same numbers.
    std::mt19937_64 random(7);
    for (int i = 0; i < 50; ++i) {
        const auto plan = f.Simulator.Decide(random);
        EXPECT_FALSE(plan.Dropped);
        EXPECT_EQ(plan.DelayMilliseconds, 0u);
    }
    const std::uint8_t datagram[] = {9};
    f.Simulator.Process(datagram, Target, f.Sender, f.Scheduler);
    EXPECT_EQ(f.Sent.size(), 1u);  // no delay: sent at once

    f.Config->JitterMilliseconds = 10;
    f.Config->OutOfOrderExtraDelayMilliseconds = 100;
    for (int i = 0; i < 50; ++i) {
        // Jitter 10 gives at most 9 and extra delay 100 at most 99, so the longest delay is 108,
        // just below the limit of 109.
        EXPECT_LT(f.Simulator.Decide(random).DelayMilliseconds, 9u + 99u + 1u);
    }
}

TEST(LatencySimulator, MissingSettingsAreRefused) {
    try {
        LatencySimulator simulator(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Core::ArgumentNullError& error) {
        // The error names the refused argument, so the test need not read the message text.
        EXPECT_EQ(error.ParamName(), "config");
    }
}

TEST(ViolationEventArgs, TimeOutCarriesNoConnection) {
    Core::Events::ViolationEventArgs timeout{Target, 42, Core::Events::ViolationReason::Timeout,
                                             nullptr, 0, std::nullopt,
                                             Core::Events::ViolationAction::Kick};
    EXPECT_EQ(timeout.Connection, nullptr);
    EXPECT_FALSE(timeout.Details.has_value());
    // Pins the numeric values, so that inserting or reordering enumerators is noticed.
    EXPECT_EQ(static_cast<int>(Core::Events::ViolationReason::UnknownPacket), 6);
    EXPECT_EQ(static_cast<int>(Core::Events::ViolationAction::KickAndBlacklist), 3);
    EXPECT_EQ(static_cast<int>(Core::Events::ConnectionRejectedReason::ServerFull), 5);
    EXPECT_EQ(Core::FilterResultName(Core::FilterResult::RateLimited), "RateLimited");
}

}  // namespace
}  // namespace QuorvelSocket::Diagnostics
