/*
 * Checks the coin pack catalog from its built-in defaults, through server overrides and number
 * conversion, to the shared instance. Packs are flattened to short texts, so that one vector
 * comparison covers amounts, prices and order together. The override and conversion tests are
 * tables of JSON snippets, and log capture proves both that bad input is reported and that good
 * input stays quiet. New rules for server data are best added as a further row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "ui/screens/shop/ShopCatalog.h"

namespace Hobnook::Shop {
namespace {

using Json = ShopCatalog::Json;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Joins each pack as amount for price, such as "300:c for 10:g", keeping the list's order so that
// a swapped pack fails as well.
std::vector<std::string> Prices(const ShopCatalog& catalog) {
    std::vector<std::string> prices;
    for (const ShopItem& item : catalog.CoinStore()) {
        prices.push_back(item.AmountBack() + " for " + item.Price());
    }
    return prices;
}

const std::vector<std::string> DefaultPrices = {"300:c for 10:g", "800:c for 25:g", "2000:c for 60:g",
                                                "5000:c for 150:g", "12000:c for 400:g"};

TEST(ShopCatalog, DefaultsAreTheFiveGoldPacksInGridOrder) {
    const auto catalog = ShopCatalog::CreateDefault();
    ASSERT_EQ(catalog->CoinStore().size(), 5u);
    EXPECT_EQ(catalog->CoinStore()[2].Id(), "Gold2");
    EXPECT_EQ(catalog->CoinStore()[2].IconPath(), "Textures/LayerLab/Icon_ImageIcon_GoldPouch");
    EXPECT_EQ(Prices(*catalog), DefaultPrices);
    EXPECT_EQ(catalog->CoinStore()[0].GetAmountBackInt(), 300);
    EXPECT_EQ(catalog->CoinStore()[0].GetPriceCurrency(), "g");

    LogCapture log;
    EXPECT_EQ(catalog->FindShopItemSilent(""), nullptr);
    EXPECT_EQ(catalog->FindShopItemSilent("gold0"), nullptr) << "ids are case-sensitive";
    // Checked before the FindShopItem call below, which logs an error on purpose; up to here only
    // silent lookups have run.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(catalog->FindShopItem("Gold9"), nullptr);
    EXPECT_TRUE(log.Contains("ShopCatalog: FindShopItem: Item not found: Gold9", LogLevel::Error));
}

TEST(ShopCatalog, ServerPricesOverrideKnownPacksOnlyAndBadEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        const char* document;
        std::vector<std::string> changed;  // Gold0 and Gold1 afterwards
        const char* logged;                // an error line, or ""
    };
    // The rows on halves show the rounding rule: 799.5 and 800.5 both become 800, 10.5 becomes 10
    // and 11.5 becomes 12. Text that is no number counts as 0, so the price "cheap" gives 0:g
    // without an error line. A coin part that is missing or no object is also silent, while a
    // missing data member is logged.
    const Case cases[] = {
        {"a partial document", R"({"data":{"coin":{"Gold0":{"amountBack":350,"price":12}}}})",
         {"350:c for 12:g", "800:c for 25:g"}, ""},
        {"an unknown id", R"({"data":{"coin":{"Gold7":{"amountBack":1,"price":1}}}})",
         {"300:c for 10:g", "800:c for 25:g"}, "ShopCatalog: Gold store: Item not found: Gold7"},
        {"an entry that is no object", R"({"data":{"coin":{"Gold1":5}}})", {"300:c for 10:g", "800:c for 25:g"},
         "ShopCatalog: Gold store: entry not an object for: Gold1"},
        {"no data member", R"({"coin":{"Gold0":{"amountBack":1,"price":1}}})", {"300:c for 10:g", "800:c for 25:g"},
         "ShopCatalog: PopulateFromServerConfig: missing 'data' object"},
        {"halves go to the even neighbour", R"({"data":{"coin":{"Gold0":{"amountBack":799.5,"price":10.5},
            "Gold1":{"amountBack":800.5,"price":11.5}}}})",
         {"800:c for 10:g", "800:c for 12:g"}, ""},
        {"numeric text and junk text", R"({"data":{"coin":{"Gold0":{"amountBack":"300","price":"25"},
            "Gold1":{"amountBack":900,"price":"cheap"}}}})",
         {"300:c for 25:g", "900:c for 0:g"}, ""},
        {"a missing price makes the pack free", R"({"data":{"coin":{"Gold1":{"amountBack":100}}}})",
         {"300:c for 10:g", "100:c for 0:g"}, ""},
        {"the later of two entries wins", R"({"data":{"coin":{"Gold0":{"amountBack":1,"price":1},
            "Gold0":{"amountBack":2,"price":3}}}})",
         {"2:c for 3:g", "800:c for 25:g"}, ""},
        {"coin that is no object", R"({"data":{"coin":[]}})", {"300:c for 10:g", "800:c for 25:g"}, ""},
        {"no coin part", R"({"data":{}})", {"300:c for 10:g", "800:c for 25:g"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh catalog and its own log capture, so an override or an error line
        // from one row can't affect the next.
        const auto catalog = ShopCatalog::CreateDefault();
        LogCapture log;
        const Json document = Json::parse(c.document);
        catalog->PopulateFromServerConfig(&document);
        const std::vector<std::string> prices = Prices(*catalog);
        // Only the first two packs are spelled out in a row. The other three are compared with the
        // defaults, which catches an override that lands on the wrong pack.
        EXPECT_EQ(std::vector<std::string>(prices.begin(), prices.begin() + 2), c.changed);
        EXPECT_EQ(std::vector<std::string>(prices.begin() + 2, prices.end()),
                  std::vector<std::string>(DefaultPrices.begin() + 2, DefaultPrices.end()));
        // An empty text means the row must log nothing at all, so a stray error fails it even when
        // the prices are right.
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
    LogCapture log;
    ShopCatalog::CreateDefault()->PopulateFromServerConfig(nullptr);
    EXPECT_TRUE(log.Contains("ShopCatalog: PopulateFromServerConfig: null serverConfig", LogLevel::Error));
}

TEST(ShopCatalog, ToIntRoundsHalfToEvenAndSaturates) {
    struct Case {
        const char* json;
        int value;
    };
    // -2.5 lies halfway between -3 and -2 and goes to the even -2. Text is trimmed and may have an
    // exponent, so "1e3" gives 1000. The lowest int is written as -2147483647 - 1 because
    // 2147483648 alone doesn't fit an int. The last five rows are JSON values without a usable
    // number, including true, which isn't taken as 1.
    const Case cases[] = {
        {"10.5", 10},   {"11.5", 12},         {"-2.5", -2},           {"\" 7 \"", 7},
        {"\"1e3\"", 1000}, {"1e20", 2147483647}, {"-1e20", -2147483647 - 1}, {"null", 0},
        {"true", 0},    {"[1]", 0},           {"{}", 0},              {"\"\"", 0},
    };
    for (const Case& c : cases) {
        const Json token = Json::parse(c.json);
        EXPECT_EQ(ShopCatalog::ToInt(&token), c.value) << c.json;
    }
    // A null pointer is how SetCoinStore passes a field the entry doesn't have.
    EXPECT_EQ(ShopCatalog::ToInt(nullptr), 0);
}

TEST(ShopCatalog, TheSharedCatalogResetsAndItsLookupOutlivesTheInstaller) {
    // The changed price marks this catalog, so the checks below can tell it from the fresh
    // default, whose first pack costs 10:g.
    ShopCatalog::Shared()->CoinStore()[0].SetPrice("99:g");
    auto lookup = ShopCatalog::MakePriceLookup(ShopCatalog::Shared());
    // Only the shared slot moves to a new catalog. The lookup made before still holds the old one,
    // so it answers 99:g while Shared gives 10:g.
    ShopCatalog::ResetStatics();
    EXPECT_EQ(ShopCatalog::Shared()->CoinStore()[0].Price(), "10:g");
    EXPECT_EQ(lookup("Gold0"), "99:g") << "the lookup keeps the catalog it was made over alive";
    EXPECT_EQ(lookup("Gold9"), std::nullopt);
}

}  // namespace
}  // namespace Hobnook::Shop
