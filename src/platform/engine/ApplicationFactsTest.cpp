/*
 * Checks the process-wide services of the engine: command line, device id, random numbers and
 * application facts. They keep static state that outlives a test, so each test sets up what it
 * needs and puts the state back at its end. A failed ASSERT leaves the test early and skips that
 * restoring.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Application.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/TestFolder.h"

namespace Platform::Engine {
namespace {

TEST(CommandLine, FlagsAndPrefixedValues) {
    CommandLine::Set({"--id=2", "-hnAuto=lobby", "-hnAutoWin", "-hnInstance="});
    EXPECT_TRUE(CommandLine::Has("-hnAutoWin"));
    // Has compares the whole argument: neither "-hnAuto=lobby" nor "-hnAutoWin" counts as the flag
    // "-hnAuto".
    EXPECT_FALSE(CommandLine::Has("-hnAuto"));
    EXPECT_EQ(CommandLine::ValueOf("--id="), "2");
    EXPECT_EQ(CommandLine::ValueOf("-hnAuto="), "lobby");
    // A prefix with nothing after it gives an empty value, unlike a missing argument, which gives
    // no value at all.
    EXPECT_EQ(CommandLine::ValueOf("-hnInstance="), "");
    EXPECT_FALSE(CommandLine::ValueOf("--missing=").has_value());
    CommandLine::Set({});
    EXPECT_TRUE(CommandLine::Arguments().empty());
}

TEST(DeviceInfo, UniqueIdIsMadeOnceAndKept) {
    TestFolder folder;
    ApplicationPaths::SetPersistentDataPath(folder.File("data"));
    // Drops an id remembered from earlier, so that the next call has to work with the folder set
    // above.
    DeviceInfo::Reset();
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    DeviceInfo::Reset();  // as after a restart
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), id);
    EXPECT_EQ(Files::ReadAllText(folder.File("data/device_id")), id);

    // Stands for a damaged or edited file: the text does not have the form of an id, so a new one
    // must replace it rather than be returned as it is.
    ASSERT_TRUE(Files::WriteAllText(folder.File("data/device_id"), "../../etc"));
    DeviceInfo::Reset();
    const std::string replaced = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, id);
    DeviceInfo::Reset();
    // Without this, later tests would keep a data path inside this test's folder.
    ApplicationPaths::Reset();
}

TEST(Random, RangesAndIds) {
    Random::SetSeed(42);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int roll = Random::Range(3, 7);
        ASSERT_GE(roll, 3);
        ASSERT_LT(roll, 7);
        seen.insert(roll);
        // The float range may return its upper bound, whereas the int range above stops before it.
        const float value = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
    // The int range 3 to 7 can give 3, 4, 5 and 6, and a thousand rolls are ample to meet all
    // four.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::SetSource(std::make_shared<ScriptedRandomSource>(std::vector<float>{0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Value(), 1.0f);
    // Uses the third scripted value: 10 + 0.5 * (20 - 10) = 15.
    EXPECT_EQ(Random::Range(10.0f, 20.0f), 15.0f);

    Random::SetSeed(7);
    const std::string first = Random::NewIdHex();
    Random::SetSeed(7);
    EXPECT_EQ(Random::NewIdHex(), first) << "a seed replays";
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    Random::SetSource(nullptr);
}

TEST(Application, PlatformFacts) {
    struct Case {
        RuntimePlatform platform;
        const char* name;
        bool mobile;
    };
    const Case cases[] = {{RuntimePlatform::Linux, "Linux", false},
                          {RuntimePlatform::Android, "Android", true},
                          {RuntimePlatform::IPhone, "IPhonePlayer", true},
                          {RuntimePlatform::Other, "Other", false}};
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::PlatformName(), c.name);
        EXPECT_EQ(Application::IsMobilePlatform(), c.mobile) << c.name;
    }
    Application::Reset();
    // The loop ended on Other, so Linux here proves that Reset restored the platform.
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Linux);
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace Platform::Engine
