/*
 * Checks the game-feel service by playing effects on a hand-driven clock and reading what comes
 * out: cues, camera shakes, the time scale, juice events, rented particle systems, and the scale
 * and position of moved objects. The base fixture resets the static state, plugs in recorders and
 * then creates the service; two fixtures built on it add motion targets and the parts of an
 * assembly insert. Time moves only through Step, so a test picks the clock reading each frame sees
 * and can place its checks just before or just after an effect should end.
 */
#include "gameplay/presentation/feel/GameFeelService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/presentation/feel/FeelMotionRunner.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Feel {
namespace {

using Audio::AudioCueId;
using Kind = FeelParticlePool::Kind;
using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Object;
using Platform::Engine::Runtime;
using Platform::Engine::Time;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

// Both calls add to cues, so Count covers sounds with and without a position. Only PlayCueAt adds
// to positions, so an index into one list does not match the other.
class RecordingCuePlayer : public IFeelCuePlayer {
public:
    void PlayCue(AudioCueId cue) override { cues.push_back(cue); }
    void PlayCueAt(AudioCueId cue, const Vector3& position) override {
        cues.push_back(cue);
        positions.push_back(position);
    }
    int Count(AudioCueId cue) const {
        int count = 0;
        for (AudioCueId played : cues) {
            count += played == cue ? 1 : 0;
        }
        return count;
    }
    std::vector<AudioCueId> cues;
    std::vector<Vector3> positions;
};

struct Shake {
    float intensity;
    float duration;
    bool continuous;
};

class GameFeelServiceTest : public ::testing::Test {
protected:
    // Clears what an earlier test left in the statics before plugging in this fixture's recorders.
    // Ensure comes last because it warms the pool only while the particle shader is marked
    // available, and the first test expects four free coin systems straight away.
    void SetUp() override {
        GameFeelService::ResetStatics();
        FeelParticlePool::ResetStaticsOnDomainReload();
        FeelParticlePool::SetParticleShaderAvailable(true);
        IFeelCuePlayer::Install(&cues);
        GameFeelService::SetCameraShakeHandler(
            [this](float intensity, float duration, bool continuous) {
                shakes.push_back({intensity, duration, continuous});
            });
        GameFeelService::SetLocalPlayerIdQuery([this] { return localPlayerId; });
        GameFeelService::SetServerProcessQuery([this] { return isServer; });
        service = GameFeelService::Ensure();
    }
    // The handlers capture this fixture and the cue player is one of its members, so all of them
    // are unhooked here; the statics would otherwise go on pointing into a destroyed fixture.
    void TearDown() override {
        IFeelCuePlayer::Install(nullptr);
        GameFeelService::SetCameraShakeHandler({});
        GameFeelService::SetLocalPlayerIdQuery({});
        GameFeelService::SetServerProcessQuery({});
        GameFeelService::ResetStatics();
    }

    // The clock must move before the frame runs, or the frame would see no time pass.
    void Step(double seconds) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
    // Runs whole frames until the time is covered: StepFor(0.05) makes five frames of 0.01 s. The
    // small tolerance stops a rounding error in the summed t from adding one frame too many.
    void StepFor(double seconds, double frame = 0.01) {
        for (double t = 0.0; t < seconds - 1e-9; t += frame) {
            Step(frame);
        }
    }
    // Until a test calls this, the service runs on its own runtime defaults, which the first test
    // identifies by name.
    FeelSettings& UseSettings() {
        service->SetFeelSettings(&settings);
        return settings;
    }

    RecordingCuePlayer cues;
    std::vector<Shake> shakes;
    int localPlayerId = -1;
    bool isServer = false;
    // The service works from this object, not from a snapshot: a test may change a field later and
    // the service follows without another UseSettings. Members are destroyed in reverse order, so
    // the settings and the recorders above outlive the runtime.
    FeelSettings settings;
    // Has to stay above runtime, whose initializer reads this pointer, because members are built
    // in declaration order. Sharing it lets Step move the same clock the runtime reads.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);
    Runtime runtime{clock};
    GameFeelService* service = nullptr;
};

TEST_F(GameFeelServiceTest, EnsureMakesOneWarmServiceAndScalesAreOneWithoutIt) {
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetGameObject().Name(), "[GameFeelService]");
    EXPECT_EQ(GameFeelService::Ensure(), service);
    EXPECT_EQ(service->ParticlePool()->FreeCount(Kind::DeliverCoin), 4);
    EXPECT_EQ(service->Settings().name, "FeelSettings_RuntimeDefaults");

