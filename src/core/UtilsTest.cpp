/*
 * Checks the static helpers of Utils, and the price and gender rules beside them, by comparing
 * their results with small tables of cases. Utils keeps hooks, a device profile and retained logs
 * for the whole process, so a base fixture resets these around each test, and a derived fixture
 * adds an engine runtime for the tests that build scene nodes. Within a test the order is: install
 * the hook or profile, call the helper, then read the returned value, the changed node or the
 * retained error lines. Code added here that sets a new static hook needs a matching reset, or its
 * value reaches the next test.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppLogger.h"
#include "core/GenderBadgeRules.h"
#include "core/PriceText.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StartupPhases.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Core {
namespace {

// Resets on both sides of a test: the constructor removes what earlier code in the process left
// behind, and the destructor keeps this test's platform, random source and hooks from reaching the
// next one.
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
        // A null source drops the scripted draws that a test installed.
        Platform::Engine::Random::SetSource(nullptr);
    }

    // Retained lines carry a prefix that closes with a bracket, so the search compares line ends.
    // Including "] " in the suffix makes the whole message match: "raw amount" alone would not be
    // found at the end of a longer message.
    static bool ErrorRetained(const std::string& text) {
        for (const std::string& line : Utils::Logger().ErrorLogs()) {
            if (line.ends_with("] " + text)) {
                return true;
            }
        }
        return false;
    }

    // Members are built before the constructor's body and destroyed after the destructor's body,
    // so the capture exists during both rounds of resets.
    Platform::Engine::LogCapture capture;
};

TEST_F(UtilsFixture, PlatformQueriesFollowTheDeviceProfile) {
    using Platform::Engine::RuntimePlatform;
    // Takes the system's name up to its first space. Without a space, find returns npos and substr
    // keeps the whole text. The test thereby expects the right chip name on whichever system it
    // runs.
    const std::string family = Platform::Engine::DeviceInfo::OperatingSystem().substr(
        0, Platform::Engine::DeviceInfo::OperatingSystem().find(' '));
    struct Case {
        RuntimePlatform platform;
        const char* processor;
        const char* name;
        bool mobile;
        std::string chip;
    };
    // An empty processor name and "Generic CPU" both fall back to the system family plus " CPU";
    // other names come back unchanged. A platform that is neither Android nor iPhone reports "pc",
    // as the Linux and Other rows show.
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
        // The rectangle starts at 88 and is 2224 wide, so it ends at 2312 and leaves 2400 - 2312 =
        // 88 pixels on the right as well.
        profile.safeArea = SafeRect{88, 0, 2224, 1080};
        Utils::SetDeviceProfile(profile);
        EXPECT_EQ(Utils::GetPlatform(), c.name);
        EXPECT_EQ(Utils::IsMobile(), c.mobile) << c.name;
        EXPECT_EQ(Utils::GetChipName(), c.chip) << c.name;
        // Each row uses the same profile, so the zero on desktop rows comes from the platform
        // check and not from the rectangle.
        EXPECT_EQ(Utils::GetDisplaySafeAreaMargins().left, c.mobile ? 88 : 0) << c.name;
        // Canvas margins are pixels divided by the scale: 88 / 2.0 = 44.
        EXPECT_EQ(Utils::GetSafeAreaMarginsForCanvas(2.0f).right, c.mobile ? 44.0f : 0.0f) << c.name;
        // The centre is half of the full screen, 2400 / 2 and 1080 / 2, and ignores the safe area.
        EXPECT_EQ(Utils::GetScreenCenter(), (ScreenPoint{1200.0f, 540.0f})) << c.name;
    }
}

TEST_F(UtilsFixture, HeadphonesCountAsAbsentWithoutADetector) {
    EXPECT_FALSE(Utils::IsHeadphoneConnected());
    // The hook alone decides the answer once it is set, and the reset below must bring back the
    // answer for no hook, which is false.
    Utils::SetHeadphoneDetector([] { return true; });
    EXPECT_TRUE(Utils::IsHeadphoneConnected());
    Utils::ResetPlatformStatics();
    EXPECT_FALSE(Utils::IsHeadphoneConnected());
}

TEST_F(UtilsFixture, RandomPicksUseTheDrawAndReportBadLists) {
    // Each pass of the loop makes two picks, first the item and then the name, so each draw is
    // listed twice. Swapping, adding or removing a pick in the loop shifts the later draws.
    Platform::Engine::Random::SetSource(std::make_shared<Platform::Engine::ScriptedRandomSource>(
        std::vector<float>{0.0f, 0.0f, 0.3f, 0.3f, 1.0f, 1.0f}));
    // The rates add up to 4. A draw of 0.3 lands at 1.2, past bread's share of 1, and so gives
    // meat; a draw of 0.0 stays within bread's share.
    const std::vector<ItemRate> items = {{"bread", 1}, {"meat", 3}};
    const std::vector<ItemRate> zeroRates = {{"bread", 0}};
    struct Case {
        double draw;
        const char* item;
        const char* name;
    };
    // The draw of 1.0 is the upper edge: the item pick must still end on the last entry, and the
    // player number must stop at 999999 and not reach 1000000.
    const Case cases[] = {
        {0.0, "bread", "Player 0"}, {0.3, "meat", "Player 300000"}, {1.0, "meat", "Player 999999"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetRandomItemFromItemRateList(items), c.item) << c.draw;
        EXPECT_EQ(Utils::GetRandomPlayerName(), c.name) << c.draw;
    }
    // An empty list and a list whose rates are all zero both return an empty string. The retained
    // error text is what tells the two apart.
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
    // Spaces around both parts are dropped. An amount that is no number becomes 0 while its
    // currency is still read, and a missing currency becomes an empty string without losing the
    // amount.
    const Case cases[] = {
        {"100:g", 100, "g"}, {" 250 : c ", 250, "c"}, {"399", 399, ""}, {"abc:g", 0, "g"},
        {"", 0, ""},         {"5:", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetAmountFromRaw(c.price), c.amount) << c.price;
        EXPECT_EQ(Utils::GetAssetTypeFromRaw(c.price), c.currency) << c.price;
    }
    // A price without a colon still yields 399, but the helper also retains an error, so callers
    // get a usable number and the log shows the bad format.
    EXPECT_TRUE(ErrorRetained("Utils: Invalid raw amount format: 399"));
    // The whole text must be a number: "12x" gives no value at all, not 12 with the rest ignored.
    EXPECT_FALSE(PriceText::Amount("12x").has_value());
}

TEST_F(UtilsFixture, EpochUidComesFromTheClock) {
    // The number is far above the 32-bit range, so a narrowing step between the clock and the text
    // would change the digits.
    Utils::SetEpochMillisecondsClock([] { return std::int64_t{1766750000123}; });
    EXPECT_EQ(Utils::GetMilliTimeSinceEpochAsStringUid(), "1766750000123");
}

// These rules take a string and return a value without touching Utils, so the test needs no
// fixture.
TEST(GenderBadgeRules, ShowsOnlyDisplayableGenders) {
    struct Case {
        const char* gender;
        GenderBadge badge;
    };
    // The match is exact, including case: "male" counts as unknown. A hidden badge must also carry
    // the default tint, because the comparison below covers the whole badge.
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

// ----- scene, canvas and timing helpers -----

using Platform::Engine::GameObject;
using Platform::Engine::Transform;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::Text;

// Adds a runtime for tests that create nodes. Its destructor body runs while that runtime still
// exists; the runtime then goes before the base fixture's destructor does its own resets.
class UtilsSceneFixture : public UtilsFixture {
protected:
    UtilsSceneFixture() {
        Utils::ResetUiStatics();
        // Just "g" has an icon here. Other currencies return nullopt, which lets tests tell a
        // missing icon from a resolved one.
        Utils::SetAssetIconResolver([](std::string_view assetType) -> std::optional<SpritePath> {
            if (assetType == "g") {
                return "Icons/Gem";
            }
            return std::nullopt;
        });
    }
    ~UtilsSceneFixture() override { Utils::ResetUiStatics(); }

    // Creates a named node and returns its transform by reference. A null parent makes it a root
    // node.
    static Transform& Node(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->GetTransform();
    }

    // Must stay above the runtime, since members are initialised in the order they are declared
    // and the runtime is built from this clock.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
};

TEST_F(UtilsSceneFixture, DelayEndsOnlyOnceTheRealClockHasPassed) {
    struct Case {
        float seconds;
        long long milliseconds;  // when the delay must have ended, not a millisecond before
    };
    // Fractions of a millisecond round up: 0.0015 s is 1.5 ms, so the delay is still pending after
    // 1 ms and done after 2. Negative and NaN lengths count as no delay.
    const Case cases[] = {
        {2.0f, 2000}, {0.0015f, 2}, {0.0f, 0}, {-3.0f, 0}, {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        // A new scheduler for each row keeps time advanced for one delay from counting towards the
        // next.
        Platform::Async::TestScheduler scheduler;
        Platform::Async::Task<void> delay = Utils::DelayRealtimeAsync(nullptr, c.seconds);
        if (c.milliseconds > 0) {
            // Stops one millisecond short to show that the delay does not end early, then takes
            // the last millisecond separately.
            scheduler.Advance(std::chrono::milliseconds(c.milliseconds - 1));
            EXPECT_FALSE(delay.IsCompleted()) << c.seconds;
            scheduler.Advance(std::chrono::milliseconds(1));
        }
        // Rows of zero length skip the advance, so this is where their delay gets to finish.
        scheduler.RunUntilIdle();
        EXPECT_TRUE(delay.IsSucceeded()) << c.seconds;
    }

    // Endless waits stay pending instead of overflowing the timer's due time.
    Platform::Async::TestScheduler scheduler;
    Platform::Async::Task<void> endless =
        Utils::DelayRealtimeAsync(nullptr, std::numeric_limits<float>::infinity());
    // Moves 8760 hours ahead. An infinite length that overflowed into a small or negative due time
    // would complete within this step.
    scheduler.Advance(std::chrono::hours(24 * 365));
    EXPECT_FALSE(endless.IsCompleted());
}

TEST_F(UtilsSceneFixture, DecodedPicturesBecomeTexturesAndSprites) {
    // 2 x 1: red on the left, half-transparent blue on the right.
    Platform::Image::Image picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    // PNG is lossless, so the colours and the alpha written here can be compared with the decoded
    // pixels.
    const std::optional<std::vector<std::uint8_t>> png = Platform::Image::ImageCodec::EncodePng(picture);
    ASSERT_TRUE(png.has_value());

    const std::shared_ptr<Platform::Render::Texture2D> texture = Utils::DecodeImageFromBuffer(*png);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);
    EXPECT_FALSE(texture->HasMipChain());
    EXPECT_EQ(texture->Format(), Platform::Render::TextureFormat::RGBA32);
    EXPECT_FLOAT_EQ(texture->GetPixel(0, 0).r, 1.0f);
    // Alpha is stored as one byte, so 128 reads back as 128 / 255, about 0.502, and not as exactly
    // one half.
    EXPECT_NEAR(texture->GetPixel(1, 0).a, 128.0f / 255.0f, 1e-6);

    const std::shared_ptr<Platform::Render::Sprite> sprite = Utils::DecodeSpriteFromBuffer(*png);
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the whole 2 x 1 texture with its pivot in the centre. At 100 pixels per
    // unit it is 0.02 units wide.
    EXPECT_EQ(sprite->TextureRect().width, 2.0f);
    EXPECT_EQ(sprite->TextureRect().height, 1.0f);
    EXPECT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_EQ(sprite->Pivot().y, 0.5f);
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);

    // The first half still begins with a valid PNG signature, so the decoder has to notice the
    // missing data and cannot rely on the header.
    std::vector<std::uint8_t> truncated(png->begin(), png->begin() + static_cast<long>(png->size() / 2));
    // "RIFF", four size bytes and "WEBP" form the start of a WebP file. That is enough for the
    // decoder to recognise the format and log its warning before it refuses the bytes.
    const std::vector<std::uint8_t> webp = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'E', 'B', 'P', 0, 0};
    const std::vector<std::vector<std::uint8_t>> refused = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, truncated, webp};
    for (const std::vector<std::uint8_t>& bytes : refused) {
        // Refused bytes give a null pointer from both helpers, so callers have to test the result
        // before using it.
        EXPECT_EQ(Utils::DecodeImageFromBuffer(bytes), nullptr) << bytes.size();
        EXPECT_EQ(Utils::DecodeSpriteFromBuffer(bytes), nullptr) << bytes.size();
    }
    EXPECT_TRUE(capture.Contains("DecodeImageFromBuffer: WebP is not supported",
                                 Platform::Engine::LogLevel::Warning));
}

TEST_F(UtilsSceneFixture, PriceLabelsShowTheAmountAndTheResolvedIcon) {
    struct Case {
        const char* price;
        const char* text;
        const char* sprite;
    };
    const Case cases[] = {
        {"100:g", "100", "Icons/Gem"},
        {"250:c", "250", "Icons/Old"},  // no icon for coins: the image keeps its sprite
        {"399", "399", "Icons/Old"},
    };
    for (const Case& c : cases) {
        GameObject* row = GameObject::Create("PriceRow");
        auto* label = row->AddComponent<Text>();
        auto* image = row->AddComponent<Image>();
        // A known earlier sprite shows whether SetPrice replaced the image or left it alone.
        image->sprite = "Icons/Old";
        Utils::SetPrice(c.price, label, image);
        EXPECT_EQ(label->text, c.text) << c.price;
        EXPECT_EQ(image->sprite, c.sprite) << c.price;
    }
    EXPECT_TRUE(ErrorRetained("Utils: Invalid raw amount format: 399"));
    Utils::SetPrice("5:g", nullptr, nullptr);  // absent widgets are skipped

    // This overload takes a container and looks for the image below it. With two images present,
    // the first one gets the icon and the second keeps its empty sprite.
    Transform& container = Node("Reward");
    auto* first = GameObject::Create("Icon", &container)->AddComponent<Image>();
    auto* second = GameObject::Create("Glow", &container)->AddComponent<Image>();
    auto* label = GameObject::Create("Amount")->AddComponent<Text>();
    Utils::SetAmountAndAssetIcon(12, "g", label, &container);
    EXPECT_EQ(label->text, "12");
    EXPECT_EQ(first->sprite, "Icons/Gem");
    EXPECT_EQ(second->sprite, "");
    // A container without an image is no reason to stop: the label still changes from 12 to 3.
    Utils::SetAmountAndAssetIcon(3, "g", label, &Node("EmptyReward"));
    EXPECT_EQ(label->text, "3");

    EXPECT_EQ(Utils::GetAssetIcon("g"), "Icons/Gem");
    // Has to come after the other checks in this test, since it removes the resolver that they
    // depend on. Without a resolver each lookup reports no icon.
    Utils::ResetUiStatics();
    EXPECT_EQ(Utils::GetAssetIcon("g"), std::nullopt);
}

TEST_F(UtilsSceneFixture, ButtonsFadeTheirParentWhenInactive) {
    struct Case {
        bool active;
        bool parentHasGroup;
        float alpha;
    };
    // Covers both states with and without an existing group. Inactive means alpha 0.5 and active
    // means 1.0, whatever the group held before.
    const Case cases[] = {{true, false, 1.0f}, {false, false, 0.5f}, {false, true, 0.5f}, {true, true, 1.0f}};
    for (const Case& c : cases) {
        Transform& panel = Node("Panel");
        if (c.parentHasGroup) {
            // 0.2 is neither of the expected values, so a group that was left untouched fails the
            // check.
            panel.GetGameObject().AddComponent<Platform::UI::Canvas::CanvasGroup>()->SetAlpha(0.2f);
        }
        auto* button = GameObject::Create("Buy", &panel)->AddComponent<Platform::UI::Canvas::Button>();
        Utils::SetActiveButton(button, c.active);
        EXPECT_EQ(button->interactable, c.active);
        // Reads the full list of groups because a lookup of one component would hide a second
        // group added by mistake.
        const auto groups = panel.GetGameObject().GetComponents<Platform::UI::Canvas::CanvasGroup>();
        ASSERT_EQ(groups.size(), 1u) << "one group on the parent";
        EXPECT_EQ(groups.front()->Alpha(), c.alpha) << c.active << c.parentHasGroup;
        // The fade belongs to the parent, so it also affects whatever else sits under that panel.
        EXPECT_EQ(button->GetGameObject().GetComponent<Platform::UI::Canvas::CanvasGroup>(), nullptr);
    }
    // With no parent there is nowhere to put a group; the button's own flag must change all the
    // same.
    auto* rootButton = GameObject::Create("Lonely")->AddComponent<Platform::UI::Canvas::Button>();
    Utils::SetActiveButton(rootButton, false);
    EXPECT_FALSE(rootButton->interactable);
    Utils::SetActiveButton(nullptr, true);
}

TEST_F(UtilsSceneFixture, SearchesGoDepthFirstBelowTheStartNode) {
    // Root ("Target") -> A -> A1 -> A1a ("Target", image) -> "A"
    //                     -> A2 ("Target")
    //                -> B ("Target", image)
    Transform& root = Node("Target");
    Transform& a = Node("A", &root);
    Transform& a1 = Node("A1", &a);
    Transform& a1a = Node("Target", &a1);
    Transform& a2 = Node("Target", &a);
    Transform& b = Node("Target", &root);
    // A second "A" deep inside the first lets a search that starts at A prove that it skips its
    // own node.
    Transform& deepA = Node("A", &a1a);
    a1a.GetGameObject().AddComponent<Image>();
    auto* bImage = b.GetGameObject().AddComponent<Image>();
    root.GetGameObject().AddComponent<Text>();

    struct Case {
        const Transform* start;
        const char* name;
        const Transform* found;
    };
    // From the root, "Target" gives a1a, although B is nearer, because A's whole branch is
    // searched before B. "A2" finds nothing since the node held in a2 is named "Target". Names are
    // case-sensitive, and a null start gives null.
    const Case cases[] = {
        {&root, "Target", &a1a}, {&a, "Target", &a1a},       {&a1, "Target", &a1a},
        {&root, "A2", nullptr},  {&a1a, "Target", nullptr},  {nullptr, "Target", nullptr},
        {&root, "A1", &a1},      {&root, "target", nullptr}, {&root, "A", &a},
        {&a, "A", &deepA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::FindNodeByNameRecursive(c.start, c.name), c.found)
            << (c.start ? c.start->Name() : "none") << " / " << c.name;
    }
    (void)a2;

    // The component search uses the same order as the name search, so it reaches the image on a1a
    // before the one on B.
    EXPECT_EQ(Utils::FindComponentRecursive<Image>(&root), a1a.GetGameObject().GetComponent<Image>());
    EXPECT_EQ(Utils::FindComponentRecursive<Image>(&a2), nullptr);
    EXPECT_EQ(Utils::FindComponentRecursive<Text>(&root), nullptr);  // the start node is never tested
    EXPECT_EQ(Utils::FindComponentRecursive<Image>(nullptr), nullptr);
    a1a.GetGameObject().SetActive(false);  // inactive nodes are still found
    EXPECT_EQ(Utils::FindComponentRecursive<Image>(&a), a1a.GetGameObject().GetComponent<Image>());
    // Removes the component at once and not at the end of a frame, so the next search already has
    // to pass a1a and go on to B.
    runtime.DestroyImmediate(a1a.GetGameObject().GetComponent<Image>());
    EXPECT_EQ(Utils::FindComponentRecursive<Image>(&root), bImage);

    struct SiblingCase {
        const Transform* node;
        int index;
        const Transform* sibling;
    };
    // The index counts the parent's children, the node itself included: A is 0 and B is 1. An
    // index out of range, a negative index, a node without a parent and a null node all give null.
    const SiblingCase siblings[] = {
        {&a, 1, &b},       {&b, 0, &a},         {&a2, 0, &a1},         {&a, 2, nullptr},
        {&a, -1, nullptr}, {&root, 0, nullptr}, {nullptr, 0, nullptr},
    };
    for (const SiblingCase& c : siblings) {
        EXPECT_EQ(Utils::GetSiblingByIndex(c.node, c.index), c.sibling) << c.index;
    }
}

TEST_F(UtilsSceneFixture, PlacesNodesLocallyOrInTheWorld) {
    Transform& parent = Node("Parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    Transform& child = Node("Child", &parent);
    // With false the vector is local, so the parent's offset is added: 10 + 1 = 11 in the world.
    Utils::SetPositionObject(&child, {1.0f, 2.0f, 3.0f}, false);
    EXPECT_EQ(child.Position(), (Platform::Engine::Vector3{11.0f, 2.0f, 3.0f}));
    // With true the same vector is a world position, so the local x becomes 1 - 10 = -9.
    Utils::SetPositionObject(&child, {1.0f, 2.0f, 3.0f}, true);
    EXPECT_EQ(child.LocalPosition(), (Platform::Engine::Vector3{-9.0f, 2.0f, 3.0f}));
    Utils::SetPositionObject(nullptr, {}, true);

    auto& rect = Platform::UI::Canvas::RectTransform::Create("Popup");
    // The anchors, pivot and offset all start away from the expected result, so each of the four
    // has to be written by SetNodeCenter.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.2f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({30.0f, -4.0f});
    Utils::SetNodeCenter(&rect);
    const Platform::Engine::Vector2 middle(0.5f, 0.5f);
    EXPECT_EQ(rect.Pivot(), middle);
    EXPECT_EQ(rect.AnchorMin(), middle);
    EXPECT_EQ(rect.AnchorMax(), middle);
    EXPECT_EQ(rect.AnchoredPosition(), (Platform::Engine::Vector2{0.0f, 0.0f}));
}

TEST_F(UtilsSceneFixture, GenderBadgesAreTintedOrHidden) {
    // Knows a sprite for "Male" alone, which leaves "Female" as the case of a badge that is shown
    // and tinted but keeps its old sprite.
    Utils::SetGenderSpriteResolver([](std::string_view gender) -> std::optional<SpritePath> {
        if (gender == "Male") {
            return "Badges/Male";
        }
        return std::nullopt;
    });
    struct Case {
        const char* gender;
        bool shown;
        Platform::Engine::Color color;
        const char* sprite;
    };
    // Differs from both tints, so a hidden badge that was recoloured anyway is noticed.
    const Platform::Engine::Color untouched(0.1f, 0.2f, 0.3f, 1.0f);
    // The colours are spelled out as numbers and not taken from the rule's constants, so a change
    // to a constant shows up here.
    const Case cases[] = {
        {"Male", true, {65.0f / 255.0f, 105.0f / 255.0f, 225.0f / 255.0f, 1.0f}, "Badges/Male"},
        {"Female", true, {0.627f, 0.125f, 0.941f, 1.0f}, "Badges/Old"},
        {"Other", false, untouched, "Badges/Old"},
        {"", false, untouched, "Badges/Old"},
    };
    for (const Case& c : cases) {
        GameObject* badge = GameObject::Create("Gender");
        badge->SetActive(!c.shown);  // the badge's earlier state must not matter
        auto* image = badge->AddComponent<Image>();
        image->sprite = "Badges/Old";
        image->color = untouched;
        Utils::ApplyGender(c.gender, image);
        EXPECT_EQ(badge->ActiveSelf(), c.shown) << c.gender;
        EXPECT_EQ(image->color, c.color) << c.gender;
        EXPECT_EQ(image->sprite, c.sprite) << c.gender;
    }
    Utils::ApplyGender("Male", nullptr);
}

TEST_F(UtilsSceneFixture, SequencesBecomeTexts) {
    struct Case {
        const char* json;
        std::vector<std::string> texts;
    };
    // Strings lose their quotes, while other elements become compact JSON text, null included. A
    // document that is not an array gives an empty list instead of an error.
    const Case cases[] = {
        {R"(["a", null, 3, 1.5, true, {"k":1}, ["x"]])",
         {"a", "null", "3", "1.5", "true", R"({"k":1})", R"(["x"])"}},
        {"[]", {}},
        {"null", {}},
        {R"({"a":1})", {}},
        {R"("text")", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::ConvertToStringList(nlohmann::json::parse(c.json)), c.texts) << c.json;
    }
}

TEST_F(UtilsSceneFixture, TheFirstStartupPhaseClearsTheHooks) {
    using Platform::Engine::StartupPhase;
    using Platform::Engine::StartupPhases;
    // Empties the phase list first, so the phases run below contain just the resets that Utils
    // registers.
    StartupPhases::Clear();
    Utils::RegisterStartupResets();
    Utils::SetHeadphoneDetector([] { return true; });
    Utils::SetGenderSpriteResolver(
        [](std::string_view) -> std::optional<SpritePath> { return "Badges/Any"; });
    StartupPhases::Run(StartupPhase::BeforeFirstScene);
    // These two must hold before the reset phase runs; otherwise the checks after it would pass
    // with hooks that had never worked. They also show that the scene phase leaves hooks in place.
    ASSERT_TRUE(Utils::IsHeadphoneConnected());
    ASSERT_TRUE(Utils::GetAssetIcon("g").has_value());

    StartupPhases::Run(StartupPhase::SubsystemRegistration);
    StartupPhases::Clear();
    EXPECT_FALSE(Utils::IsHeadphoneConnected());
    EXPECT_FALSE(Utils::GetAssetIcon("g").has_value());
    // The gender resolver is tested through its effect: had it survived, this new image would have
    // received "Badges/Any".
    auto* image = GameObject::Create("Gender")->AddComponent<Image>();
    Utils::ApplyGender("Male", image);
    EXPECT_EQ(image->sprite, "");
}

TEST_F(UtilsSceneFixture, CanvasMarginsFollowTheCanvasScale) {
    // Margins are zero on desktop platforms, so the test has to select a mobile one first.
    Platform::Engine::Application::SetPlatform(Platform::Engine::RuntimePlatform::IPhone);
    DeviceProfile profile;
    profile.screenWidth = 2400;
    profile.screenHeight = 1080;
    // Top and bottom each keep 40 pixels (1080 - 40 - 1000 = 40) and the sides 88. The scale of 2
    // halves them to 20 and 44.
    profile.safeArea = SafeRect{88, 40, 2224, 1000};
    Utils::SetDeviceProfile(profile);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Platform::UI::Canvas::Canvas>();
    canvas->SetScaleFactor(2.0f);
    EXPECT_EQ(Utils::GetSafeAreaMarginsForCanvas(canvas), (CanvasMargins{20.0f, 44.0f, 20.0f, 44.0f}));
    // A null canvas counts as scale 1, so the margins come back in plain pixels.
    EXPECT_EQ(Utils::GetSafeAreaMarginsForCanvas(static_cast<const Platform::UI::Canvas::Canvas*>(nullptr)),
              (CanvasMargins{40.0f, 88.0f, 40.0f, 88.0f}));
}

}  // namespace
}  // namespace Hobnook::Core
