/*
 * Tests the price parser, the character catalog, the accessory catalog and the equipped accessory
 * selection. Small hand-built catalogs pin the lookup and pricing rules, while the packaged JSON
 * files are loaded to check that the shipped data still reads in full. Captured log lines are part
 * of what is checked, since a failed character lookup reports its reason there and returns null.
 * The accessory catalog and the selection are static, so their tests put them back to empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CurrencyPrice.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Config {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Sets just the id; the price stays empty, which the catalog reports as no price.
CharacterCatalog::SkinDef Skin(const std::string& id) {
    CharacterCatalog::SkinDef skin;
    skin.skinId = id;
    return skin;
}

// The order and ids matter to the tests: the cat has an unnamed skin ahead of the one called
// "default", with another skin before both, and the duck has a skin id that itself contains a dot.
std::unique_ptr<CharacterCatalog> SmallCatalog() {
    CharacterCatalog::CharacterDef cat;
    cat.characterId = "cat";
    cat.skins = {Skin("tripo-1-sushi"), Skin(""), Skin("default")};
    CharacterCatalog::CharacterDef duck;
    duck.characterId = "duck";
    duck.skins = {Skin("default"), Skin("tripo.v2")};
    auto catalog = std::make_unique<CharacterCatalog>();
    catalog->EditorSetData({cat, duck}, nullptr);
    return catalog;
}

TEST(CurrencyPrice, ParsesEitherOrderAndOnlyCoinsOrGems) {
    struct Case {
        const char* raw;
        std::optional<std::pair<std::string, int>> price;
    };
    // The sign is the caller's concern: "-3:c" parses to -3 and "+7:g" to 7, but "+-1:c" is
    // refused. 99999999999 does not fit a 32-bit int, so it gives no price instead of a wrapped
    // one. Currency letters are case-sensitive.
    const Case cases[] = {
        {"100:c", std::make_pair("c", 100)}, {"g:5", std::make_pair("g", 5)},   {"-3:c", std::make_pair("c", -3)},
        {"+7:g", std::make_pair("g", 7)},    {"0:c", std::make_pair("c", 0)},   {"", std::nullopt},
        {"100", std::nullopt},               {"100:x", std::nullopt},           {"1:2:c", std::nullopt},
        {"c:g", std::nullopt},               {"12a:c", std::nullopt},           {"99999999999:c", std::nullopt},
        {":c", std::nullopt},                {"C:5", std::nullopt},             {"+-1:c", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ParsedPrice> parsed = CurrencyPrice::TryParse(c.raw);
        // Must be an ASSERT: the block below reads c.price whenever parsed holds a value, so a
        // mismatch has to end the test first.
        ASSERT_EQ(parsed.has_value(), c.price.has_value()) << c.raw;
        if (parsed) {
            EXPECT_EQ(parsed->currency, c.price->first) << c.raw;
            EXPECT_EQ(parsed->amount, c.price->second) << c.raw;
        }
    }
}

TEST(CharacterCatalog, SplitsIdsAtTheFirstDot) {
    struct Case {
        const char* id;
        bool splits;
        const char* character;
        const char* skin;
    };
    // Both halves must be non-empty, which rules out ".default" and "duck.". Later dots belong to
    // the skin id.
    const Case cases[] = {
        {"duck.default", true, "duck", "default"}, {"duck.tripo.v2", true, "duck", "tripo.v2"},
        {"duck", false, "", ""},                   {".default", false, "", ""},
        {"duck.", false, "", ""},                  {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto split = CharacterCatalog::TrySplitId(c.id);
        ASSERT_EQ(split.has_value(), c.splits) << c.id;
        if (split) {
            EXPECT_EQ(split->characterId, c.character);
            EXPECT_EQ(split->skinId, c.skin);
        }
    }
}

TEST(CharacterCatalog, LooksUpSkinsAndLogsWhyNot) {
    const auto catalog = SmallCatalog();
    const CharacterCatalog::CharacterDef* cat = catalog->GetCharacter("cat");
    ASSERT_NE(cat, nullptr);
    // An empty request is turned into "default", and so is the empty id at index 1, which
    // therefore matches before the literal "default" at index 2. GetDefaultSkin goes by position
    // instead and gives index 0, the sushi skin.
    EXPECT_EQ(cat->GetSkin(""), &cat->skins[1]) << "the first skin whose id counts as default, not the first skin";
    EXPECT_EQ(cat->GetDefaultSkin(), &cat->skins[0]);
    EXPECT_EQ(catalog->GetCharacter(""), nullptr);
    EXPECT_EQ(catalog->GetSkinBySingleId("duck.tripo.v2"), &catalog->GetCharacter("duck")->skins[1]);

    struct Case {
        const char* id;
        const char* error;
    };
    // One case for each step that can fail: splitting the id, finding the character, finding the
    // skin. Each has its own message.
    const Case failures[] = {
        {"duck", "[CharacterCatalog] Invalid skin ID format: duck (expected 'charId.skinId')"},
        {"owl.default", "[CharacterCatalog] Character not found: owl (from id: owl.default)"},
        {"cat.ninja", "[CharacterCatalog] Skin not found: ninja in character: cat"},
    };
    for (const Case& c : failures) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(catalog->GetSkinBySingleId(c.id), nullptr) << c.id;
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.id;
    }
}

TEST(CharacterCatalog, ServerPricesAreStoredAsGivenAndBadKeysSkipped) {
    auto catalog = SmallCatalog();
    LogCapture log;
    EXPECT_EQ(catalog->GetPriceById("duck.default"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty()) << "a known skin without a price logs nothing";

    // The map is walked in key order, so "broken" comes first and the good "cat" and "duck" keys
    // after it. Their prices being stored shows that a bad key is skipped without ending the loop.
    catalog->ApplyServerPrices({{"duck.default", "500:c"},
                                {"broken", "1:g"},
                                {"owl.default", "1:g"},
                                {"duck.missing", "1:g"},
                                {"cat.tripo-1-sushi", "not a price"}});
    EXPECT_EQ(catalog->GetPriceById("duck.default"), "500:c");
    EXPECT_EQ(catalog->GetPriceById("cat.tripo-1-sushi"), "not a price") << "parsing is the shop's";
    EXPECT_TRUE(log.Contains("[CharacterCatalog] Invalid key format in server config: broken", LogLevel::Error));
    EXPECT_TRUE(log.Contains("[CharacterCatalog] Character not found in ApplyServerPrices: owl (key: owl.default)",
                             LogLevel::Error));
    EXPECT_TRUE(log.Contains("[CharacterCatalog] Character store: Skin not found: duck.missing", LogLevel::Error));

    // A second call merges into the prices already there, unlike the accessory catalog's
    // ApplyPrices, which starts over.
    catalog->ApplyServerPrices({{"cat.tripo-1-sushi", "2:g"}});
    EXPECT_EQ(catalog->GetPriceById("duck.default"), "500:c") << "skins absent from the map keep their price";
    catalog->ResetPricesToAuthored();
    EXPECT_EQ(catalog->GetPriceById("duck.default"), std::nullopt);
}

TEST(CharacterCatalog, PackagedCatalogReadsEverySkin) {
    // Uses its own store on the build's resource directory, so the result does not depend on what
    // other tests did to the shared one.
    const std::optional<std::string> text =
        Platform::Engine::ResourceStore(HOBNOOK_RESOURCE_DIR).LoadText(CharacterCatalog::ResourcesPath);
    ASSERT_TRUE(text.has_value());
    const auto catalog = CharacterCatalog::FromJson(*text);
    ASSERT_NE(catalog, nullptr);
    // This count and the total of 50 skins below describe the packaged file and have to change
    // with it.
    EXPECT_EQ(catalog->Characters().size(), 8u);
    int skins = 0;
    for (const auto& character : catalog->Characters()) {
        skins += static_cast<int>(character.skins.size());
        // GetDefaultSkin goes by position, so this requires each packaged character to list its
        // "default" skin first.
        EXPECT_EQ(character.GetDefaultSkin()->skinId, "default") << character.characterId;
    }
    EXPECT_EQ(skins, 50);
    Platform::Engine::LogCapture log;
    for (const char* id : {"duck.default", "sheep.tripo-5-royal-chef", "duck.chef", "cabby.tripo-2-onsen"}) {
        EXPECT_NE(catalog->GetSkinBySingleId(id), nullptr) << id;
    }
    ASSERT_NE(catalog->BaseController(), nullptr);
    EXPECT_EQ(catalog->BaseController()->AnimationClips().size(), 2u);
    // Text cut off in the middle yields null, not a partly filled catalog.
    EXPECT_EQ(CharacterCatalog::FromJson("[1, 2"), nullptr);
}

// Loads three items into the static catalog before each test and empties it afterwards. The last
// id has a second dot, and two items leave out the label.
class AccessoryCatalogTest : public ::testing::Test {
protected:
    AccessoryCatalogTest() {
        GeneratedAccessoryCatalog::LoadFromText(R"({"items": [
            {"id": "hats.01-chef-white", "category": "hats", "label": "Chef"},
            {"id": "glasses.12-star", "category": "glasses"},
            {"id": "hats.x.y", "category": "hats"}]})");
    }
    ~AccessoryCatalogTest() override { GeneratedAccessoryCatalog::Reset(); }
};

TEST_F(AccessoryCatalogTest, FindVariantAndIconPath) {
    const auto* chef = GeneratedAccessoryCatalog::Find("hats.01-chef-white");
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ(chef->Variant(), "01-chef-white");
    // The path is built from the category and the variant, so the dot of "hats.01-chef-white"
    // becomes a slash.
    EXPECT_EQ(chef->IconPath(), "GeneratedAccessoryIcons/hats/01-chef-white");
    EXPECT_EQ(GeneratedAccessoryCatalog::Find("hats.x.y")->Variant(), "x.y") << "the second dot stays";
    EXPECT_EQ(GeneratedAccessoryCatalog::Find("hats.missing"), nullptr);
    EXPECT_TRUE(GeneratedAccessoryCatalog::IsInCategory("glasses.12-star", "glasses"));
    EXPECT_FALSE(GeneratedAccessoryCatalog::IsInCategory("glasses.12-star", "hats"));
}

TEST_F(AccessoryCatalogTest, OnlySellablePricesOfKnownItemsAreKept) {
    struct Case {
        const char* price;
        bool kept;
    };
    // Kept prices must parse and be above zero. "0:c" and "-5:c" are valid to the parser tested
    // above, yet they are dropped here.
    const Case cases[] = {{"1:g", true},  {"g:1", true},   {"1:c", true},   {"c:250", true}, {"0:c", false},
                          {"0:g", false}, {"-5:c", false}, {"5:x", false},  {"5", false},    {"", false}};
    for (const Case& c : cases) {
        // The unknown id carries a good price each time, so its absence can only come from the
        // item not being in the list. Because a call replaces earlier prices, "c:250" from one
        // pass cannot linger and make "0:c" look kept.
        GeneratedAccessoryCatalog::ApplyPrices({{"hats.01-chef-white", c.price}, {"hats.unknown", "1:g"}});
        EXPECT_EQ(GeneratedAccessoryCatalog::Price("hats.01-chef-white").has_value(), c.kept) << c.price;
        EXPECT_EQ(GeneratedAccessoryCatalog::Price("hats.unknown"), std::nullopt);
    }
    GeneratedAccessoryCatalog::ApplyPrices({{"glasses.12-star", "3:g"}});
    EXPECT_EQ(GeneratedAccessoryCatalog::Price("glasses.12-star"), "3:g") << "stored unchanged";
    GeneratedAccessoryCatalog::ApplyPrices({});
    EXPECT_EQ(GeneratedAccessoryCatalog::Price("glasses.12-star"), std::nullopt) << "each call replaces the map";
}

TEST_F(AccessoryCatalogTest, PackagedListAndBrokenText) {
    const std::optional<std::string> text =
        Platform::Engine::ResourceStore(HOBNOOK_RESOURCE_DIR).LoadText(GeneratedAccessoryCatalog::ResourcesPath);
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(GeneratedAccessoryCatalog::LoadFromText(*text));
    // Tied to the packaged list, so adding or removing an item there means changing this number.
    EXPECT_EQ(GeneratedAccessoryCatalog::Items().size(), 40u);
    EXPECT_EQ(GeneratedAccessoryCatalog::Items().front().id, "hats.01-chef-white") << "kept in file order";
    EXPECT_TRUE(GeneratedAccessoryCatalog::IsInCategory("glasses.12-star", "glasses"));
    LogCapture log;
    EXPECT_FALSE(GeneratedAccessoryCatalog::LoadFromText("{ not json"));
    // The 40 items loaded above are gone: a failed load leaves an empty catalog, not the previous
    // one.
    EXPECT_TRUE(GeneratedAccessoryCatalog::Items().empty());
}

TEST(AccessorySelectionBridge, SetAndReset) {
    AccessorySelectionBridge::Set("hats.04-beret", "");
    EXPECT_EQ(AccessorySelectionBridge::Hat(), "hats.04-beret");
    AccessorySelectionBridge::SetGlasses("glasses.12-star");
    EXPECT_EQ(AccessorySelectionBridge::Glasses(), "glasses.12-star");
    // Also leaves the shared selection empty for whichever test runs next.
    AccessorySelectionBridge::Reset();
    EXPECT_TRUE(AccessorySelectionBridge::Hat().empty());
    EXPECT_TRUE(AccessorySelectionBridge::Glasses().empty());
}

}  // namespace
}  // namespace Hobnook::Config