    // A full second of hit-stop is still running when the second service removes itself, so a time
    // scale put back by the wrong instance would show up as 1 instead of 0.01.
    service->hitStopDuration = 1.0f;
    service->HitStop();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<GameFeelService>();
    runtime.FlushDestroys();
    EXPECT_EQ(GameFeelService::Instance(), service) << "a second service removes itself";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f) << "without cutting the live service's hit-stop short";
    EXPECT_EQ(service->ParticlePool()->FreeCount(Kind::DeliverCoin), 4);

    // Half intensity makes the later check meaningful: once the service is destroyed the scale
    // reads 1, which can't have come from these settings.
    UseSettings().globalIntensity = 0.5f;
    EXPECT_FLOAT_EQ(GameFeelService::CurrentShakeScale(), 0.5f);
    Object::Destroy(&service->GetGameObject());
    runtime.FlushDestroys();
    EXPECT_EQ(GameFeelService::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GameFeelService::CurrentShakeScale(), 1.0f);
    EXPECT_FLOAT_EQ(GameFeelService::CurrentParticleScale(), 1.0f);
}

TEST_F(GameFeelServiceTest, WarmUpWaitsForTheParticleShader) {
    // The fixture's service is already warm, so it has to go at once for Ensure to build a new one
    // while the shader is unavailable. That one gets a pool with nothing in it, and a later Ensure
    // fills the pool of the same service.
    Object::DestroyImmediate(&service->GetGameObject());
    FeelParticlePool::SetParticleShaderAvailable(false);
    GameFeelService* fresh = GameFeelService::Ensure();
    ASSERT_NE(fresh->ParticlePool(), nullptr);
    EXPECT_EQ(fresh->ParticlePool()->TotalPooledCount(), 0);
    FeelParticlePool::SetParticleShaderAvailable(true);
    GameFeelService::Ensure();
    EXPECT_EQ(fresh->ParticlePool()->TotalPooledCount(), 28);
}

TEST_F(GameFeelServiceTest, HitStopFreezesBrieflyAndRestoresTheScale) {
    // A scale other than 1 shows that the hit-stop brings back what it found. At 0.01, the two
    // steps of 0.02 s amount to only 0.0004 s of game time, so a timer on game time would still be
    // far from done.
    Time::SetTimeScale(0.8f);
    service->HitStop();
    EXPECT_TRUE(service->IsHitStopActive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f);
    Step(0.02);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f) << "real time, not the lowered game time, ends it";
    Step(0.02);
    EXPECT_FALSE(service->IsHitStopActive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);
    // A log entry is a prefix, a space and the label, so the comparison starts after the first
    // space.
    EXPECT_EQ(service->RecentJuiceEvents().back().substr(service->RecentJuiceEvents().back().find(' ') + 1),
              "hitstop");

    struct Case {
        float scaleBefore;
        float restored;
    };
    // A scale that was already (nearly) stopped is not worth restoring: 0, 0.01 and 0.02 all come
    // back as 1, while 0.5 comes back as 0.5. Without this rule the game could stay frozen after
    // the hit-stop.
    const Case cases[] = {{0.0f, 1.0f}, {0.01f, 1.0f}, {0.02f, 1.0f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        // Keeps the hit-stops far enough apart; one that follows another by only 0.05 s is
        // dropped, as the next test shows.
        Step(0.1);
        Time::SetTimeScale(c.scaleBefore);
        service->HitStop();
        StepFor(0.05);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.restored) << "scale before " << c.scaleBefore;
    }
}

TEST_F(GameFeelServiceTest, HitStopsTooCloseTogetherAreDroppedAndChainsKeepTheFirstScale) {
    service->HitStop();
    const float first = service->LastHitStopRealtime();
    StepFor(0.05);
    // The first hit-stop is over by now, yet this one, 0.05 s after its start, is refused: the
    // limit counts from the last accepted start, whose time stays unchanged.
    service->HitStop();
    EXPECT_FLOAT_EQ(service->LastHitStopRealtime(), first);
    EXPECT_FALSE(service->IsHitStopActive());

    service->hitStopDuration = 0.2f;
    Time::SetTimeScale(0.7f);
    StepFor(0.1);
    service->HitStop();
    StepFor(0.1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f);
    service->HitStop();  // chained while the first still holds
    // The first hit-stop would have ended 0.2 s after its start, and this wait reaches 0.25 s. The
    // chained one began at 0.1 s and so holds until 0.3 s; the next wait goes to 0.32 s. The scale
    // then returns to 0.7 and not to the 0.01 that was in force when the second began.
    StepFor(0.15);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f) << "the chained hit-stop runs its full length";
    StepFor(0.07);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
}

