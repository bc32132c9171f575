/*
 * Checks the owned-id rules with literal JSON replies and no catalog screen. A table covers key
 * priority, trimming and malformed lists, a long reply checks that nothing is cut off, and the
 * last test covers the generation rule.
 */
#include "ui/screens/maps/catalog/CatalogOwnedMapsRules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace HN::UI::Screens {
namespace {

using nlohmann::json;
using Ids = std::vector<std::string>;

// In the first case the id list gives a and the trimmed b, then the map list adds c and d, while
// the bare 5 is dropped.
TEST(CatalogOwnedMapsRulesTest, BothListsAreReadAndOnlyTextIdsCount) {
    struct Case {
        const char* reply;
        Ids ids;
    };
    const Case cases[] = {
        {R"({"owned_ids":["a"," b "],"maps":[{"mapId":"c"},"d",5]})", {"a", "b", "c", "d"}},
        {R"({"ownedIds":["x",null,""],"items":[{"map_id":" y "},{"id":"z"},{"title":"no id"}]})", {"x", "y", "z"}},
        // The first present id key of an entry decides, even when it is empty.
        {R"({"ownedMaps":[{"mapId":"","id":"skipped"}]})", {}},
        // "items" is read before "maps".
        {R"({"items":["i"],"maps":["m"]})", {"i"}},
        {R"({"owned_ids":"not a list","maps":{}})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        const json data = json::parse(c.reply);
        // The reply text is printed on failure, since the cases have no names.
        EXPECT_EQ(CatalogOwnedMapsRules::CollectOwnedIds(&data), c.ids) << c.reply;
    }
    EXPECT_TRUE(CatalogOwnedMapsRules::CollectOwnedIds(nullptr).empty());
}

TEST(CatalogOwnedMapsRulesTest, EveryIdOfALongListIsKept) {
    json data = {{"owned_ids", json::array()}, {"maps", json::array()}};
    for (int i = 0; i < 60; ++i) {
        data["owned_ids"].push_back("map-" + std::to_string(i));
    }
    // One reply's records stop at the asked limit; the id list goes on.
    for (int i = 0; i < CatalogOwnedMapsRules::RequestLimit; ++i) {
        data["maps"].push_back({{"mapId", "map-" + std::to_string(i)}});
    }
    const Ids ids = CatalogOwnedMapsRules::CollectOwnedIds(&data);
    // 60 listed ids plus 50 record ids make 110, because repeats are kept. Index 59 is the last
    // entry of the id list; the records start again with map-0 at index 60.
    ASSERT_EQ(ids.size(), 110u);
    EXPECT_EQ(ids[59], "map-59");
}

TEST(CatalogOwnedMapsRulesTest, ARefreshAppliesWhileItsListLoadIsCurrentOrWhenItServesNoList) {
    // Covers the current load, an outdated one, and -1, which stands for no list and passes
    // against generation 4.
    EXPECT_TRUE(CatalogOwnedMapsRules::Applies(3, 3));
    EXPECT_FALSE(CatalogOwnedMapsRules::Applies(3, 4));
    EXPECT_TRUE(CatalogOwnedMapsRules::Applies(-1, 4));
}

}  // namespace
}  // namespace HN::UI::Screens
