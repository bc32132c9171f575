/*
 * Checks the profile tables for skins and hats. The first test walks the complete skin list,
 * requires a plausible row in each of three tables and then looks at what a failed lookup writes.
 * The second pins a few rows to their exact numbers, so an edit to that data shows up here. The
 * third fits every listed hat onto one reused object and reads the result back from its transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/player/cosmetics/AccessoryItemProfiles.h"
#include "gameplay/player/cosmetics/CharacterHatProfiles.h"
#include "gameplay/player/cosmetics/CharacterHeadCoverProfiles.h"
#include "gameplay/player/cosmetics/CharacterWearableProfiles.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/HeadCoverFit.h"
#include "platform/engine/Quaternion.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Quaternion;
using Platform::Engine::Vector3;

// Builds the ids on first use and hands out the same vector afterwards. Each animal gets a default
// besides its variants: 8 defaults, 7 animals with 5 variants and the duck with 7 give 8 + 35 + 7
// = 50.
const std::vector<std::string>& Skins() {
    static const std::vector<std::string> skins = [] {
        std::vector<std::string> ids;
        const std::vector<std::pair<std::string, std::vector<std::string>>> animals = {
            {"cabby",
             {"tripo-1-barista", "tripo-2-onsen", "tripo-3-gardener", "tripo-4-caramel", "tripo-5-pajamas"}},
            {"cat", {"tripo-1-sushi", "tripo-2-bakery", "tripo-3-ninja", "tripo-4-butler", "tripo-5-cyber"}},
            {"deer",
             {"tripo-1-ranger", "tripo-2-christmas", "tripo-3-harvest", "tripo-4-prince",
              "tripo-5-herb-chef"}},
            {"dog",
             {"tripo-1-pizza", "tripo-2-rescue", "tripo-3-baseball", "tripo-4-mechanic",
              "tripo-5-detective"}},
            {"duck",
             {"tripo-1-bbq", "tripo-2-sailor", "tripo-3-tropical", "tripo-4-astronaut", "tripo-5-royal",
              "angry", "chef"}},
            {"penguin",
             {"tripo-1-butler", "tripo-2-icecream", "tripo-3-arctic", "tripo-4-disco", "tripo-5-seafood"}},
            {"rabbit",
             {"tripo-1-strawberry", "tripo-2-carrot", "tripo-3-magician", "tripo-4-sport", "tripo-5-moon"}},
            {"sheep",
             {"tripo-1-candy", "tripo-2-pajamas", "tripo-3-country", "tripo-4-winter", "tripo-5-royal-chef"}},
        };
        for (const auto& [animal, variants] : animals) {
            ids.push_back(animal + ".default");
            for (const std::string& variant : variants) {
                ids.push_back(animal + "." + variant);
            }
        }
        return ids;
    }();
    return skins;
}

TEST(ProfileTablesTest, EverySkinHasARowInTheThreeSkinTables) {
    // Guards the loop below, which would otherwise pass with fewer skins checked. Adding a skin to
    // the list means raising this number and giving the skin a row in all three tables.
    ASSERT_EQ(Skins().size(), 50u);
    for (const std::string& skin : Skins()) {
        Vector3 hat, glasses, position, rotation, size;
        float hatWidth = 0.0f, glassesWidth = 0.0f, width = 0.0f;
        // ASSERT ends the test at the first missing row, since the values read from it would mean
        // nothing; a failed EXPECT lets the loop go on to the other skins.
        ASSERT_TRUE(CharacterWearableProfiles::TryGet(skin, hat, hatWidth, glasses, glassesWidth)) << skin;
        EXPECT_EQ(hat.x, glasses.x) << skin << ": hat and glasses anchors share x";
        EXPECT_GT(hat.y, glasses.y) << skin;
        EXPECT_GT(glassesWidth, 0.0f) << skin;
        ASSERT_TRUE(CharacterHatProfiles::TryGet(skin, position, width, rotation)) << skin;
        EXPECT_EQ(rotation, Vector3::Zero()) << skin;
        EXPECT_GT(width, 0.0f) << skin;
        ASSERT_TRUE(CharacterHeadCoverProfiles::TryGet(skin, size)) << skin;
    }
    // Filled with nines beforehand, so the zeros expected below can only come from the failed
    // lookup itself. Duck.Chef differs from the existing duck.chef in case alone, which makes this
    // a check that keys are case-sensitive.
    Vector3 hat(9, 9, 9), glasses(9, 9, 9), size;
    float hatWidth = 9.0f, glassesWidth = 9.0f;
    EXPECT_FALSE(CharacterWearableProfiles::TryGet("Duck.Chef", hat, hatWidth, glasses, glassesWidth))
        << "ordinal";
    EXPECT_EQ(hat, Vector3::Zero());
    EXPECT_EQ(hatWidth, 0.0f);
    // A miss in this table yields one on each axis rather than zero, so a caller must use the
    // return value to tell it from a real row.
    EXPECT_FALSE(CharacterHeadCoverProfiles::TryGet("fox.default", size));
    EXPECT_EQ(size, Vector3::One());
}

// These figures repeat the tables' values, so a deliberate change to one of these rows has to be
// made here as well.
TEST(ProfileTablesTest, TellingRowsAreExact) {
    Vector3 hat, glasses, position, rotation, size;
    float hatWidth = 0.0f, glassesWidth = 0.0f, width = 0.0f;
    ASSERT_TRUE(CharacterWearableProfiles::TryGet("cabby.default", hat, hatWidth, glasses, glassesWidth));
    EXPECT_EQ(hat, Vector3(0.0395f, 1.59759f, 0.15447f));
    EXPECT_EQ(glasses, Vector3(0.0395f, 1.45068f, 0.42764f));
    EXPECT_EQ(hatWidth, 0.96861f);
    EXPECT_EQ(glassesWidth, 1.05284f);
    // The output variables are reused between lookups; the ASSERT keeps numbers left from the
    // previous skin from being compared.
    ASSERT_TRUE(CharacterWearableProfiles::TryGet("rabbit.default", hat, hatWidth, glasses, glassesWidth));
    EXPECT_EQ(hat, Vector3(0.0368f, 1.30614f, -0.0014f));
    EXPECT_EQ(glassesWidth, 0.55257f);
    ASSERT_TRUE(CharacterHatProfiles::TryGet("rabbit.tripo-1-strawberry", position, width, rotation));
    EXPECT_EQ(position, Vector3(0.02f, 1.41991f, -0.095f));
    EXPECT_EQ(width, 0.63f);
    ASSERT_TRUE(CharacterHatProfiles::TryGet("dog.default", position, width, rotation));
    EXPECT_EQ(position, Vector3(0.035f, 1.83417f, -0.075f));
    ASSERT_TRUE(CharacterHeadCoverProfiles::TryGet("rabbit.tripo-1-strawberry", size));
    EXPECT_EQ(size, Vector3(1.24503f, 0.83886f, 0.93619f));
    ASSERT_TRUE(CharacterHeadCoverProfiles::TryGet("duck.chef", size));
    EXPECT_EQ(size, Vector3(0.97887f, 0.7778f, 0.78261f));
}

TEST(ProfileTablesTest, TheHatTableKnowsTwentyEightHatsAndSinksTheHeadCovers) {
    CosmeticsTest::Scene scene;
    // The numbers run from 01 to 30 without 08 and 28, which leaves 28 ids.
    const char* hats[] = {"01-chef-white", "02-chef-black",  "03-chef-low",
                          "04-beret",      "05-baseball",    "06-baseball-backward",
                          "07-bucket",     "09-pompom",      "10-straw",
                          "11-cowboy",     "12-explorer",    "13-sailor",
                          "14-captain",    "15-pirate",      "16-witch",
                          "17-wizard",     "18-viking",      "19-astronaut",
                          "20-motorcycle", "21-royal-crown", "22-laurel",
                          "23-birthday",   "24-santa",       "25-cat-hood",
                          "26-bear-hood",  "27-mushroom",    "29-fried-egg",
                          "30-cooking-pot"};
    // One object takes all the fits in turn, so a fit that failed to overwrite the previous hat's
    // values could surface in the checks.
    auto* item = Platform::Engine::GameObject::Create("Hat");
    for (const char* hat : hats) {
        ASSERT_TRUE(AccessoryItemProfiles::FitHat(item, hat)) << hat;
        const auto& transform = item->GetTransform();
        EXPECT_NEAR(transform.LocalEulerAngles().y, 0.0f, 1e-3f) << hat;
        // Whole-head hats must sit 1.33 to 1.69 units down and share the scale 1.8; for the other
        // hats this loop only requires a successful fit without a turn about y.
        if (HeadCoverFit::IsHeadCover(hat)) {
            EXPECT_GE(transform.LocalPosition().y, -1.69f) << hat;
            EXPECT_LE(transform.LocalPosition().y, -1.33f) << hat;
            EXPECT_EQ(transform.LocalScale(), Vector3(1.8f, 1.8f, 1.8f)) << hat;
        }
    }
    ASSERT_TRUE(AccessoryItemProfiles::FitHat(item, "16-witch"));
    EXPECT_EQ(item->GetTransform().LocalPosition(), Vector3(0.09891f, -0.28522f, 0.04895f));
    // Compared as rotations because one orientation has many Euler forms: -17 and 343 degrees
    // about x are the same. The check does not depend on which angles the transform would report.
    EXPECT_TRUE(Quaternion::Approximately(item->GetTransform().LocalRotation(),
                                          Quaternion::Euler(-17.0f, 0.0f, 7.0f)));
    EXPECT_EQ(item->GetTransform().LocalScale(), Vector3(1.6f, 1.6f, 1.6f));
    ASSERT_TRUE(AccessoryItemProfiles::FitHat(item, "24-santa"));
    EXPECT_EQ(item->GetTransform().LocalPosition(), Vector3(0.07747f, -0.13471f, 0.27933f));
    ASSERT_TRUE(AccessoryItemProfiles::FitHat(item, "13-sailor"));
    EXPECT_EQ(item->GetTransform().LocalScale(), Vector3(1.35f, 1.35f, 1.35f));
    // Relies on the sailor fit just above: its scale of 1.35 differs from the 1.6 and 1.8 seen
    // earlier, so finding it again shows that the failed call wrote no scale.
    EXPECT_FALSE(AccessoryItemProfiles::FitHat(item, "08-unknown"));
    EXPECT_EQ(item->GetTransform().LocalScale(), Vector3(1.35f, 1.35f, 1.35f))
        << "an unknown hat is left untouched";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
