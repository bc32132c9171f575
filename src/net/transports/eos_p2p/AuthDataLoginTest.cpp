/*
 * Tests the login that AuthDataLogin runs across frames, against in-process devices and a
 * hand-driven clock, so that time-outs cost game time rather than real time. AuthData carries the
 * settings, Connect returns a shared login record, and the tests run frames as needed until that
 * record reports IsDone before reading loginCallbackInfo. The first tests hand Connect its
 * services explicitly; the last one lets the EOS helper make and cache a manager, which is global
 * state that the test has to undo at its end.
 */
#include "net/transports/eos_p2p/AuthDataLogin.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "net/transports/eos_p2p/AuthData.h"
#include "net/transports/eos_p2p/EOS.h"
#include "net/transports/eos_p2p/EosPlatformManager.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/EosTestDevices.h"

namespace Hobnook::Net::Transports {
namespace {

using namespace Platform::Eos;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;

constexpr double FrameSeconds = 0.1;

class AuthDataLoginTest : public ::testing::Test {
protected:
    // Ticks the services and runs one frame; true once the login has its answer.
    bool Frame(const std::shared_ptr<AuthDataLogin>& login) {
        // The services are ticked first, so an answer they deliver is already there when the
        // login's routine runs in this same frame.
        devices.TickAll();
        clock->Advance(FrameSeconds);
        runtime.RunFrame();
        return login->IsDone();
    }

    // Frames until the answer; the seconds of game time it took.
    double RunToAnswer(const std::shared_ptr<AuthDataLogin>& login, int maxFrames = 400) {
        const double start = runtime.GameTime();
        // Frame runs inside the loop condition, so at least one frame passes even for a login that
        // is already done. The default of 400 frames at 0.1 s gives up after about 40 s of game
        // time, which is why callers still check IsDone afterwards.
        for (int frame = 0; frame < maxFrames && !Frame(login); ++frame) {
        }
        return runtime.GameTime() - start;
    }