TEST_F(GameFeelServiceTest, HitStopEndsWhenDisallowedOrWhenTheServiceGoes) {
    service->hitStopDuration = 1.0f;
    service->HitStop();
    // With a duration of one second, only the changed setting can end the hit-stop on the next
    // frame.
    UseSettings().reduceMotion = true;
    Step(0.01);
    EXPECT_FALSE(service->IsHitStopActive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    service->HitStop();
    EXPECT_FALSE(service->IsHitStopActive()) << "reduce motion allows no hit-stop";

    settings.reduceMotion = false;
    // Gets past the minimum gap since the first hit-stop. Without this wait the next one would be
    // dropped, and the checks below would pass without anything having been frozen.
    Step(0.1);
    service->HitStop();
    // No frame runs after this, so the scale must be put back during the deactivation itself.
    service->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(service->IsHitStopActive());
}

TEST_F(GameFeelServiceTest, ChopImpactShakesAndFreezesOnlyForTheLocalChopper) {
    localPlayerId = 7;
    GameObject* item = GameObject::Create("Tomato");
    item->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    // Player 3 is not the local player 7. The camera still shakes and the chop is heard at the
    // item's position, but no hit-stop starts.
    service->PlayChopImpact(&item->GetTransform(), false, 3, false);
    EXPECT_FALSE(service->IsHitStopActive());
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FLOAT_EQ(shakes[0].intensity, 0.05f);
    EXPECT_FLOAT_EQ(shakes[0].duration, 0.1f);
    EXPECT_FALSE(shakes[0].continuous);
    EXPECT_EQ(cues.Count(AudioCueId::Chop), 1);
    EXPECT_EQ(cues.positions.back(), Vector3(1.0f, 0.0f, 2.0f));

    Step(0.1);
    service->PlayChopImpact(&item->GetTransform(), true, 7, false);
    EXPECT_TRUE(service->IsHitStopActive());
    EXPECT_EQ(service->ParticlePool()->InUseCount(), 1) << "chop-complete sparks";

    UseSettings().shakeIntensity = 0.0f;
    // The two earlier chops gave one shake each, so a count that stays at 2 means the handler was
    // not called at all, not even with an intensity of zero.
    service->PlayChopImpact(&item->GetTransform(), false, 7, false);
    EXPECT_EQ(shakes.size(), 2u) << "a shake scaled to nothing reaches no camera";
}

TEST_F(GameFeelServiceTest, DeliveryEventsFireOnlyForANonZeroScoreChange) {
    struct Raised {
        int delta;
        Vector3 position;
        bool perfect;
    };
    std::vector<Raised> score;
    std::vector<Kitchen::TeamType> teams;
    // The two events are separate: this one carries no team, the other passes it as a fourth
    // argument. The test needs both to follow the same rule.
    GameFeelService::DeliveryScoreJuice().Subscribe(
        [&](int delta, Vector3 position, bool perfect) { score.push_back({delta, position, perfect}); });
    GameFeelService::DeliveryTeamScoreJuice().Subscribe(
        [&](int, Vector3, bool, Kitchen::TeamType team) { teams.push_back(team); });

    struct Case {
        int delta;
        bool perfect;
        const char* label;
        bool raised;
    };
    // The label gets its number only for a positive change, while the events fire for any change
    // but zero. So -5 logs plain "deliver" and still raises both events, and 0 logs the same label
    // and raises neither.
    const Case cases[] = {
        {0, false, "deliver", false},         {0, true, "deliver_perfect", false},
        {20, false, "deliver+20", true},      {35, true, "deliver_perfect+35", true},
        {-5, false, "deliver", true},         {-5, true, "deliver_perfect", true},
    };
    const Vector3 counter(2.0f, 1.0f, 0.0f);
    for (const Case& c : cases) {
        score.clear();
        teams.clear();
        // The recorder keeps cues from case to case, so each case compares with the count just
        // before it. The cash sound is expected even when the change is zero.
        const int cashBefore = cues.Count(AudioCueId::Cash);
        service->PlayDeliverySuccess(counter, c.delta, c.perfect, Kitchen::TeamType::Red);
        const std::string last = service->RecentJuiceEvents().back();
        EXPECT_EQ(last.substr(last.find(' ') + 1), c.label) << c.delta;
        EXPECT_EQ(cues.Count(AudioCueId::Cash), cashBefore + 1) << c.delta;
        ASSERT_EQ(score.size(), c.raised ? 1u : 0u) << c.delta;
        ASSERT_EQ(teams.size(), c.raised ? 1u : 0u) << c.delta;
        if (c.raised) {
            EXPECT_EQ(score[0].delta, c.delta);
            EXPECT_EQ(score[0].position, counter) << "the position given, not a raised one";
            EXPECT_EQ(score[0].perfect, c.perfect);
            EXPECT_EQ(teams[0], Kitchen::TeamType::Red);
        }
    }
}

TEST_F(GameFeelServiceTest, DeliveryParticlesAreRentedAndReturnedAfterTheirHold) {
    FeelParticlePool& pool = *service->ParticlePool();
    service->PlayDeliverySuccess({0.0f, 0.0f, 0.0f}, 10, true, Kitchen::TeamType::Blue);
    EXPECT_EQ(pool.InUseCount(), 3) << "coins, bills and the perfect burst";
    const auto coins = pool.TryGetFirstInUse(Kind::DeliverCoin);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->ParticleCount(), 16);
    // The coins start 0.4 above the delivery point, whereas the event in the test above reports
    // that point itself.
    EXPECT_NEAR(coins->GetTransform().Position().y, 0.4f, 1e-5f);
    // 0.85 s lies past the burst's 0.8 s and short of the coins' 1.25 s. The next wait reaches
    // 1.35 s, past the coins, and the last one 2.35 s, by which time the bills are back too.
    StepFor(0.85);
    EXPECT_FALSE(pool.TryGetFirstInUse(Kind::Burst)) << "the burst holds 0.55 + 0.25 s";
    EXPECT_TRUE(pool.TryGetFirstInUse(Kind::DeliverCoin)) << "coins hold 1.25 s";
    StepFor(0.5);
    EXPECT_FALSE(pool.TryGetFirstInUse(Kind::DeliverCoin));
    StepFor(1.0);
    EXPECT_EQ(pool.InUseCount(), 0);
    EXPECT_EQ(pool.FreeCount(Kind::DeliverMoney), 4);
}

