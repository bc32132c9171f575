/*
 * Checks how prices and the forced-update demand are read from JSON replies, using small values
 * built in place and passed by pointer. The link test uses plain strings, and no test leaves
 * anything behind for the next.
 */
#include "shell/BootPriceRules.h"
#include "shell/ForcedUpdateRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Hobnook::Core {
namespace {

using Json = nlohmann::ordered_json;
using Entries = BootPriceRules::PriceEntries;

TEST(BootPriceRules, PriceMapsAtTopLevelOrUnderData) {
    // In nlohmann::json a braced list whose elements are all pairs led by a string becomes an
    // object, which is why the nested braces here build maps and not arrays.
    const Json top{{"accessory", {{"hat.red", "50:c"}, {"glasses.x", nullptr}}}};
    EXPECT_EQ(BootPriceRules::FindPriceMap(&top, "accessory"), (Entries{{"hat.red", "50:c"}, {"glasses.x", ""}}));
    EXPECT_FALSE(BootPriceRules::FindPriceMap(&top, "skin").has_value());
    const Json nested{{"data", {{"skin", {{"duck.blue", 120}}}}}};
    EXPECT_EQ(BootPriceRules::FindPriceMap(&nested, "skin"), (Entries{{"duck.blue", "120"}}));
    const Json notMap{{"skin", "cheap"}};
    EXPECT_FALSE(BootPriceRules::FindPriceMap(&notMap, "skin").has_value());
    EXPECT_FALSE(BootPriceRules::FindPriceMap(nullptr, "skin").has_value());
}

TEST(BootPriceRules, TheShopPayloadHasADataMember) {
    const Json bare{{"coin_pack", "1"}};
    EXPECT_EQ(BootPriceRules::ShopCatalogPayload(&bare), (Json{{"data", bare}}));
    const Json wrapped{{"data", {{"x", 1}}}};
    // A reply that already has "data" comes back as it is, not wrapped a second time.
    EXPECT_EQ(BootPriceRules::ShopCatalogPayload(&wrapped), wrapped);
    EXPECT_EQ(BootPriceRules::ShopCatalogPayload(nullptr), Json::object());
}

TEST(ForcedUpdateRules, OnlyHttpsLinksLeaveTheApp) {
    const char* fallback = "https://store.test/app";
    EXPECT_EQ(ForcedUpdateRules::SafeUpdateLink(" https://cdn.test/new ", fallback), "https://cdn.test/new");
    EXPECT_EQ(ForcedUpdateRules::SafeUpdateLink("HTTPS://cdn.test/new", fallback), "HTTPS://cdn.test/new");
    // Each of these yields the fallback: another scheme, a scheme with nothing behind it, blank
    // text, or a link with a space inside; only outer blanks are trimmed.
    for (const char* unsafe : {"http://cdn.test/new", "file:///etc/passwd", "intent://x", "https://", "", "  ",
                               "https://cdn.test/a b"}) {
        EXPECT_EQ(ForcedUpdateRules::SafeUpdateLink(unsafe, fallback), fallback) << unsafe;
    }
}

TEST(ForcedUpdateRules, ABundleAboveOursOnThePhonesOwnMemberDemandsAnUpdate) {
    // The bundle may be text or a number: "35" is read as 35, above our 34. The iOS 34 equals
    // ours, and equal is not enough.
    const Json config{{"android", {{"bundle", "35"}}}, {"ios", {{"bundle", 34}}}};
    const auto android = ForcedUpdateRules::Evaluate(&config, StorePlatform::Android, 34, "https://s.test/a");
    ASSERT_TRUE(android.has_value());
    EXPECT_EQ(android->platformName, "Android");
    EXPECT_EQ(android->serverBundle, 35);
    EXPECT_EQ(android->updateLink, "https://s.test/a");
    EXPECT_FALSE(ForcedUpdateRules::Evaluate(&config, StorePlatform::Ios, 34, "").has_value());
    EXPECT_FALSE(ForcedUpdateRules::Evaluate(&config, StorePlatform::Other, 1, "").has_value());
    const Json unreadable{{"android", {{"bundle", "soon"}}}};
    EXPECT_FALSE(ForcedUpdateRules::Evaluate(&unreadable, StorePlatform::Android, 34, "").has_value());
    const Json notObject{{"android", 99}};
    EXPECT_FALSE(ForcedUpdateRules::Evaluate(&notObject, StorePlatform::Android, 34, "").has_value());
}

}  // namespace
}  // namespace Hobnook::Core
