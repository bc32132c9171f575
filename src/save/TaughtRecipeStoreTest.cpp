/*
 * Covers the text form of the taught recipes on its own, then the stored form through a save
 * fixture. The last test is about the tutorial flags, which live in the same save and use the same
 * fixture.
 */
#include "save/TaughtRecipeStore.h"

#include <gtest/gtest.h>

#include "save/SaveTestFixture.h"
#include "save/TutorialCompletion.h"

namespace Hobnook::Save {
namespace {

// The order is by byte value, so "B" comes before "b" and the two are different ids.
TEST(TaughtRecipeStoreText, EncodeSortsAndDropsWhatCannotBeStored) {
    struct Case {
        std::vector<std::string> outputs;
        const char* text;
    };
    const Case cases[] = {
        {{"salad", "fish_soup", "salad"}, "fish_soup,salad"},
        {{"b", "", "a,b", "B"}, "B,b"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaughtRecipeStore::Encode(c.outputs), c.text);
    }
}

// Spaces around an id are dropped, and a piece that is blank after trimming adds nothing.
TEST(TaughtRecipeStoreText, DecodeTrimsAndSkipsEmptyPieces) {
    EXPECT_EQ(TaughtRecipeStore::Decode(" salad , ,,fish_soup ,"),
              (std::set<std::string>{"fish_soup", "salad"}));
    EXPECT_TRUE(TaughtRecipeStore::Decode("").empty());
}

// Adds nothing of its own; it gives these tests a suite name while the file counter and Restart()
// come from the fixture.
class TaughtRecipeStoreTest : public Testing::SaveTestFixture {};

TEST_F(TaughtRecipeStoreTest, SeededOutputsAreTaughtAndNeverStored) {
    for (const std::string_view seeded : TaughtRecipeStore::SeededOutputs) {
        EXPECT_TRUE(TaughtRecipeStore::IsTaught(seeded));
        EXPECT_FALSE(TaughtRecipeStore::MarkTaught(seeded));
    }
    EXPECT_TRUE(TaughtRecipeStore::IsTaught(""));
    EXPECT_FALSE(TaughtRecipeStore::MarkTaught(""));
    EXPECT_FALSE(SaveData::SaveFileExists()) << "nothing was written";
}

TEST_F(TaughtRecipeStoreTest, MarkTaughtStoresEachOutputOnce) {
    EXPECT_FALSE(TaughtRecipeStore::IsTaught("salad"));
    EXPECT_TRUE(TaughtRecipeStore::MarkTaught("salad"));
    // Taken after the first mark, so an unchanged count shows that marking the same id again wrote
    // nothing.
    const int writes = files->ReplaceCount();
    EXPECT_FALSE(TaughtRecipeStore::MarkTaught("salad"));
    EXPECT_EQ(files->ReplaceCount(), writes);
    EXPECT_TRUE(TaughtRecipeStore::MarkTaught("fish_soup"));

    Restart();
    EXPECT_TRUE(TaughtRecipeStore::IsTaught("salad"));
    // "salad" was marked first but is stored second, since the text is sorted and not in order of
    // teaching.
    EXPECT_EQ(SaveData::GetTaughtRecipes(), "fish_soup,salad");

    TaughtRecipeStore::Clear();
    EXPECT_FALSE(TaughtRecipeStore::IsTaught("salad"));
}

TEST_F(TaughtRecipeStoreTest, TutorialFlagsMoveTogether) {
    EXPECT_TRUE(TutorialCompletion::ShouldForceSteps()) << "a fresh save has not passed the tutorial";
    TutorialCompletion::MarkPassedLocally();
    EXPECT_FALSE(TutorialCompletion::ShouldForceSteps());
    EXPECT_TRUE(SaveData::IsPassTutorial());
    TutorialCompletion::ResetLocally();
    EXPECT_TRUE(TutorialCompletion::ShouldForceSteps());
    // Both flags are checked one by one, because ShouldForceSteps would be true with either of
    // them alone.
    EXPECT_TRUE(SaveData::IsForceTutorialReplay());
    EXPECT_FALSE(SaveData::IsPassTutorial());
}

}  // namespace
}  // namespace Hobnook::Save