TEST_F(GameFeelServiceTest, ParticleIntensityZeroShowsNoParticlesButKeepsSoundsAndEvents) {
    // Every effect below would normally rent a system. With the intensity at zero the pool stays
    // untouched, yet the reject event, the cash and dash sounds and the dust ring call counter
    // must still work.
    UseSettings().particleIntensity = 0.0f;
    int rejects = 0;
    GameFeelService::DeliveryRejectJuice().Subscribe([&] { ++rejects; });
    service->PlayDeliverySuccess({}, 5, true, Kitchen::TeamType::Blue);
    service->PlayDeliveryReject({});
    service->PlayDash({}, nullptr, 0.2f);
    service->SpawnDustRing({});
    GameObject* feet = GameObject::Create("Feet");
    service->SetRunDust(&feet->GetTransform(), true);
    EXPECT_EQ(service->ParticlePool()->InUseCount(), 0);
    EXPECT_EQ(rejects, 1);
    EXPECT_EQ(cues.Count(AudioCueId::Cash), 1);
    EXPECT_EQ(cues.Count(AudioCueId::Dash), 1);
    EXPECT_EQ(service->SpawnDustRingCallCount(), 1);
}

TEST_F(GameFeelServiceTest, OrderFailSoundIsDebounced) {
    int rejects = 0;
    GameFeelService::DeliveryRejectJuice().Subscribe([&] { ++rejects; });
    service->PlayDeliveryReject({});
    Step(0.05);
    // Comes 0.05 s after the sound of the rejected delivery and stays silent. The reject count
    // also stays at 1.
    service->PlayOrderFail();
    EXPECT_EQ(cues.Count(AudioCueId::OrderFail), 1);
    EXPECT_EQ(rejects, 1);
    Step(0.1);
    // Now 0.15 s have passed since the last sound that played, which is enough. The result tells
    // whether the sound was played, so a second call in the same instant gives false.
    EXPECT_TRUE(service->TryPlayOrderFailSfx());
    EXPECT_FALSE(service->TryPlayOrderFailSfx());
    EXPECT_EQ(cues.Count(AudioCueId::OrderFail), 2);
}

