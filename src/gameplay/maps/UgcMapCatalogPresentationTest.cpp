/*
 * Runs tables of small JSON records through the catalog presentation and compares the parsed
 * fields and labels with expected ones. One table covers prices, one ownership and creator
 * detection, and one the counters, version and like flag. Each row is parsed afresh and its record
 * or name is printed on failure, so a new case can be added as a single row. Null records are
 * checked separately at the end of each test.
 */
#include "gameplay/maps/UgcMapCatalogPresentation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Maps {
namespace {

using Json = nlohmann::json;
using Presentation = UgcMapCatalogPresentation;

TEST(UgcMapCatalogPresentation, PriceIsReadFailClosed) {
    struct Case {
        const char* record;
        bool known;
        int gems;
        int coins;
        const char* priceLabel;
        const char* playLabel;
    };
    // The rows fix which input makes a price unknown. 5.0 is refused because JSON parses it as a
    // float, though its value is whole. 2147483647 is the largest price accepted, and one more is
    // refused. A null priceGems beside isFree true stays unknown, because the present key is read
    // and fails before the free flag can count.
    const Case cases[] = {
        {R"({"priceGems": 5})", true, 5, 0, "5g", "Buy"},
        {R"({"price_gems": 5})", true, 5, 0, "5g", "Buy"},
        {R"({"priceCoins": 30})", true, 0, 30, "30c", "Buy"},
        {R"({"price_coins": 30, "priceCoins": 40})", true, 0, 40, "40c", "Buy"},  // the first key present
        {R"({"priceGems": 5, "priceCoins": 3})", false, 0, 0, "PRICE \u2014", "Check"},  // two currencies
        {R"({"priceGems": 0, "priceCoins": 0})", true, 0, 0, "FREE", "Play"},
        {R"({"isFree": true})", true, 0, 0, "FREE", "Play"},
        {R"({"free": true, "is_free": false})", true, 0, 0, "FREE", "Play"},
        {R"({"title": "no price"})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"isFree": false})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"priceGems": null, "isFree": true})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"priceGems": "5"})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"priceGems": 5.0})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"priceGems": -1})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"priceGems": 2147483648})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"({"priceGems": 2147483647})", true, 2147483647, 0, "2147483647g", "Buy"},
        {R"({"priceGems": "x", "price_gems": 5})", false, 0, 0, "PRICE \u2014", "Check"},  // no second try
        {R"({"priceGems": 0, "priceCoins": "3"})", false, 0, 0, "PRICE \u2014", "Check"},
        {R"([5])", false, 0, 0, "PRICE \u2014", "Check"},
    };
    for (const Case& c : cases) {
        const Json record = Json::parse(c.record);
        // Starts at (9, 9) so that a failed parse has to overwrite it; a price left untouched
        // would fail the comparison below.
        UgcMapOwnership::MapPrice price(9, 9);
        EXPECT_EQ(Presentation::TryParsePrice(&record, &price), c.known) << c.record;
        EXPECT_EQ(price, UgcMapOwnership::MapPrice(c.gems, c.coins)) << c.record;
        // Neither hint is set and no record in this table names a creator or owned flag, so the
        // labels depend on the price alone.
        const Presentation::Model model = Presentation::Parse(&record, "me", false, false);
        EXPECT_EQ(model.PriceKnown, c.known) << c.record;
        EXPECT_EQ(model.PriceLabel, c.priceLabel) << c.record;
        EXPECT_EQ(model.PlayLabel, c.playLabel) << c.record;
    }
    // A null record with a null output must be refused without writing through the pointer.
    EXPECT_FALSE(Presentation::TryParsePrice(nullptr, nullptr));
}

TEST(UgcMapCatalogPresentation, OwnershipAndCreatorRows) {
    struct Case {
        const char* name;
        const char* record;
        const char* uid;
        bool ownedHint;
        bool creatorHint;
        bool creator;
        bool owned;
    };
    // Creator ids and owned flags follow different alias rules. For the creator the first key
    // present decides: creator_user_id "u2" is compared with "u1", and the matching ownerId is not
    // consulted. For ownership the search goes on past false and null until some key holds true.
    // The creator id " USER-1 " must match "user-1" despite padding and case, and two empty ids
    // must not match each other.
    const Case cases[] = {
        {"creator by id", R"({"creatorUserId": " USER-1 ", "priceGems": 9})", "user-1", false, false, true, true},
        {"creator by owner id", R"({"ownerId": "u1", "priceGems": 9})", "u1", false, false, true, true},
        {"first creator key present decides", R"({"creator_user_id": "u2", "ownerId": "u1"})", "u1", false, false,
         false, false},
        {"creator hint", R"({"priceGems": 9})", "", false, true, true, true},
        {"owned hint", R"({"priceGems": 9})", "u1", true, false, false, true},
        {"owned flag", R"({"isOwned": true, "priceGems": 9})", "u1", false, false, false, true},
        {"owned by the last alias", R"({"owned": false, "isOwned": null, "__owned": true})", "u1", false, false,
         false, true},
        {"no local user", R"({"creatorUserId": ""})", "", false, false, false, false},
    };
    for (const Case& c : cases) {
        const Json record = Json::parse(c.record);
        const Presentation::Model model = Presentation::Parse(&record, c.uid, c.ownedHint, c.creatorHint);
        EXPECT_EQ(model.IsCreator, c.creator) << c.name;
        EXPECT_EQ(model.IsOwned, c.owned) << c.name;
        // Labels are compared only for owned rows, where they are fixed; for the others they would
        // depend on the price.
        if (c.owned) {
            EXPECT_EQ(model.PriceLabel, "OWNED") << c.name;
            EXPECT_EQ(model.PlayLabel, "Play") << c.name;
        }
    }
    // An owned map with an unreadable price still plays.
    const Json odd = Json::parse(R"({"creatorUserId": "me", "priceGems": "lots"})");
    // The price "lots" cannot be read, but the creator id matches, and ownership is tested before
    // the price when the play label is chosen.
    const Presentation::Model model = Presentation::Parse(&odd, "me", false, false);
    EXPECT_FALSE(model.PriceKnown);
    EXPECT_EQ(model.PlayLabel, "Play");
    EXPECT_FALSE(Presentation::Parse(nullptr, "me", false, false).IsOwned);
}

TEST(UgcMapCatalogPresentation, CountsLikesAndVersion) {
    struct Case {
        const char* record;
        int likes;
        int plays;
        int version;
        bool liked;
    };
    // Integers stop the alias search and other kinds do not. Likes of -3 end it and give 0, so the
    // 7 is unused, while "12" and 4.5 are skipped and the 7 is taken. In the same way version 0
    // hides build_version 6, but version "6" lets it through. Likes of 99999999999 are held at
    // 2147483647. For the like flag, liked false decides, while "yes" falls through to isLiked.
    const Case cases[] = {
        {R"({"likesCount": -3, "likes": 7})", 0, 0, 0, false},  // the first integer decides
        {R"({"likesCount": "12", "likes": 7})", 7, 0, 0, false},
        {R"({"likes_count": 4.5, "likes": 7})", 7, 0, 0, false},
        {R"({"likes": 99999999999, "play_count": 3, "plays": 8})", 2147483647, 3, 0, false},
        {R"({"playCount": null, "plays": 8, "buildVersion": 4})", 0, 8, 4, false},
        {R"({"version": 0, "build_version": 6})", 0, 0, 0, false},
        {R"({"version": "6", "build_version": 6})", 0, 0, 6, false},
        {R"({"liked": false, "isLiked": true})", 0, 0, 0, false},
        {R"({"isLiked": true})", 0, 0, 0, true},
        {R"({"liked": "yes", "isLiked": true})", 0, 0, 0, true},
        {R"({"liked": null, "isLiked": false})", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const Json record = Json::parse(c.record);
        const Presentation::Model model = Presentation::Parse(&record, "", false, false);
        EXPECT_EQ(model.LikeCount, c.likes) << c.record;
        EXPECT_EQ(model.PlayCount, c.plays) << c.record;
        EXPECT_EQ(model.Version, c.version) << c.record;
        // Parse takes its version from the same function, so both ways of asking must agree.
        EXPECT_EQ(Presentation::ParseVersion(&record), c.version) << c.record;
        EXPECT_EQ(model.IsLiked, c.liked) << c.record;
    }
    EXPECT_EQ(Presentation::ParseVersion(nullptr), 0);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
