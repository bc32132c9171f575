/*
 * Checks the preview rules on plain values and JSON literals, so no screen or backend takes part.
 * Numeric rules run through tables of cases, while the record readers get hand-written objects in
 * which rival keys hold different values. A wrong key order or a lost clamp then shows up as a
 * wrong result.
 */
#include "ui/screens/maps/catalog/CatalogPreviewRules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace HN::UI::Screens {
namespace {

using Json = nlohmann::json;

TEST(CatalogPreviewRulesTest, ThePopInStartsSmallAndClearOvershootsAndRestsAtFullSize) {
    struct Case {
        float t;
        float opacity;
        float scale;
    };
    // The second case is the peak: 0.22 / 0.35 is about 0.6286, which leaves 0.3714 of the time. 1
    // minus 0.3714 cubed is about 0.949, so the expected opacity follows a cubic ease-out.
    const Case cases[] = {
        {0.0f, 0.0f, 0.92f},
        {0.22f / 0.35f, 1.0f - 0.37142858f * 0.37142858f * 0.37142858f, 1.03f},
        {1.0f, 1.0f, 1.0f},
        {1.5f, 1.0f, 1.0f},   // past the end: clamped
        {-1.0f, 0.0f, 0.92f}, // before the start: clamped
    };
    for (const Case& c : cases) {
        const CatalogPreviewRules::RevealSample sample = CatalogPreviewRules::PreviewRevealSample(c.t);
        EXPECT_NEAR(sample.opacity, c.opacity, 1e-4f) << c.t;
        EXPECT_NEAR(sample.scale, c.scale, 1e-4f) << c.t;
    }
    // Between the peak and the end the scale only falls.
    EXPECT_GT(CatalogPreviewRules::PreviewRevealSample(0.7f).scale,
              CatalogPreviewRules::PreviewRevealSample(0.9f).scale);
}

TEST(CatalogPreviewRulesTest, OptimisticCountsAndLikeEnabling) {
    struct Count {
        int count;
        bool like;
        bool wasLiked;
        int shown;
    };
    // A like adds one only when the map was not liked before, and an unlike takes one only when it
    // was. The 0 case checks the floor.
    const Count counts[] = {
        {4, true, false, 5},  // a new like
        {4, true, true, 4},   // already liked: no double count
        {1, false, true, 0},  // an unlike
        {0, false, true, 0},  // never below 0
        {3, false, false, 3}, // unliking what was not liked
    };
    for (const Count& c : counts) {
        EXPECT_EQ(CatalogPreviewRules::OptimisticLikeCount(c.count, c.like, c.wasLiked), c.shown) << c.count;
    }
    // The flags are map id, draft, liked, on the Liked tab and request under way. Each refusal
    // below differs from this accepted case in one flag.
    EXPECT_TRUE(CatalogPreviewRules::LikeEnabled(true, false, false, false, false));
    EXPECT_FALSE(CatalogPreviewRules::LikeEnabled(true, false, true, false, false)) << "liked outside Liked";
    EXPECT_TRUE(CatalogPreviewRules::LikeEnabled(true, false, true, true, false)) << "liked, on Liked";
    EXPECT_FALSE(CatalogPreviewRules::LikeEnabled(true, false, false, false, true)) << "a like under way";
    EXPECT_FALSE(CatalogPreviewRules::LikeEnabled(true, true, false, false, false)) << "a draft";
    EXPECT_FALSE(CatalogPreviewRules::LikeEnabled(false, false, false, false, false)) << "no map";
}

TEST(CatalogPreviewRulesTest, RecordAndReplyKeysAreReadInTheirOrder) {
    // The two keys disagree on purpose: reading "isLiked" first would give true.
    const Json liked = {{"liked", false}, {"isLiked", true}};
    EXPECT_FALSE(CatalogPreviewRules::ReadLiked(&liked)) << "\"liked\" comes first";
    const Json isLiked = {{"isLiked", true}};
    EXPECT_TRUE(CatalogPreviewRules::ReadLiked(&isLiked));
    EXPECT_FALSE(CatalogPreviewRules::ReadLiked(nullptr));
    const Json counts = {{"likes_count", 9}, {"likes", 2}};
    EXPECT_EQ(CatalogPreviewRules::ReadLikesCount(&counts), 9) << "a record's \"likes\" is not its like count";

    const Json reply = {{"likes_count", 7}, {"likes", 1}};
    EXPECT_EQ(CatalogPreviewRules::ReadReplyLikeCount(&reply), 7);
    // Without the step into "body" this reply would yield no count.
    const Json wrapped = {{"body", {{"likes", 3}}}};
    EXPECT_EQ(CatalogPreviewRules::ReadReplyLikeCount(&wrapped), 3);
    const Json none = {{"ok", true}};
    EXPECT_FALSE(CatalogPreviewRules::ReadReplyLikeCount(&none).has_value());

    const Json revenue = {{"revenueGems", 5}, {"revenue_coins", 40}};
    EXPECT_EQ(CatalogPreviewRules::ReadRevenue(&revenue), 5) << "gems before coins";
    const Json noRevenue = Json::object();
    EXPECT_EQ(CatalogPreviewRules::ReadRevenue(&noRevenue), 0);
    // The two escaped bytes are the UTF-8 form of the middle dot, so the expected text does not
    // hang on the encoding of the source.
    EXPECT_EQ(CatalogPreviewRules::PriceWithRevenue("5g", 0), "5g  \xC2\xB7  Revenue: 0");

    // An empty string under a key counts as absent: the document comes from "json" and the title
    // falls back to the id.
    const Json inlined = {{"mapJson", ""}, {"json", "{}"}, {"title", ""}};
    EXPECT_EQ(CatalogPreviewRules::InlineMapJson(&inlined), "{}");
    EXPECT_EQ(CatalogPreviewRules::TitleOr(&inlined, "m1"), "m1");
}

TEST(CatalogPreviewRulesTest, OnlyAKnownOtherVersionAsksAndTheQuestionNamesBoth) {
    EXPECT_EQ(CatalogPreviewRules::VersionQuestion(2, 1),
              "This map was built with a newer editor version (map=2, app=1). Continue?");
    EXPECT_EQ(CatalogPreviewRules::VersionQuestion(1, 3),
              "This map was built with a older editor version (map=1, app=3). Continue?");
    EXPECT_TRUE(CatalogPreviewRules::AsksVersionQuestion(2, 1));
    // 0 and -3 are unknown versions and 1 equals the app's own, so none of them asks.
    for (const int version : {0, 1, -3}) {
        EXPECT_FALSE(CatalogPreviewRules::AsksVersionQuestion(version, 1)) << version;
    }
    EXPECT_TRUE(CatalogPreviewRules::SameMapId(" AbC ", "abc"));
    EXPECT_FALSE(CatalogPreviewRules::SameMapId("abc", "abd"));
}

}  // namespace
}  // namespace HN::UI::Screens