TEST_F(GameFeelServiceTest, DashTrailFollowsThePlayerAndFallsBackToABurstAtTheCap) {
    FeelParticlePool& pool = *service->ParticlePool();
    GameObject* player = GameObject::Create("Player");
    service->PlayDash({0.0f, 0.0f, 0.0f}, &player->GetTransform(), 0.2f);
    const auto trail = pool.TryGetFirstInUse(Kind::DashSmoke);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->Emission().bursts[0].count, 8);
    // The trail is not left where the dash began: after one frame it stands at the player's new x,
    // raised by 0.15.
    player->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Step(0.05);
    EXPECT_NEAR(trail->GetTransform().Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(trail->GetTransform().Position().y, 0.15f, 1e-5f);
    // Together with the 0.05 s above this makes 1.1 s, just past the 0.2 s trail and its 0.8 s
    // hold.
    StepFor(0.2 + 0.8 + 0.05);
    EXPECT_FALSE(pool.IsInUse(trail)) << "returned after the trail and its residual hold";

    // Rents until the pool refuses, so no dash smoke system is left for the dash below and it has
    // to take a burst.
    while (pool.Rent(Kind::DashSmoke)) {
    }
    // Live minus free gives the systems of one kind in use; InUseCount would also count the dash
    // smoke just rented.
    const int burstsBefore = pool.LiveCount(Kind::Burst) - pool.FreeCount(Kind::Burst);
    service->dashPuffCount = 2;
    service->PlayDash({1.0f, 0.0f, 0.0f});
    const auto fallback = pool.TryGetFirstInUse(Kind::Burst);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(pool.LiveCount(Kind::Burst) - pool.FreeCount(Kind::Burst), burstsBefore + 1);
    EXPECT_EQ(fallback->Emission().bursts[0].count, 2) << "the fallback keeps the unclamped count";
}

TEST_F(GameFeelServiceTest, RunDustIsRentedOncePerFeetAndPrunedWhenTheFeetGo) {
    FeelParticlePool& pool = *service->ParticlePool();
    GameObject* feet = GameObject::Create("Feet");
    service->SetRunDust(&feet->GetTransform(), true, 0.1f);
    const auto dust = pool.TryGetFirstInUse(Kind::RunDust);
    ASSERT_TRUE(dust);
    EXPECT_EQ(dust->GetTransform().Parent(), &feet->GetTransform());
    EXPECT_FLOAT_EQ(dust->GetTransform().LocalPosition().y, 0.1f);
    EXPECT_FLOAT_EQ(dust->Emission().rateOverTime.constant, 14.0f);
    EXPECT_TRUE(dust->IsPlaying());
    // Switching off only stops the dust; the feet keep their rental. Switching on again therefore
    // finds the same system, moves it to the new height and leaves one system in use.
    service->SetRunDust(&feet->GetTransform(), false);
    EXPECT_FALSE(dust->IsPlaying());
    service->SetRunDust(&feet->GetTransform(), true, 0.3f);
    EXPECT_EQ(pool.InUseCount(), 1);
    EXPECT_FLOAT_EQ(dust->GetTransform().LocalPosition().y, 0.3f);

    // The dust is a child of the feet and is destroyed with them, but the pool still counts it
    // until the next SetRunDust clears the dead entry. Without that step the count after the new
    // rental would be 2.
    Object::DestroyImmediate(feet);
    EXPECT_EQ(pool.InUseCount(), 1);
    GameObject* otherFeet = GameObject::Create("OtherFeet");
    service->SetRunDust(&otherFeet->GetTransform(), true);
    EXPECT_EQ(pool.InUseCount(), 1) << "the dead emitter was abandoned before the new rental";
    // Unlike SetRunDust with false, this gives the system back to the pool.
    service->ReleaseRunDust(&otherFeet->GetTransform());
    EXPECT_EQ(pool.InUseCount(), 0);
}

