#include "platform/eos/PlatformHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/eos/EosBackendSetting.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/eos/MemoryUserStore.h"
#include "platform/eos/PlatformInterface.h"
#include "platform/eos/PlatformManager.h"

namespace Platform::Eos {
namespace {

class PlatformHostTest : public ::testing::Test {
protected:
    PlatformHostTest() : world(users, EosWorld::CountingIds()) {}
    ~PlatformHostTest() override {
        PlatformHost::Instance().Shutdown();
        Engine::Preferences::SetStore(nullptr);
        Engine::DeviceInfo::Reset();
    }

    void ConfigureForTheWorld() {
        PlatformHost::Instance().Configure({"Hobnook", "phone"},
                                           [this] { return std::make_unique<InProcessBackend>(world); });
    }

    PlatformManager* NewManager() {
        Engine::GameObject* object = Engine::GameObject::Create("EOSManager");
        runtime.DontDestroyOnLoad(object);
        return object->AddComponent<PlatformManager>();
    }

    // Asks for a device id and counts the frames until the answer.
    std::optional<int> FramesUntilAnswered(int maxFrames) {
        bool answered = false;
        PlatformHost::Instance().GetPlatformInterface()->GetConnectInterface().CreateDeviceId(
            {"phone"}, [&](const CreateDeviceIdCallbackInfo&) { answered = true; });
        for (int frame = 1; frame <= maxFrames; ++frame) {
            runtime.RunFrame();
            if (answered) {
                return frame;
            }
        }
        return std::nullopt;
    }

    Engine::LogCapture log;
    MemoryUserStore users;
    EosWorld world;
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>()};
};

TEST_F(PlatformHostTest, OneManagerTicksThePlatformAndAnotherTakesOverWhenItGoes) {
    ConfigureForTheWorld();
    PlatformHost& host = PlatformHost::Instance();
    EXPECT_EQ(host.GetPlatformInterface(), nullptr);

    PlatformManager* first = NewManager();
    ASSERT_TRUE(first->InitializePlatform());
    PlatformInterface* platform = host.GetPlatformInterface();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->Options().DeviceKey, "phone");
    EXPECT_EQ(FramesUntilAnswered(3), 1) << "answers arrive in the next frame's tick";

    PlatformManager* second = NewManager();
    EXPECT_FALSE(second->InitializePlatform()) << "the platform has a living owner";
    EXPECT_TRUE(first->OwnsPlatform());
    EXPECT_EQ(FramesUntilAnswered(3), 1) << "only the owner ticks: one tick a frame";

    Engine::Object::DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(host.Owner(), nullptr);
    EXPECT_EQ(host.GetPlatformInterface(), platform) << "the platform outlives its manager";
    EXPECT_EQ(FramesUntilAnswered(3), std::nullopt) << "nobody ticks it";

    ASSERT_TRUE(second->InitializePlatform());
    EXPECT_EQ(host.GetPlatformInterface(), platform) << "taken over, not started again";
    EXPECT_EQ(FramesUntilAnswered(3), 1);

    host.Shutdown();
    EXPECT_EQ(host.GetPlatformInterface(), nullptr);
    runtime.RunFrame();  // a manager without a platform ticks nothing
}

TEST_F(PlatformHostTest, UnconfiguredStartUsesThePreferredBackEndAndTheDeviceIdentity) {
    auto preferences = std::make_shared<Engine::MemoryPreferenceStore>();
    preferences->SetString(EosBackendSetting::KindKey, EosBackendSetting::InProcessValue);
    Engine::Preferences::SetStore(preferences);
    Engine::DeviceInfo::SetUniqueIdentifier("0123456789abcdef0123456789abcdef");

    ASSERT_TRUE(NewManager()->InitializePlatform());
    PlatformInterface* platform = PlatformHost::Instance().GetPlatformInterface();
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(dynamic_cast<InProcessBackend*>(&platform->Backend()), nullptr);
    EXPECT_EQ(platform->Options().DeviceKey, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(log.Contains("platform started"));
    EXPECT_FALSE(log.Contains("0123456789abcdef")) << "the device key is never logged";
}

TEST(PlatformHost, DeviceWithoutIdentityGetsOneRandomKeyPerProcess) {
    Engine::LogCapture log;
    EXPECT_EQ(PlatformHost::DeviceKeyFor("a-device"), "a-device");
    const std::string fallback = PlatformHost::DeviceKeyFor("");
    EXPECT_EQ(fallback.size(), 32u);
    EXPECT_EQ(fallback.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(PlatformHost::DeviceKeyFor("n/a"), fallback);
    EXPECT_EQ(PlatformHost::DeviceKeyFor(""), fallback);
    for (const Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(fallback), std::string::npos) << "the key is never logged";
    }
}

}  // namespace
}  // namespace Platform::Eos
