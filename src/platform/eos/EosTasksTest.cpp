#include "platform/eos/EosTasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/TestScheduler.h"
#include "platform/eos/IEosBackend.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/eos/EosTestDevices.h"

namespace Platform::Eos {
namespace {

// The device-id login road and a lobby round, written as one coroutine.
// Every option is a named local: GCC 12 mishandles braced temporaries
// inside a co_await expression.
Async::Task<std::string> LoginAndHost(PlatformInterface& platform, std::vector<std::string>& steps) {
    ConnectInterface& connect = platform.GetConnectInterface();
    const ConnectLoginOptions loginOptions{};
    ConnectLoginCallbackInfo login = co_await EosTasks::Login(connect, loginOptions);
    steps.push_back(std::string(ToString(login.ResultCode)));
    if (login.ResultCode == Result::NotFound) {
        const CreateDeviceIdOptions deviceOptions{"phone"};
        const CreateDeviceIdCallbackInfo device = co_await EosTasks::CreateDeviceId(connect, deviceOptions);
        steps.push_back(std::string(ToString(device.ResultCode)));
        login = co_await EosTasks::Login(connect, loginOptions);
        steps.push_back(std::string(ToString(login.ResultCode)));
    }
    ProductUserId user = login.LocalUserId;
    if (login.ResultCode == Result::InvalidUser) {
        const CreateUserOptions userOptions{login.ContinuanceToken};
        const CreateUserCallbackInfo created = co_await EosTasks::CreateUser(connect, userOptions);
        steps.push_back(std::string(ToString(created.ResultCode)));
        user = created.LocalUserId;
    }
    LobbyInterface& lobby = platform.GetLobbyInterface();
    const CreateLobbyOptions createOptions{user, 2, LobbyPermissionLevel::PublicAdvertised, "hn-lobby", false, {}};
    const LobbyCallbackInfo hosted = co_await EosTasks::CreateLobby(lobby, createOptions);
    steps.push_back(std::string(ToString(hosted.ResultCode)));
    std::shared_ptr<LobbySearch> search = lobby.CreateLobbySearch(1);
    search->SetLobbyId(hosted.LobbyId);
    const LobbySearchFindCallbackInfo found = co_await EosTasks::Find(search, user);
    steps.push_back(std::string(ToString(found.ResultCode)));
    co_return hosted.LobbyId;
}

TEST(EosTasks, AwaitedCallsResumeOnTheMainDispatcherAfterTheTick) {
    Async::TestScheduler scheduler;
    EosTestDevices devices;
    PlatformInterface& platform = *devices.AddDevice("phone").Platform;
    std::vector<std::string> steps;

    Async::Task<std::string> road = LoginAndHost(platform, steps);
    for (int frame = 0; frame < 40 && !road.IsCompleted(); ++frame) {
        const std::size_t before = steps.size();
        platform.Tick();
        // The callback came in the tick; the coroutine waits for the pump.
        EXPECT_EQ(steps.size(), before) << "resumed inside the platform tick";
        scheduler.RunFrame();
    }
    ASSERT_TRUE(road.IsSucceeded());
    EXPECT_FALSE(road.Result().empty());
    EXPECT_EQ(steps, (std::vector<std::string>{"NotFound", "Success", "InvalidUser", "Success", "Success", "Success"}));
}

// Takes every request and never answers one, like services that stopped answering.
class SilentBackend : public IEosBackend {
public:
    bool Send(std::string) override { return true; }
    std::vector<std::string> Poll() override { return {}; }
    bool WaitForIncoming(std::chrono::milliseconds) override { return false; }
    bool IsConnected() const override { return true; }
};

struct FrameWitness {
    int* destroyed;
    ~FrameWitness() { ++*destroyed; }
};

Async::Task<Result> HostAndWait(PlatformInterface& platform, int* destroyed) {
    FrameWitness witness{destroyed};
    const CreateLobbyOptions options{ProductUserId::FromString("0123456789abcdef0123456789abcdef"), 2,
                                     LobbyPermissionLevel::PublicAdvertised, "hn-lobby", false, {}};
    const LobbyCallbackInfo hosted = co_await EosTasks::CreateLobby(platform.GetLobbyInterface(), options);
    co_return hosted.ResultCode;
}

// A game that stops while a call still waits for its answer tears the platform down with the
// callback in it: the frame awaiting the call goes with it instead of waiting for ever.
TEST(EosTasks, ACallStillWaitingWhenItsPlatformGoesTakesItsAwaitingFrameAlong) {
    Async::TestScheduler scheduler;
    int destroyed = 0;
    auto platform = std::make_unique<PlatformInterface>(PlatformOptions{}, std::make_unique<SilentBackend>());
    Async::Task<Result> waiting = HostAndWait(*platform, &destroyed);
    for (int frame = 0; frame < 5; ++frame) {
        platform->Tick();
        scheduler.RunFrame();
    }
    ASSERT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(destroyed, 0);
    platform.reset();
    scheduler.RunUntilIdle();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(waiting.IsCompleted()) << "abandoned, not answered";
}

}  // namespace
}  // namespace Platform::Eos