    EosTestDevices devices;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Declared after clock because members are initialised in declaration order and the runtime is
    // built from it. Destruction goes the other way, so the runtime is gone before the clock
    // member and the devices.
    Runtime runtime{clock};
};

TEST_F(AuthDataLoginTest, NewDeviceGoesTheWholeRoadAndTheSlotHoldsOnlyTheFinalAnswer) {
    EosTestDevices::Device& device = devices.AddDevice("new-phone");
    AuthData data;
    data.displayName = "Chef";
    const std::shared_ptr<AuthDataLogin> login = data.Connect({device.Platform.get(), nullptr});
    // NotFound, device id, InvalidUser, account, then Success: only the last shows.
    int framesWithoutAnswer = 0;
    for (int frame = 0; frame < 200 && !Frame(login); ++frame) {
        ++framesWithoutAnswer;
    }
    ASSERT_TRUE(login->IsDone());
    // Four answers come before the final Success, so IsDone has to stay false for at least four
    // frames. A smaller count would mean that an intermediate answer such as NotFound had shown in
    // the record.
    EXPECT_GE(framesWithoutAnswer, 4);
    EXPECT_EQ(login->loginCallbackInfo->ResultCode, Result::Success);
    EXPECT_TRUE(login->loginCallbackInfo->LocalUserId.IsValid());
    EXPECT_EQ(device.Platform->GetConnectInterface().GetLoggedInUserByIndex(0), login->loginCallbackInfo->LocalUserId);

    // The same device later logs straight in as the same user.
    const std::shared_ptr<AuthDataLogin> again = data.Connect({device.Platform.get(), nullptr});
    RunToAnswer(again);
    ASSERT_TRUE(again->IsDone());
    EXPECT_EQ(again->loginCallbackInfo->ResultCode, Result::Success);
    EXPECT_EQ(again->loginCallbackInfo->LocalUserId, login->loginCallbackInfo->LocalUserId);
}

// Runs a table of cases, each checking the result of the step that failed, the least game time it
// took, and that nothing arriving later overwrites that result.
TEST_F(AuthDataLoginTest, RoadEndsWithTheStepThatFailedOrTimedOut) {
    struct Case {
        const char* name;
        const char* droppedAnswer;  // "" for none
        bool answersLate;           // the dropped answer comes after the time-out instead
        bool createDeviceId;
        bool createAccount;
        Result result;
        double minimumSeconds;
    };
    // In the account creation rows the logins before that step are answered, and the 2 s still
    // hold because the wait starts anew there. Rows that forbid a step expect the answer that
    // would have led to it: NotFound without a device id, InvalidUser without an account.
    const Case cases[] = {
        // Each waiting step times out from its own start.
        {"first login unanswered", "connect.login", false, true, true, Result::TimedOut, 2.0},
        {"first login answered late", "connect.login", true, true, true, Result::TimedOut, 2.0},
        {"account creation unanswered", "connect.createUser", false, true, true, Result::TimedOut, 2.0},
        {"account creation answered late", "connect.createUser", true, true, true, Result::TimedOut, 2.0},
        {"no device id made", "", false, false, true, Result::NotFound, 0.0},
        {"no account made", "", false, true, false, Result::InvalidUser, 0.0},
    };
    int deviceNumber = 0;
    for (const Case& c : cases) {
        // A new device for each case, so that no device id or account made in an earlier row
        // shortens the road of a later one.
        EosTestDevices::Device& device = devices.AddDevice("phone-" + std::to_string(++deviceNumber));
        // A held answer is kept for ReleaseHeldAnswers below, while a dropped one never comes.
        // Both have to be arranged before Connect, since the login may ask at once.
        if (*c.droppedAnswer != '\0' && c.answersLate) {
            device.Backend->HoldNextAnswer(c.droppedAnswer);
        } else if (*c.droppedAnswer != '\0') {
            device.Backend->DropNextAnswer(c.droppedAnswer);
        }
        AuthData data;
        // Matches minimumSeconds in the time-out rows: at 0.1 s a frame the wait lasts about
        // twenty frames.
        data.timeout = 2.0f;
        data.automaticallyCreateDeviceId = c.createDeviceId;
        data.automaticallyCreateConnectAccount = c.createAccount;
        const std::shared_ptr<AuthDataLogin> login = data.Connect({device.Platform.get(), nullptr});
        const double seconds = RunToAnswer(login);
        ASSERT_TRUE(login->IsDone()) << c.name;
        EXPECT_EQ(login->loginCallbackInfo->ResultCode, c.result) << c.name;
        EXPECT_FALSE(login->loginCallbackInfo->LocalUserId.IsValid()) << c.name;
        EXPECT_GE(seconds, c.minimumSeconds) << c.name;
        device.Backend->ReleaseHeldAnswers();
        // Two more frames give a released answer the chance to be delivered and the login the
        // chance to react to it, before the result is compared again.
        Frame(login);
        Frame(login);
        EXPECT_EQ(login->loginCallbackInfo->ResultCode, c.result) << c.name << ": a late answer changes nothing";
        // A late answer may still complete in the connect interface although the record keeps
        // TimedOut, so the absence of a logged-in user is checked only where no answer was held
        // back.
        if (!c.answersLate) {
            EXPECT_FALSE(device.Platform->GetConnectInterface().GetLoggedInUserByIndex(0).IsValid()) << c.name;
        }
    }
}

// Covers the two-stage road, where the developer credential first logs in to the Epic account and
// the outcome is still a valid product user id. For this credential type id names the host and
// port of the developer tool and token names the credential stored there.
TEST_F(AuthDataLoginTest, DeveloperCredentialLogsInThroughTheEpicAccount) {
    EosTestDevices::Device& device = devices.AddDevice("dev-box");
    AuthData data;
    data.loginCredentialType = LoginCredentialType::Developer;
    data.externalCredentialType = ExternalCredentialType::Epic;
    data.id = "localhost:6300";
    data.token = "chef-dev";
    const std::shared_ptr<AuthDataLogin> login = data.Connect({device.Platform.get(), nullptr});
    RunToAnswer(login);
    ASSERT_TRUE(login->IsDone());
    EXPECT_EQ(login->loginCallbackInfo->ResultCode, Result::Success);
    EXPECT_TRUE(login->loginCallbackInfo->LocalUserId.IsValid());
}

// Separates two kinds of bad input. A credential type outside the enumeration throws out of
// Connect itself, so no record exists to read; a missing platform gives a record that is already
// done when Connect returns, without one frame being run.
TEST_F(AuthDataLoginTest, RefusesAValueThatIsNoCredentialTypeAndAnswersWithoutAPlatform) {
    EosTestDevices::Device& device = devices.AddDevice("odd-phone");
    AuthData data;
    data.loginCredentialType = static_cast<LoginCredentialType>(42);
    EXPECT_THROW(data.Connect({device.Platform.get(), nullptr}), std::out_of_range);

    const std::shared_ptr<AuthDataLogin> login = AuthData().Connect(EosServices{nullptr, nullptr});
    ASSERT_TRUE(login->IsDone());
    EXPECT_EQ(login->loginCallbackInfo->ResultCode, Result::UnexpectedError);
}

TEST_F(AuthDataLoginTest, UtilityMakesOneManagerAndLogsInThroughIt) {
    MemoryUserStore users;
    EosWorld world(users, EosWorld::CountingIds());
    EosPlatformManager::SetPlatformFactory([&world] {
        return std::make_unique<PlatformInterface>(PlatformOptions{"Hobnook", "utility-phone"},
                                                   std::make_unique<InProcessBackend>(world));
    });
    // Forgets whatever an earlier user of the helper cached, so that the next call has to build
    // its platform through the factory set above.
    EOS::ClearCachedInterface();

    PlatformInterface* platform = EOS::GetPlatformInterface();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(EOS::GetPlatformInterface(), platform);
    EXPECT_EQ(runtime.FindObjectsOfType<EosPlatformManager>(true).size(), 1u);
    EXPECT_NE(runtime.FindObject(EOS::ManagerObjectName, true), nullptr);
    EXPECT_EQ(EOS::GetCachedP2PInterface(), &platform->GetP2PInterface());
    EXPECT_FALSE(EOS::LocalProductUserId().IsValid());

    // The manager ticks its platform every frame and hosts the login.
    const std::shared_ptr<AuthDataLogin> login = AuthData().Connect();
    // Frame is not used here: the fixture's devices play no part, and running the runtime is
    // enough because the manager ticks its own platform.
    for (int frame = 0; frame < 100 && !login->IsDone(); ++frame) {
        clock->Advance(FrameSeconds);
        runtime.RunFrame();
    }
    ASSERT_TRUE(login->IsDone());
    EXPECT_EQ(login->loginCallbackInfo->ResultCode, Result::Success);
    EXPECT_EQ(EOS::LocalProductUserId(), login->loginCallbackInfo->LocalUserId);

    // Once forgotten, a manager in the scene is found again rather than made anew.
    EOS::ClearCachedInterface();
    EXPECT_EQ(EOS::GetPlatformInterface(), platform);
    EXPECT_EQ(runtime.FindObjectsOfType<EosPlatformManager>(true).size(), 1u);

    // The manager's platform owns a backend built on the local world, so the manager is destroyed
    // and the destruction flushed before world goes out of scope. The factory captures world by
    // reference and is replaced for the same reason, and clearing the cache keeps later tests from
    // getting the destroyed manager.
    runtime.Destroy(EOS::GetManager());
    runtime.FlushDestroys();
    EosPlatformManager::SetPlatformFactory({});
    EOS::ClearCachedInterface();
}

}  // namespace
}  // namespace Hobnook::Net::Transports
