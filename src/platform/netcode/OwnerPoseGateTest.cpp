#include "platform/netcode/OwnerPoseGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

namespace Platform::Netcode {
namespace {

using Verdict = OwnerPoseGate::Verdict;

constexpr double Interval = 1.0 / 30.0;
// 3 m/s is 0.1 m a tick; the slack is 0.05 m.
constexpr OwnerMoveLimit Limit{3.0f, 0.05f};

Engine::Vector3 AtX(float x) {
    return Engine::Vector3(x, 0.0f, 0.0f);
}

// A gate reset at the origin at server tick 100, owner ticks starting at 1000.
struct GateFixture {
    GateFixture() {
        gate.SetLimit(Limit);
        gate.Reset(AtX(0.0f), serverTick);
    }

    // One server tick passes, then the pose arrives.
    Verdict Arrive(std::uint32_t senderTick, float x, int serverTicksBefore = 1) {
        serverTick += static_cast<std::uint32_t>(serverTicksBefore);
        return gate.Decide({senderTick, AtX(x), true}, gate.LastGoodPosition(), serverTick, Interval);
    }

    OwnerPoseGate gate;
    std::uint32_t serverTick = 100;
};

TEST(OwnerPoseGate, TicksCompareAcrossTheWrap) {
    EXPECT_TRUE(OwnerPoseGate::IsNewer(6, 5));
    EXPECT_FALSE(OwnerPoseGate::IsNewer(5, 5));
    EXPECT_FALSE(OwnerPoseGate::IsNewer(4, 5));
    EXPECT_TRUE(OwnerPoseGate::IsNewer(2, 0xFFFFFFFEu));
    EXPECT_FALSE(OwnerPoseGate::IsNewer(0xFFFFFFFEu, 2));
}

TEST(OwnerPoseGate, LateAndRepeatedPosesAreDroppedWithoutMoving) {
    GateFixture fixture;
    EXPECT_EQ(fixture.Arrive(1000, 0.1f), Verdict::Taken);
    EXPECT_EQ(fixture.Arrive(1002, 0.3f, 2), Verdict::Taken) << "a lost pose in between is no matter";
    EXPECT_EQ(fixture.Arrive(1001, 0.2f, 0), Verdict::Stale) << "it came after a newer one";
    EXPECT_EQ(fixture.Arrive(1002, 0.3f, 0), Verdict::Stale) << "the same datagram twice";
    EXPECT_EQ(fixture.gate.LastGoodPosition(), AtX(0.3f));
    EXPECT_EQ(fixture.gate.LastSenderTick(), 1002u);
}

TEST(OwnerPoseGate, DistanceIsHeldToTheLimitOverTheClaimedTicks) {
    struct Case {
        const char* name;
        std::uint32_t senderTicksLater;  // after a pose taken at x = 0.1
        float x;
        Verdict verdict;
    };
    // Every case first takes a pose at 0.1, then waits 30 server ticks, so
    // the credit never limits what the owner claims here.
    const Case cases[] = {
        {"one tick at full speed, within the slack", 1, 0.1f + 0.1f + 0.04f, Verdict::Taken},
        {"one tick, just over", 1, 0.1f + 0.1f + 0.06f, Verdict::TooFar},
        {"three ticks (two lost) at full speed", 3, 0.1f + 0.3f + 0.04f, Verdict::Taken},
        {"three ticks, just over", 3, 0.1f + 0.3f + 0.06f, Verdict::TooFar},
        {"a jump across the kitchen", 1, 8.0f, Verdict::TooFar},
        {"backwards counts the same", 1, 0.1f - 0.2f, Verdict::TooFar},
    };
    for (const Case& c : cases) {
        GateFixture fixture;
        ASSERT_EQ(fixture.Arrive(1000, 0.1f), Verdict::Taken);
        EXPECT_EQ(fixture.Arrive(1000 + c.senderTicksLater, c.x, 30), c.verdict) << c.name;
        const float kept = c.verdict == Verdict::Taken ? c.x : 0.1f;
        EXPECT_EQ(fixture.gate.LastGoodPosition(), AtX(kept)) << c.name << ": the last good pose stays";
    }
}

TEST(OwnerPoseGate, AFloodOfSmallPosesInOneServerTickGainsNoMoreThanOneSlack) {
    GateFixture fixture;
    ASSERT_EQ(fixture.Arrive(1000, 0.1f), Verdict::Taken) << "spends the one tick of credit";
    // Two hundred poses, each a step just inside the slack and one owner tick
    // on, all in the next server tick.
    float tried = 0.1f;
    int taken = 0;
    for (std::uint32_t i = 1; i <= 200; ++i) {
        tried = fixture.gate.LastGoodPosition().x + 0.045f;
        taken += fixture.Arrive(1000 + i, tried, i == 1 ? 1 : 0) == Verdict::Taken ? 1 : 0;
    }
    EXPECT_LE(fixture.gate.LastGoodPosition().x, 0.1f + 0.1f + 0.05f + 1e-4f)
        << "one server tick at full speed and one slack";
    EXPECT_LE(taken, 6);
    // The slack is owed until the credit pays it back: the next tick's pose
    // may not have both a whole tick and the whole slack.
    const float x = fixture.gate.LastGoodPosition().x;
    EXPECT_EQ(fixture.Arrive(1300, x + 0.145f), Verdict::TooFar);
    EXPECT_EQ(fixture.Arrive(1301, x + 0.1f, 0), Verdict::Taken);
}

TEST(OwnerPoseGate, AFloodKeptUpOverManyServerTicksStaysWithinTheSpeed) {
    struct Case {
        const char* name;
        int posesPerServerTick;
        float step;
    };
    const Case cases[] = {
        {"ten small poses a tick", 10, 0.045f},
        {"three poses a tick just inside the slack", 3, 0.049f},
        {"one pose a tick at speed and slack", 1, 0.149f},
    };
    for (const Case& c : cases) {
        GateFixture fixture;
        std::uint32_t senderTick = 1000;
        constexpr int ServerTicks = 90;
        for (int tick = 0; tick < ServerTicks; ++tick) {
            for (int i = 0; i < c.posesPerServerTick; ++i) {
                fixture.Arrive(++senderTick, fixture.gate.LastGoodPosition().x + c.step, i == 0 ? 1 : 0);
            }
        }
        EXPECT_LE(fixture.gate.LastGoodPosition().x, 0.1f * ServerTicks + 0.05f + 1e-3f) << c.name;
    }
}

TEST(OwnerPoseGate, AnHonestOwnerWithJitterInItsFramesAndTheNetworkIsNeverRefused) {
    struct Case {
        const char* name;
        double senderTicksPerServerTick;  // its clock against the server's
        float metresPerServerTick;        // how fast it really goes
    };
    const Case cases[] = {
        {"in step, at eight tenths of the speed", 1.0, 0.08f},
        {"a clock a tenth fast", 1.1, 0.08f},
        {"a clock a tenth slow", 0.9, 0.08f},
        {"standing still", 1.0, 0.0f},
    };
    for (const Case& c : cases) {
        GateFixture fixture;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> sampling(-0.02f, 0.02f);  // frames against ticks
        std::uniform_int_distribution<int> arrivals(0, 3);              // poses the network lets through
        std::deque<std::pair<std::uint32_t, float>> inFlight;
        double senderClock = 1000.0;
        std::uint32_t lastSent = 1000;
        float truePosition = 0.0f;
        int refused = 0;
        for (int tick = 0; tick < 900; ++tick) {
            senderClock += c.senderTicksPerServerTick;
            truePosition += c.metresPerServerTick;
            while (lastSent < static_cast<std::uint32_t>(senderClock)) {
                ++lastSent;
                // Where it was at that tick of its own clock, as its frames sampled it.
                const double ownTime = static_cast<double>(lastSent - 1000) / c.senderTicksPerServerTick;
                const float sampled = static_cast<float>(ownTime) * c.metresPerServerTick + sampling(random);
                inFlight.emplace_back(lastSent, sampled);
            }
            // Held up and let through in bursts; what is let through is never
            // ahead of what was sent.
            int through = arrivals(random);
            int serverTicksBefore = 1;
            while (through-- > 0 && !inFlight.empty()) {
                const auto [senderTick, x] = inFlight.front();
                inFlight.pop_front();
                refused += fixture.Arrive(senderTick, x, serverTicksBefore) == Verdict::TooFar ? 1 : 0;
                serverTicksBefore = 0;
            }
            fixture.serverTick += static_cast<std::uint32_t>(serverTicksBefore);
        }
        EXPECT_EQ(refused, 0) << c.name;
        EXPECT_NEAR(fixture.gate.LastGoodPosition().x, truePosition, 1.0f) << c.name;
    }
}

TEST(OwnerPoseGate, HeightIsNotLimitedAndNonFiniteIsRefused) {
    GateFixture fixture;
    const Engine::Vector3 falling(0.05f, -40.0f, 0.0f);
    EXPECT_EQ(fixture.gate.Decide({1000, falling, true}, AtX(0.0f), 101, Interval), Verdict::Taken);
    EXPECT_EQ(fixture.gate.Decide({1001, AtX(0.1f), false}, falling, 102, Interval), Verdict::NonFinite);
}

TEST(OwnerPoseGate, ClaimedTicksThatHaveNotPassedOnTheServerGainNothing) {
    GateFixture fixture;
    ASSERT_EQ(fixture.Arrive(1000, 0.1f), Verdict::Taken);
    // One server tick later the owner says a thousand of its ticks passed.
    EXPECT_EQ(fixture.Arrive(2000, 5.0f), Verdict::TooFar);
    // Its credit is the server's ticks, a tick at a time.
    EXPECT_EQ(fixture.Arrive(2001, 0.3f), Verdict::Taken) << "two server ticks of credit";
    // Spent credit is gone: a burst in one server tick may not claim again.
    EXPECT_EQ(fixture.Arrive(2010, 0.3f + 0.3f, 0), Verdict::TooFar);
    // The credit stops at MaxCreditSeconds: a long silence buys two seconds, no more.
    EXPECT_EQ(fixture.Arrive(9000, 0.3f + 6.0f + 0.05f + 0.01f, 10000), Verdict::TooFar);
    EXPECT_EQ(fixture.Arrive(9001, 0.3f + 6.0f, 0), Verdict::Taken);
}

TEST(OwnerPoseGate, PosesHeldUpInTheNetworkAreTakenWhenTheyArriveTogether) {
    GateFixture fixture;
    ASSERT_EQ(fixture.Arrive(1000, 0.1f), Verdict::Taken);
    // Five poses at full speed, all arriving in one server tick after a stall.
    std::uint32_t serverTicksBefore = 5;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(fixture.Arrive(1000 + static_cast<std::uint32_t>(i), 0.1f + 0.1f * static_cast<float>(i),
                                 static_cast<int>(serverTicksBefore)),
                  Verdict::Taken)
            << i;
        serverTicksBefore = 0;
    }
}

TEST(OwnerPoseGate, AnHonestOwnerRefusedAfterAStallIsTakenAgain) {
    GateFixture fixture;
    ASSERT_EQ(fixture.Arrive(1000, 0.0f), Verdict::Taken);
    // Its frames stalled: it moved a metre while its clock counted one tick.
    EXPECT_EQ(fixture.Arrive(1001, 1.0f, 10), Verdict::TooFar);
    EXPECT_EQ(fixture.Arrive(1002, 1.0f), Verdict::TooFar);
    // Nothing is spent on refusals, so the credit catches up with the distance.
    Verdict verdict = Verdict::TooFar;
    std::uint32_t senderTick = 1002;
    while (verdict == Verdict::TooFar && senderTick < 1030) {
        verdict = fixture.Arrive(++senderTick, 1.0f);
    }
    EXPECT_EQ(verdict, Verdict::Taken);
    EXPECT_LE(senderTick, 1012u) << "about 0.95 m at 0.1 m a tick";
}

TEST(OwnerPoseGate, TheSafePointIsAlwaysReachableAndNoLimitTakesAnyFinitePose) {
    GateFixture fixture;
    fixture.gate.SetSafePoint(AtX(20.0f));
    ASSERT_EQ(fixture.Arrive(1000, 0.1f), Verdict::Taken);
    EXPECT_EQ(fixture.Arrive(1001, 12.0f), Verdict::TooFar);
    EXPECT_EQ(fixture.Arrive(1002, 20.04f), Verdict::Taken) << "respawned";

    fixture.gate.SetLimit(std::nullopt);
    EXPECT_EQ(fixture.Arrive(1003, -500.0f), Verdict::Taken);
    EXPECT_EQ(fixture.Arrive(1003, -400.0f), Verdict::Stale) << "late poses are dropped with no limit too";
}

TEST(OwnerPoseGate, ResetForgetsTheLastOwnersTicks) {
    GateFixture fixture;
    ASSERT_EQ(fixture.Arrive(5000, 0.1f), Verdict::Taken);
    fixture.gate.Reset(AtX(3.0f), fixture.serverTick);
    EXPECT_EQ(fixture.Arrive(10, 3.1f), Verdict::Taken) << "a new owner's clock starts anywhere";
    EXPECT_EQ(fixture.gate.LastGoodPosition(), AtX(3.1f));
}

}  // namespace
}  // namespace Platform::Netcode
