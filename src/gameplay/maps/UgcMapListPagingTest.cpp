/*
 * Feeds UgcMapListPaging small JSON replies and literal values along the path of a paged map list:
 * take the cursor and the entries from a nested reply, turn entries into ids, merge them, then
 * decide whether another page may load. Tables keep each input beside its expected result, and the
 * loops print the input on failure so a broken row can be found. The last test covers the filter
 * index for the player's own maps.
 */
#include "gameplay/maps/UgcMapListPaging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Hobnook::Gameplay::Maps {
namespace {

using Json = nlohmann::json;
using Paging = UgcMapListPaging;

TEST(UgcMapListPaging, CursorAndMapsAcrossBodyLevels) {
    struct Case {
        const char* reply;
        const char* cursor;  // nullptr for none
        const char* maps;
    };
    // A null cursor lets the search go on into body, so lastKey null above an inner last_key
    // yields the inner {"id": "b"}, while an empty object or a string ends it with no cursor. For
    // map entries, a key holding a non-array is passed over, but an empty array counts as found.
    const Case cases[] = {
        {R"({"body": {"body": {"items": [{"mapId": "a"}], "LastEvaluatedKey": {"id": "a"}}}})", R"({"id": "a"})",
         R"([{"mapId": "a"}])"},
        {R"({"lastKey": {}, "body": {"lastKey": {"id": "b"}}})", nullptr, "[]"},
        {R"({"lastKey": "next", "body": {"lastKey": {"id": "b"}}})", nullptr, "[]"},
        {R"({"lastKey": null, "body": {"last_key": {"id": "b"}}})", R"({"id": "b"})", "[]"},
        {R"({"last_key": null, "LastEvaluatedKey": {"id": "x"}, "body": {"lastKey": {"id": "b"}}})",
         R"({"id": "b"})", "[]"},  // a present key hides the later ones, even as null
        {R"({"maps": {"a": 1}, "items": ["m1", "m2"]})", nullptr, R"(["m1", "m2"])"},
        {R"({"maps": [], "items": ["m1"]})", nullptr, "[]"},
        {R"({"ownedMaps": ["m3"], "body": {"maps": ["m4"]}})", nullptr, R"(["m3"])"},
        {R"({"body": "{\"maps\": [1]}"})", nullptr, "[]"},
        {R"([1, 2])", nullptr, "[]"},
        {"null", nullptr, "[]"},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        const std::optional<Json> cursor = Paging::ExtractLastKey(&reply);
        if (c.cursor == nullptr) {
            EXPECT_FALSE(cursor.has_value()) << c.reply;
        } else {
            // ASSERT leaves the test on failure, because the next line dereferences the optional.
            ASSERT_TRUE(cursor.has_value()) << c.reply;
            EXPECT_EQ(*cursor, Json::parse(c.cursor)) << c.reply;
        }
        EXPECT_EQ(Paging::ExtractMapsArray(&reply), Json::parse(c.maps)) << c.reply;
    }
    EXPECT_FALSE(Paging::ExtractLastKey(nullptr).has_value());
    EXPECT_EQ(Paging::ExtractMapsArray(nullptr), Json::array());
}

TEST(UgcMapListPaging, MapIdsAndMerge) {
    // Ten entries hold three distinct ids: m1, m2 and 42. A mapId that is present but null gives
    // an empty id, even though id holds m9.
    const Json entries = Json::parse(
        R"([" m1 ", {"mapId": "m2"}, {"map_id": 42}, {"id": "m1"}, {"mapId": null, "id": "m9"}, 7, null, {}, "",
            {"mapId": " m2 "}])");
    std::vector<std::string> ids;
    for (const Json& entry : entries) {
        ids.push_back(Paging::ParseMapId(&entry));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"m1", "m2", "42", "m1", "", "", "", "", "", "m2"}));
    EXPECT_EQ(Paging::ParseMapId(nullptr), "");

    std::vector<std::string> list = {"m2"};
    // The result counts newly added ids: m2 is there already, so m1 and 42 are appended in entry
    // order.
    EXPECT_EQ(Paging::MergeMapIds(&list, &entries), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"m2", "m1", "42"}));
    std::unordered_set<std::string> set;
    EXPECT_EQ(Paging::MergeMapIds(&set, &entries), 3);
    EXPECT_EQ(Paging::MergeMapIds(&set, &entries), 0);
    EXPECT_EQ(Paging::MergeMapIds(static_cast<std::vector<std::string>*>(nullptr), &entries), 0);
    const Json notArray = Json::object();
    EXPECT_EQ(Paging::MergeMapIds(&set, &notArray), 0);
}

TEST(UgcMapListPaging, LoadMoreGates) {
    const Json cursor = Json::parse(R"({"id": "a"})");
    const Json empty = Json::object();
    EXPECT_TRUE(Paging::HasMorePages(&cursor));
    EXPECT_FALSE(Paging::HasMorePages(&empty));
    EXPECT_FALSE(Paging::HasMorePages(nullptr));
    EXPECT_TRUE(Paging::CanLoadMore(&cursor, false, 3, 3));
    EXPECT_FALSE(Paging::CanLoadMore(&cursor, true, 3, 3));
    // The two numbers must match: 3 with 3 may load, 2 with 3 may not.
    EXPECT_FALSE(Paging::CanLoadMore(&cursor, false, 2, 3));
    EXPECT_FALSE(Paging::CanLoadMore(&empty, false, 3, 3));

    struct Case {
        float position;
        float threshold;
        bool load;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A threshold of -1 acts as 0: position 0 loads and 0.01 does not. Minus infinity lies below
    // its threshold and still must not load, so a plain comparison is not enough.
    const Case cases[] = {
        {0.0f, 0.1f, true}, {0.1f, 0.1f, true},  {0.2f, 0.1f, false}, {1.0f, 1.5f, true},
        {0.9f, 1.5f, true}, {0.0f, -1.0f, true}, {0.01f, -1.0f, false}, {nan, 1.0f, false},
        {inf, 1.0f, false}, {-inf, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paging::ShouldAutoLoadMore(c.position, &cursor, false, 1, 1, c.threshold), c.load)
            << c.position << " " << c.threshold;
    }
    EXPECT_FALSE(Paging::ShouldAutoLoadMore(0.0f, &cursor, true, 1, 1, 1.0f));
}

TEST(UgcMapListPaging, MyMapFilters) {
    using Source = Paging::MyMapSource;
    // Indexes outside 0 to 2 take the nearest end: -4 gives Owned and 9 gives Drafts.
    EXPECT_EQ(Paging::ResolveMyMapSource(-4), Source::Owned);
    EXPECT_EQ(Paging::ResolveMyMapSource(0), Source::Owned);
    EXPECT_EQ(Paging::ResolveMyMapSource(1), Source::Created);
    EXPECT_EQ(Paging::ResolveMyMapSource(2), Source::Drafts);
    EXPECT_EQ(Paging::ResolveMyMapSource(9), Source::Drafts);
    EXPECT_TRUE(Paging::IsOwnedMyMapFilter(0));
    EXPECT_TRUE(Paging::IsOwnedMyMapFilter(-1));
    EXPECT_FALSE(Paging::IsOwnedMyMapFilter(1));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