TEST_F(GameFeelServiceTest, RunDustStopsEmittingBetweenRunsAndResumesWhileItsPuffsFade) {
    GameObject* feet = GameObject::Create("Feet");
    service->SetRunDust(&feet->GetTransform(), true);
    const auto dust = service->ParticlePool()->TryGetFirstInUse(Kind::RunDust);
    ASSERT_TRUE(dust);
    // At 14 puffs a second, the rate read in the test above, 0.3 s is enough for about four.
    StepFor(0.3);
    ASSERT_GT(dust->ParticleCount(), 0);
    service->SetRunDust(&feet->GetTransform(), false);
    EXPECT_FALSE(dust->IsEmitting());
    EXPECT_GT(dust->ParticleCount(), 0) << "puffs already out fade on their own";
    // A system with puffs still out counts as alive although it has stopped emitting, so the
    // service must look at emission to know that it has to start again.
    service->SetRunDust(&feet->GetTransform(), true);
    EXPECT_TRUE(dust->IsEmitting()) << "running again before the last puff is gone";
    StepFor(1.0);
    EXPECT_TRUE(dust->IsEmitting());
    EXPECT_LE(dust->ParticleCount(), 48);
}

TEST_F(GameFeelServiceTest, JuiceLogKeepsTheLastEightOldestFirst) {
    for (int i = 0; i < 10; ++i) {
        service->LogJuice("event" + std::to_string(i));
    }
    // An empty label is ignored. If it took a slot, the oldest entry would be event3 and the
    // newest would be blank.
    service->LogJuice("");
    const std::vector<std::string> events = service->RecentJuiceEvents();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events.front().substr(events.front().find(' ') + 1), "event2");
    EXPECT_EQ(events.back().substr(events.back().find(' ') + 1), "event9");
}

TEST_F(GameFeelServiceTest, DisablingTakesEveryRentedSystemBackAndCancelsPendingReturns) {
    FeelParticlePool& pool = *service->ParticlePool();
    service->SpawnDustRing({});
    service->SpawnBurst({}, 5, Platform::Engine::Color::White(), 0.4f, 1.0f);
    EXPECT_EQ(pool.InUseCount(), 2);
    service->GetGameObject().SetActive(false);
    EXPECT_EQ(pool.InUseCount(), 0);
    service->GetGameObject().SetActive(true);
    const auto rented = pool.Rent(Kind::Burst);
    // Leaves time for a return still pending from the earlier effects to strike. The pool may hand
    // out the same system again, and such a return would take it from its new renter.
    StepFor(1.5);
    EXPECT_TRUE(pool.IsInUse(rented)) << "an earlier timed return does not take a later rental";
}

// ---- motion ----

class FeelMotionTest : public GameFeelServiceTest {
protected:
    Transform& MakeTarget(const char* name, const Vector3& scale = Vector3::One()) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetLocalScale(scale);
        return object->GetTransform();
    }
};

TEST_F(FeelMotionTest, SquashEndsAtScaleOneAndASecondStartsWhereTheFirstWas) {
    // A squash takes scale one as its rest, whatever the target had before, so this item ends at 1
    // and not at 2.
    Transform& item = MakeTarget("Item", {2.0f, 2.0f, 2.0f});
    service->SquashPlace(&item);
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 1);
    StepFor(0.3);
    EXPECT_EQ(item.LocalScale(), Vector3::One());
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 0);

    service->SquashCompletion(&item);
    StepFor(0.05);
    const Vector3 halfway = item.LocalScale();
    EXPECT_NE(halfway, Vector3::One());
    ASSERT_LT(halfway.x, 1.0f);
    ASSERT_GT(halfway.y, 1.0f);
    // Replaces the running squash and writes its first step before returning, as no frame runs
    // before the checks. Starting from one, that step would give about 1.03 on x and 0.95 on y.
    service->SquashChopImpact(&item);
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 1);
    // Its first step is a fifth of the way from the reached scale to (1.15, 0.75, 1.15):
    // from scale one it would already be past one on x and below it on y.
    EXPECT_LT(item.LocalScale().x, 1.0f);
    EXPECT_GT(item.LocalScale().y, 1.0f);
    StepFor(0.3);
    EXPECT_EQ(item.LocalScale(), Vector3::One());
}

