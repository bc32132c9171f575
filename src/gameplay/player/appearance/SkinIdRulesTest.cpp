/*
 * Pins down the skin id rules with literal ids: completing a short id, the ordered model paths,
 * and which ids count as well formed. The path and form tests both include ids with slashes,
 * double dots or blanks, since path building and the form check must each refuse them.
 */
#include "gameplay/player/appearance/SkinIdRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Hobnook::Gameplay::Player {
namespace {

TEST(SkinIdRules, NormalizeAppendsTheDefaultVariant) {
    EXPECT_EQ(SkinIdRules::NormalizeId("duck"), "duck.default");
    // A leading dot does not separate a character from a variant, so the suffix is still added.
    EXPECT_EQ(SkinIdRules::NormalizeId(".duck"), ".duck.default");
    EXPECT_EQ(SkinIdRules::NormalizeId("duck.chef"), "duck.chef");
    EXPECT_EQ(SkinIdRules::NormalizeId("d.x"), "d.x");
}

TEST(SkinIdRules, ModelPathsInLookupOrder) {
    using Paths = std::vector<std::string>;
    struct Case {
        const char* id;
        Paths paths;
    };
    // Paths are compared as whole lists, so order and duplicates matter: "cat" and "duck.default"
    // yield two entries because their repeated candidates are dropped.
    const Case cases[] = {
        {"Cat.Party", {"Characters/cat_party", "Characters/cat", "Characters/Cat_Party"}},
        {"cat", {"Characters/cat_default", "Characters/cat"}},
        {"duck.default", {"Characters/duck_default", "Characters/duck"}},
        {"duck.tripo.v2", {"Characters/duck_tripo.v2", "Characters/duck", "Characters/duck_tripo_v2"}},
        // Ids from a peer that could steer a path are never turned into one.
        {"../../etc/passwd", {}},
        {"duck/../../x", {}},
        {"duck\\x", {}},
        {"", {}},
        {"duck..x", {}},
        {"du ck.default", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkinIdRules::ModelTemplatePaths(c.id), c.paths) << c.id;
    }
    EXPECT_EQ(SkinIdRules::PlacedModelName("Cat.Party"), "cat_party");
    EXPECT_EQ(SkinIdRules::PlacedModelName("cat"), "cat_default");
    // A refused id gives an empty name, not a shortened or cleaned one.
    EXPECT_EQ(SkinIdRules::PlacedModelName("../x"), "");
}

TEST(SkinIdRules, WellFormedIdsOnly) {
    struct Case {
        std::string id;
        bool wellFormed;
    };
    // "duck" has safe characters and would get model paths, yet it is not well formed because it
    // lacks a variant. The long id has 67 characters, above the limit of 64, and is otherwise
    // valid.
    const Case cases[] = {
        {"duck.default", true},       {"sheep.tripo-5-royal-chef", true}, {"duck.tripo.v2", true},
        {"duck", false},              {".default", false},                {"duck.", false},
        {"../duck.default", false},   {"duck.default/..", false},         {"duck.de fault", false},
        {std::string(65, 'a') + ".b", false}, {"duck.def\nault", false},  {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkinIdRules::IsWellFormed(c.id), c.wellFormed) << c.id;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
