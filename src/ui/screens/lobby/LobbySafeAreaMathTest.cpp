/*
 * Checks three lobby helpers that can run without building the screen: the safe-area mapping, the
 * skin resolver and the chef cut from the sprite atlas. The cases sit mostly on the edges, such as
 * the sizes where a layout flag flips, the smallest atlas that still holds the chef, and ids that
 * are empty, oddly cased or unknown. The tests share no state, so they can run in any order.
 */
#include "ui/screens/lobby/LobbySafeAreaMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/screens/lobby/LobbyPlayerSkinResolver.h"
#include "ui/screens/lobby/LobbySprites.h"

namespace HN::UI::Screens {
namespace {

using Platform::Engine::Rect;

// A notched phone: 2400 x 1080 pixels, safe area 88 px in from the left and
// 40 px up from the bottom, 2224 x 1040; the root is laid out at 1600 x 720.
TEST(LobbySafeAreaMath, MarginsMapTheSafeAreaOntoTheRoot) {
    const auto result = LobbySafeAreaMath::Compute(Rect(88.0f, 40.0f, 2224.0f, 1040.0f), 2400.0f, 1080.0f, 1600.0f,
                                                   720.0f);
    ASSERT_TRUE(result.has_value());
    // 88 px of a 2400 px screen become about 58.67 units of the 1600 wide root.
    EXPECT_FLOAT_EQ(result->margins.left, 88.0f * 1600.0f / 2400.0f);
    // The safe area ends at 88 + 2224 = 2312, which leaves 88 px on the right as well, so both
    // side margins are equal.
    EXPECT_FLOAT_EQ(result->margins.right, 1600.0f * (2400.0f - 2312.0f) / 2400.0f);
    EXPECT_FLOAT_EQ(result->margins.top, 0.0f);
    // 40 px of 1080 become about 26.67 units of the 720 high root.
    EXPECT_FLOAT_EQ(result->margins.bottom, 40.0f * 720.0f / 1080.0f);
    EXPECT_FALSE(result->compact);
    EXPECT_FALSE(result->narrow);
}

TEST(LobbySafeAreaMath, CompactBelow650HighAndNarrowBelow760Wide) {
    // The safe area fills the whole 1000 x 600 screen, so the margins must come out as zero
    // whatever size the root has.
    const Rect full(0.0f, 0.0f, 1000.0f, 600.0f);
    struct Case {
        float width, height;
        bool compact, narrow;
    };
    // The limits are exclusive: 649.9 high is compact and 650 is not, 759 wide is narrow and 760
    // is not. The last case sets both flags at once.
    const Case cases[] = {
        {1280.0f, 720.0f, false, false}, {1280.0f, 649.9f, true, false}, {1280.0f, 650.0f, false, false},
        {759.0f, 720.0f, false, true},   {760.0f, 720.0f, false, false}, {700.0f, 600.0f, true, true},
    };
    for (const Case& c : cases) {
        const auto result = LobbySafeAreaMath::Compute(full, 1000.0f, 600.0f, c.width, c.height);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->compact, c.compact) << c.width << "x" << c.height;
        EXPECT_EQ(result->narrow, c.narrow) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(result->margins.left + result->margins.right + result->margins.top + result->margins.bottom,
                        0.0f);
    }
}

TEST(LobbySafeAreaMath, NothingWithoutAScreenOrALaidOutRoot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Rect safe(0.0f, 0.0f, 100.0f, 100.0f);
    // One bad argument per call, so each of the four checks in Compute has to refuse on its own.
    EXPECT_FALSE(LobbySafeAreaMath::Compute(safe, 0.0f, 100.0f, 100.0f, 100.0f).has_value());
    EXPECT_FALSE(LobbySafeAreaMath::Compute(safe, 100.0f, -1.0f, 100.0f, 100.0f).has_value());
    EXPECT_FALSE(LobbySafeAreaMath::Compute(safe, 100.0f, 100.0f, nan, 100.0f).has_value());
    EXPECT_FALSE(LobbySafeAreaMath::Compute(safe, 100.0f, 100.0f, 100.0f, nan).has_value());
}

TEST(LobbyPlayerSkinResolver, SkinIdsAndCardArt) {
    // An empty id becomes the duck's default, an id without a skin part gets ".default", and upper
    // case is lowered.
    EXPECT_EQ(LobbyPlayerSkinResolver::NormalizeSkinId(""), "duck.default");
    EXPECT_EQ(LobbyPlayerSkinResolver::NormalizeSkinId("cat"), "cat.default");
    EXPECT_EQ(LobbyPlayerSkinResolver::NormalizeSkinId("CAT.Winter"), "cat.winter");
    EXPECT_EQ(LobbyPlayerSkinResolver::CardBackgroundPath("Cat"), "UI/Lobby/Art/card-cat");
    EXPECT_EQ(LobbyPlayerSkinResolver::CardBackgroundPath("CAT.Default"), "UI/Lobby/Art/card-cat");
    EXPECT_EQ(LobbyPlayerSkinResolver::CardBackgroundPath("penguin.gold"), "UI/Lobby/Art/card-penguin");
    EXPECT_EQ(LobbyPlayerSkinResolver::CardBackgroundPath("unicorn.x"), "UI/Lobby/Art/card-duck");
    EXPECT_EQ(LobbyPlayerSkinResolver::CardBackgroundPath(""), "UI/Lobby/Art/card-duck");
    // The whole character part has to match: "catdog" starts with "cat" but still falls back to
    // the duck card.
    EXPECT_EQ(LobbyPlayerSkinResolver::CardBackgroundPath("catdog.default"), "UI/Lobby/Art/card-duck");
}

TEST(LobbyPlayerSkinResolver, ASkinWithoutAModelOrUnknownResolvesToTheDuck) {
    EXPECT_EQ(LobbyPlayerSkinResolver::Resolve(nullptr, "cat.default"), nullptr);
    // Neither skin names a model, which is why the known "CAT" falls back to the duck below. The
    // duck itself is returned without one, being the last resort.
    const auto catalog = Hobnook::Config::CharacterCatalog::FromJson(
        R"({"characters": [{"characterId": "cat", "skins": [{"skinId": "default"}]},
                           {"characterId": "duck", "skins": [{"skinId": "default"}]}]})");
    ASSERT_NE(catalog, nullptr);
    const auto* duck = catalog->GetSkinBySingleId("duck.default");
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(LobbyPlayerSkinResolver::Resolve(catalog.get(), "unicorn.x"), duck);
    EXPECT_EQ(LobbyPlayerSkinResolver::Resolve(catalog.get(), "CAT"), duck) << "no model to render";
    EXPECT_EQ(LobbyPlayerSkinResolver::Resolve(catalog.get(), ""), duck);
}

TEST(LobbySprites, TheChefIsCutOnlyFromAWideEnoughAtlas) {
    // The cut spans 832 + 461 = 1293 px, so an atlas 1292 wide is one pixel short.
    EXPECT_FALSE(LobbySprites::ChefRect(1292, 500).has_value());
    const auto cut = LobbySprites::ChefRect(1293, 500);
    ASSERT_TRUE(cut.has_value());
    EXPECT_FLOAT_EQ(cut->x, 832.0f);
    // 68 is 500 - 432, and 432 is also the smallest height accepted below.
    EXPECT_FLOAT_EQ(cut->y, 68.0f);
    EXPECT_FLOAT_EQ(cut->width, 461.0f);
    EXPECT_FLOAT_EQ(cut->height, 390.0f);
    EXPECT_FALSE(LobbySprites::ChefRect(2000, 431).has_value());  // too low to hold the chef
    EXPECT_TRUE(LobbySprites::ChefRect(2000, 432).has_value());
}

}  // namespace
}  // namespace HN::UI::Screens