TEST_F(FeelMotionTest, AMotionBlocksASquashAndCancelSnapsToRest) {
    Transform& plate = MakeTarget("Plate", {1.5f, 1.5f, 1.5f});
    service->Motion().PlayPlateScaleIn(&plate, 0.15f);
    EXPECT_TRUE(service->Motion().HasActiveMotion(&plate));
    service->SquashPlace(&plate);
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 1);
    StepFor(0.05);
    // The squash was ignored while the scale-in ran, so the plate returns to the 1.5 it had at the
    // start, not to a squash's rest of one.
    service->CancelMotion(&plate);
    EXPECT_EQ(plate.LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_FALSE(service->Motion().HasActiveMotion(&plate));

    Transform& food = MakeTarget("Food");
    food.SetLocalPosition({0.0f, 0.2f, 0.0f});
    service->Motion().PlayPlateFoodHop(&food, 0.35f, 0.13f);
    StepFor(0.1);
    EXPECT_GT(food.LocalPosition().y, 0.4f);
    // Starts while the food is above 0.4. If the new hop took that height as its rest, the food
    // would end up there instead of at 0.2.
    service->Motion().PlayPlateFoodHop(&food, 0.35f, 0.13f);
    StepFor(0.3);
    EXPECT_FLOAT_EQ(food.LocalPosition().y, 0.2f) << "the old hop snapped to its rest, which the new one kept";
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 0);
}

TEST_F(FeelMotionTest, ATargetDestroyedMidMotionLeavesNoRecords) {
    Transform& plate = MakeTarget("Plate");
    service->Motion().PlayPlateScaleIn(&plate, 0.5f);
    Transform& item = MakeTarget("Item");
    service->SquashPlace(&item);
    StepFor(0.03);
    Object::DestroyImmediate(&plate.GetGameObject());
    Object::DestroyImmediate(&item.GetGameObject());
    // Destroying a target does not tell the runner; the next frame notices both dead targets, one
    // in a scale-in and one in a squash, and drops their records.
    Step(0.01);
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 0);

    Transform& other = MakeTarget("Other");
    service->Motion().PlayPostAttachBounce(&other, 0.0f);
    StepFor(0.05);
    EXPECT_EQ(other.LocalScale(), Vector3::One());
    // A shrink ends at zero and stays there, with no return to the rest scale.
    service->Motion().PlayDestroyShrink(&other, 0.1f);
    StepFor(0.2);
    EXPECT_EQ(other.LocalScale(), Vector3::Zero());
}

TEST_F(FeelMotionTest, MotionRunsOnRealTimeThroughAHitStop) {
    Transform& item = MakeTarget("Item");
    service->hitStopDuration = 1.0f;
    service->HitStop();
    service->SquashPlace(&item);
    // Longer than the squash but well inside the one-second hit-stop. In game time it would be
    // only 0.003 s, and the squash would hardly have begun.
    StepFor(0.3);
    EXPECT_TRUE(service->IsHitStopActive());
    EXPECT_EQ(item.LocalScale(), Vector3::One());
    EXPECT_EQ(service->Motion().GetTrackedMotionCount(), 0);
}

