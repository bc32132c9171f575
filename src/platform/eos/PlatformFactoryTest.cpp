#include "platform/eos/PlatformFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/eos/EosWorld.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/eos/MemoryUserStore.h"
#include "platform/eos/PlatformInterface.h"

namespace Platform::Eos {
namespace {

constexpr const char* Identity = "0123456789abcdef0123456789abcdef";

TEST(PlatformFactory, StartsOverThePreferredBackEndWithTheDeviceIdentity) {
    Engine::LogCapture log;
    auto preferences = std::make_shared<Engine::MemoryPreferenceStore>();
    preferences->SetString(EosBackendSetting::KindKey, EosBackendSetting::InProcessValue);
    Engine::Preferences::SetStore(preferences);
    Engine::DeviceInfo::SetUniqueIdentifier(Identity);

    const std::unique_ptr<PlatformInterface> platform = PlatformFactory::CreateFromSettings();
    Engine::Preferences::SetStore(nullptr);
    Engine::DeviceInfo::Reset();

    ASSERT_NE(platform, nullptr);
    EXPECT_NE(dynamic_cast<InProcessBackend*>(&platform->Backend()), nullptr);
    EXPECT_EQ(platform->Options().DeviceKey, Identity);
    EXPECT_TRUE(log.Contains("platform started over the in-process world"));
    EXPECT_FALSE(log.Contains("0123456789abcdef")) << "the device key is never logged";
}

TEST(PlatformFactory, PlatformsOfOneIdentityAreOneDevice) {
    MemoryUserStore users;
    EosWorld world(users, EosWorld::CountingIds());
    const EosBackendSetting inProcess{EosBackendKind::InProcess, EosBackendSetting::DefaultPort};
    struct Case {
        const char* identity;
        Result registered;
    };
    const Case cases[] = {
        {Identity, Result::Success},
        {Identity, Result::DuplicateNotAllowed},
        {"fedcba9876543210fedcba9876543210", Result::Success},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<PlatformInterface> platform = PlatformFactory::Create(inProcess, c.identity, &world);
        Result registered = Result::UnexpectedError;
        platform->GetConnectInterface().CreateDeviceId(
            {"phone"}, [&](const CreateDeviceIdCallbackInfo& info) { registered = info.ResultCode; });
        platform->Tick();
        platform->Tick();
        EXPECT_EQ(registered, c.registered) << c.identity;
    }
}

TEST(PlatformFactory, DeviceWithoutIdentityGetsOneRandomKeyPerProcess) {
    Engine::LogCapture log;
    EXPECT_EQ(PlatformFactory::DeviceKeyFor("a-device"), "a-device");
    const std::string fallback = PlatformFactory::DeviceKeyFor("");
    EXPECT_EQ(fallback.size(), 32u);
    EXPECT_EQ(fallback.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(PlatformFactory::DeviceKeyFor("n/a"), fallback);
    EXPECT_EQ(PlatformFactory::DeviceKeyFor(""), fallback);
    for (const Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(fallback), std::string::npos) << "the key is never logged";
    }
}

}  // namespace
}  // namespace Platform::Eos
