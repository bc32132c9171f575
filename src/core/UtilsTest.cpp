#include "core/Utils.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/AppLogger.h"
#include "core/GenderBadgeRules.h"
#include "core/PriceText.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Hobnook::Core {
namespace {

class UtilsFixture : public ::testing::Test {
protected:
    UtilsFixture() {
        Utils::ResetPlatformStatics();
        Utils::Logger().ResetLoggingStatics();
    }
    ~UtilsFixture() override {
        Utils::ResetPlatformStatics();
        Utils::Logger().ResetLoggingStatics();
        Platform::Engine::Application::Reset();
        Platform::Engine::Random::SetSource(nullptr);
    }

    static bool ErrorRetained(const std::string& text) {
        for (const std::string& line : Utils::Logger().ErrorLogs()) {
            if (line.ends_with("] " + text)) {
                return true;
            }
        }
        return false;
    }

    Platform::Engine::LogCapture capture;
};

TEST_F(UtilsFixture, PlatformQueriesFollowTheDeviceProfile) {
    using Platform::Engine::RuntimePlatform;
    const std::string family = Platform::Engine::DeviceInfo::OperatingSystem().substr(
        0, Platform::Engine::DeviceInfo::OperatingSystem().find(' '));
    struct Case {
        RuntimePlatform platform;
        const char* processor;
        const char* name;
        bool mobile;
        std::string chip;
    };
    const Case cases[] = {
        {RuntimePlatform::Linux, "", "pc", false, family + " CPU"},
        {RuntimePlatform::Android, "Generic CPU", "android", true, family + " CPU"},
        {RuntimePlatform::IPhone, "Apple A15", "ios", true, "Apple A15"},
        {RuntimePlatform::Other, "x86", "pc", false, "x86"},
    };
    for (const Case& c : cases) {
        Platform::Engine::Application::SetPlatform(c.platform);
        DeviceProfile profile;
        profile.processorType = c.processor;
        profile.screenWidth = 2400;
        profile.screenHeight = 1080;
        profile.safeArea = SafeRect{88, 0, 2224, 1080};
        Utils::SetDeviceProfile(profile);
        EXPECT_EQ(Utils::GetPlatform(), c.name);
        EXPECT_EQ(Utils::IsMobile(), c.mobile) << c.name;
        EXPECT_EQ(Utils::GetChipName(), c.chip) << c.name;
        EXPECT_EQ(Utils::GetDisplaySafeAreaMargins().left, c.mobile ? 88 : 0) << c.name;
        EXPECT_EQ(Utils::GetSafeAreaMarginsForCanvas(2.0f).right, c.mobile ? 44.0f : 0.0f) << c.name;
        EXPECT_EQ(Utils::GetScreenCenter(), (ScreenPoint{1200.0f, 540.0f})) << c.name;
    }
}

TEST_F(UtilsFixture, HeadphonesCountAsAbsentWithoutADetector) {
    EXPECT_FALSE(Utils::IsHeadphoneConnected());
    Utils::SetHeadphoneDetector([] { return true; });
    EXPECT_TRUE(Utils::IsHeadphoneConnected());
    Utils::ResetPlatformStatics();
    EXPECT_FALSE(Utils::IsHeadphoneConnected());
}

TEST_F(UtilsFixture, RandomPicksUseTheDrawAndReportBadLists) {
    Platform::Engine::Random::SetSource(std::make_shared<Platform::Engine::ScriptedRandomSource>(
        std::vector<float>{0.0f, 0.0f, 0.3f, 0.3f, 1.0f, 1.0f}));
    const std::vector<ItemRate> items = {{"bread", 1}, {"meat", 3}};
    const std::vector<ItemRate> zeroRates = {{"bread", 0}};
    struct Case {
        double draw;
        const char* item;
        const char* name;
    };
    const Case cases[] = {
        {0.0, "bread", "Player 0"}, {0.3, "meat", "Player 300000"}, {1.0, "meat", "Player 999999"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetRandomItemFromItemRateList(items), c.item) << c.draw;
        EXPECT_EQ(Utils::GetRandomPlayerName(), c.name) << c.draw;
    }
    EXPECT_EQ(Utils::GetRandomItemFromItemRateList({}), "");
    EXPECT_TRUE(ErrorRetained("Input item_rate_list is null or empty."));
    EXPECT_EQ(Utils::GetRandomItemFromItemRateList(zeroRates), "");
    EXPECT_TRUE(ErrorRetained("No valid drop rates found in item_rate_list."));
}

TEST_F(UtilsFixture, PriceTextsGiveAmountAndCurrency) {
    struct Case {
        const char* price;
        int amount;
        const char* currency;
    };
    const Case cases[] = {
        {"100:g", 100, "g"}, {" 250 : c ", 250, "c"}, {"399", 399, ""}, {"abc:g", 0, "g"},
        {"", 0, ""},         {"5:", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetAmountFromRaw(c.price), c.amount) << c.price;
        EXPECT_EQ(Utils::GetAssetTypeFromRaw(c.price), c.currency) << c.price;
    }
    EXPECT_TRUE(ErrorRetained("Utils: Invalid raw amount format: 399"));
    EXPECT_FALSE(PriceText::Amount("12x").has_value());
}

TEST_F(UtilsFixture, EpochUidComesFromTheClock) {
    Utils::SetEpochMillisecondsClock([] { return std::int64_t{1766750000123}; });
    EXPECT_EQ(Utils::GetMilliTimeSinceEpochAsStringUid(), "1766750000123");
}

TEST(GenderBadgeRules, ShowsOnlyDisplayableGenders) {
    struct Case {
        const char* gender;
        GenderBadge badge;
    };
    const Case cases[] = {
        {"Male", {true, GenderBadgeRules::GenderMaleTint}},
        {"Female", {true, GenderBadgeRules::GenderFemaleTint}},
        {"male", {false, Tint{}}},
        {"", {false, Tint{}}},
        {"Other", {false, Tint{}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenderBadgeRules::Resolve(c.gender), c.badge) << c.gender;
    }
}

}  // namespace
}  // namespace Hobnook::Core