TEST_F(FeelMotionTest, AttachJumpArcsToTheEndRingsDustAndBounces) {
    Transform& item = MakeTarget("Item");
    service->Motion().PlayAttachJump(&item, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 0.2f, 0.5f, true, nullptr, true);
    StepFor(0.1);
    EXPECT_GT(item.Position().y, 0.3f) << "near the top of the arc";
    // Takes the total to 0.21 s, just past the 0.2 s jump, so the item has landed but its bounce
    // has not finished.
    StepFor(0.11);
    EXPECT_EQ(item.Position(), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(service->SpawnDustRingCallCount(), 1);
    EXPECT_TRUE(service->Motion().HasActiveMotion(&item)) << "the bounce runs inside the same motion";
    StepFor(0.25);
    EXPECT_EQ(item.LocalScale(), Vector3::One());
    EXPECT_FALSE(service->Motion().HasActiveMotion(&item));
}

class AssemblyInsertTest : public FeelMotionTest {
protected:
    void SetUp() override {
        // The base version creates the service; without this call it would stay null.
        FeelMotionTest::SetUp();
        driver = &MakeTarget("Parts");
        bun = &MakeTarget("bun");
        bun->SetLocalPosition({0.0f, 0.3f, 0.0f});
        cheese = &MakeTarget("cheese");
        lettuce = &MakeTarget("lettuce");
    }
    // Each list of rest values runs parallel to its list of parts, entry by entry. The bun already
    // stands at its rest height, while cheese and lettuce start at 0 and learn theirs only from
    // here. The negative duration does not skip the extra part's entrance, which is still running
    // after 0.45 s in the test below.
    FeelMotionRunner::AssemblyInsert Insert() {
        FeelMotionRunner::AssemblyInsert insert;
        insert.driver = driver;
        insert.liftParts = {bun};
        insert.liftRestYs = {0.3f};
        insert.newParts = {cheese};
        insert.newRestScales = {Vector3::One()};
        insert.newRestYs = {0.2f};
        insert.extraParts = {lettuce};
        insert.extraRestScales = {Vector3(2.0f, 2.0f, 2.0f)};
        insert.extraRestYs = {0.4f};
        insert.extraEntranceDuration = -1.0f;
        insert.onComplete = [this] { ++completions; };
        return insert;
    }
    void ExpectAtRest() {
        EXPECT_NEAR(bun->LocalPosition().y, 0.3f, 1e-5f);
        EXPECT_NEAR(cheese->LocalPosition().y, 0.2f, 1e-5f);
        EXPECT_EQ(cheese->LocalScale(), Vector3::One());
        EXPECT_NEAR(lettuce->LocalPosition().y, 0.4f, 1e-5f);
        EXPECT_EQ(lettuce->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    }

    Transform* driver = nullptr;
    Transform* bun = nullptr;
    Transform* cheese = nullptr;
    Transform* lettuce = nullptr;
    int completions = 0;
};

TEST_F(AssemblyInsertTest, PhasesRunInOrderAndEndAtRestWithOneCompletion) {
    service->Motion().PlayAssemblyInsert(Insert());
    // Read before any frame has run: the call itself puts the parts in their waiting pose. The
    // cheese is 0.18 above its rest of 0.2, and the lettuce has scale 1 out of 2.
    EXPECT_NEAR(cheese->LocalPosition().y, 0.38f, 1e-5f) << "the new part waits raised by its drop";
    EXPECT_NEAR(lettuce->LocalScale().x, 1.0f, 1e-5f) << "the extra part waits at half its rest scale";
    float highestBun = 0.0f;
    for (int frame = 0; frame < 45; ++frame) {  // 0.45 s: past the lift, the entrance and the lowering
        Step(0.01);
        // The bun is back down by the end of the loop, so its peak has to be caught frame by
        // frame: 0.3 plus a lift of 0.22.
        highestBun = std::max(highestBun, bun->LocalPosition().y);
    }
    EXPECT_NEAR(highestBun, 0.52f, 1e-4f) << "the part above lifts by the lift height";
    EXPECT_EQ(completions, 0) << "the extra part is still dropping in";
    StepFor(0.3);
    ExpectAtRest();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(service->Motion().HasActiveMotion(driver));
}

TEST_F(AssemblyInsertTest, ADestroyedDriverOrANewInsertSnapsThePartsAndCompletesOnce) {
    service->Motion().PlayAssemblyInsert(Insert());
    StepFor(0.15);  // inside the new parts' entrance
    FeelMotionRunner::AssemblyInsert again = Insert();
    // Adding 10 tells the two completions apart: 1 means only the first insert has finished, 11
    // means each has finished exactly once.
    again.onComplete = [this] { completions += 10; };
    service->Motion().PlayAssemblyInsert(std::move(again));
    EXPECT_EQ(completions, 1) << "the earlier insert finished first";
    StepFor(0.15);
    // The parts are not children of the driver, so they survive it and the next frame can still
    // put them at rest.
    Object::DestroyImmediate(&driver->GetGameObject());
    Step(0.01);
    ExpectAtRest();
    EXPECT_EQ(completions, 11);
    StepFor(0.5);
    EXPECT_EQ(completions, 11);
}

TEST_F(AssemblyInsertTest, OnlyTheEntranceRunsWithoutLiftOrExtrasAndAThrowingCompletionIsDropped) {
    FeelMotionRunner::AssemblyInsert insert = Insert();
    // Only the part lists are emptied; their rest values stay behind and must do no harm. With the
    // lift and the extras gone, the insert is done within 0.2 s.
    insert.liftParts.clear();
    insert.extraParts.clear();
    insert.onComplete = [this] {
        ++completions;
        // Thrown after counting, so the test knows the completion ran. An exception that got out
        // of the frame would fail the test here; the insert below also shows that the runner still
        // works afterwards.
        throw std::runtime_error("dish gone");
    };
    service->Motion().PlayAssemblyInsert(std::move(insert));
    StepFor(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(cheese->LocalPosition().y, 0.2f, 1e-5f);

    FeelMotionRunner::AssemblyInsert orphan = Insert();
    orphan.driver = nullptr;
    service->Motion().PlayAssemblyInsert(std::move(orphan));
    EXPECT_EQ(completions, 2) << "no driver: the completion runs at once";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
