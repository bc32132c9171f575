/*
 * Tests the path rules on their own, then the store against real files in a test folder. The
 * fixture writes small assets, loads them back and compares content, defaults, warnings and
 * pointer identity; equal pointers show that a cache answered. Two record types stand in for game
 * data and show what LoadData asks of a type: a default constructor and a Read method taking a
 * FieldReader.
 */
#include "platform/engine/ResourceStore.h"

#include <gtest/gtest.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"
#include "platform/engine/TestFolder.h"

namespace Platform::Engine {
namespace {

TEST(ResourcePathRules, RefusesPathsThatCouldLeaveTheFolder) {
    struct Case {
        std::string path;
        bool allowed;
    };
    // The explicit length 6 keeps the NUL inside the string; without it the text would end at
    // "Food", which is allowed. Dots within a longer segment, as in "wave.v2", are fine.
    const Case cases[] = {
        {"RecipeBook", true},
        {"Characters/duck_default", true},
        {"UI/Textures/Emotes/wave.v2", true},
        {"..", false},
        {"../secrets", false},
        {"Food/../../etc/passwd", false},
        {"Food/..", false},
        {"/etc/passwd", false},
        {"Food\\..\\x", false},
        {"C:/Windows", false},
        {"", false},
        {"Food//Tomato", false},
        {"Food/", false},
        {std::string("Food\0x", 6), false},
        {"..hidden", true},  // only a whole ".." segment climbs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourcePathRules::IsAllowed(c.path), c.allowed) << "\"" << c.path << "\"";
    }
}

struct Ingredient {
    std::string id;
    int count = 1;
    void Read(const FieldReader& reader) {
        reader.Read("id", id);
        reader.Read("count", count);
    }
};

// The defaults are neither zero nor empty for most fields, so a kept default can be told from a
// value that was cleared.
struct Recipe {
    std::string output = "none";
    int score = 10;
    float waitSeconds = 30.0f;
    bool pvp = false;
    Vector3 offset{0, 1, 0};
    std::vector<std::string> tags = {"default"};
    std::vector<Ingredient> ingredients;
    void Read(const FieldReader& reader) {
        reader.Read("output", output);
        reader.Read("score", score);
        reader.Read("waitSeconds", waitSeconds);
        reader.Read("pvp", pvp);
        reader.Read("offset", offset);
        reader.Read("tags", tags);
        reader.ReadList("ingredients", ingredients);
    }
};

class ResourceStoreTest : public ::testing::Test {
protected:
    // Creates the parent folders first, so tests can write nested paths directly. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    void Write(const std::string& relative, const std::string& text) {
        const std::string path = folder.File(relative);
        ASSERT_TRUE(Files::CreateDirectory(Files::DirectoryName(path)));
        ASSERT_TRUE(Files::WriteAllText(path, text));
    }

    // Must be declared before store, whose initialiser asks it for the path.
    TestFolder folder;
    ResourceStore store{folder.Path()};
};

TEST_F(ResourceStoreTest, DataAssetsFillRecordsAndMissingKeysKeepDefaults) {
    // Each oddity has a check below: score has the wrong kind, offset gives only x so y stays 1,
    // the second ingredient lacks a count, and the bare 7 is no object and is dropped, leaving two
    // ingredients.
    Write("Data/Soup.json", R"({"output": "Soup", "score": "lots", "offset": {"x": 2},
        "ingredients": [{"id": "Tomato", "count": 3}, {"id": "Onion"}, 7], "unknown": true})");
    // Has to exist before the load, since the warning is logged while the record is read.
    LogCapture log;
    const std::shared_ptr<const Recipe> recipe = store.LoadData<Recipe>("Data/Soup");
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->output, "Soup");
    EXPECT_EQ(recipe->score, 10) << "a value of the wrong kind keeps the default";
    EXPECT_TRUE(log.Contains("\"score\"", LogLevel::Warning));
    EXPECT_EQ(recipe->waitSeconds, 30.0f);
    EXPECT_EQ(recipe->offset, Vector3(2, 1, 0));
    EXPECT_EQ(recipe->tags, (std::vector<std::string>{"default"}));
    ASSERT_EQ(recipe->ingredients.size(), 2u);
    EXPECT_EQ(recipe->ingredients[0].count, 3);
    EXPECT_EQ(recipe->ingredients[1].id, "Onion");
    EXPECT_EQ(recipe->ingredients[1].count, 1);
    // Compares pointers, not content: the second load must return the very same record.
    EXPECT_EQ(store.LoadData<Recipe>("Data/Soup"), recipe) << "cached";
}

TEST_F(ResourceStoreTest, MissingMalformedAndRefusedGiveNone) {
    Write("Broken.json", "{\"output\": ");
    // Valid JSON, but a data asset must be an object at the top level, so this is refused like
    // broken text.
    Write("List.json", "[1, 2]");
    // Written for real, so that the null result below comes from the refusal and not from a
    // missing file.
    Write("../outside.json", R"({"output": "stolen"})");
    LogCapture log;
    EXPECT_EQ(store.LoadData<Recipe>("Missing"), nullptr);
    EXPECT_EQ(store.LoadData<Recipe>("Broken"), nullptr);
    EXPECT_EQ(store.LoadData<Recipe>("List"), nullptr);
    EXPECT_TRUE(log.Contains("data asset \"Broken\" refused", LogLevel::Warning));
    EXPECT_EQ(store.LoadData<Recipe>("../outside"), nullptr);
    EXPECT_FALSE(store.LoadText("../outside").has_value());
    EXPECT_TRUE(log.Contains("resource path refused: \"../outside\"", LogLevel::Warning));
    EXPECT_EQ(store.LoadTemplate("/abs"), nullptr);
    EXPECT_TRUE(store.LoadAllText("..").empty());
}

TEST_F(ResourceStoreTest, TextAssetsAndTemplates) {
    Write("WearablePairFits.txt", "hat,glasses");
    // Written before "en" on purpose of the check below, which expects "en" first and so shows the
    // sorting; the .md file must not appear at all.
    Write("Localization/fr.csv", "key,fr");
    Write("Localization/en.csv", "key,en");
    Write("Localization/notes.md", "ignored");
    EXPECT_EQ(store.LoadText("WearablePairFits"), "hat,glasses");
    EXPECT_FALSE(store.LoadText("Nope").has_value());
    const std::vector<TextAsset> texts = store.LoadAllText("Localization");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].name, "en");
    EXPECT_EQ(texts[1].text, "key,fr");

    store.RegisterTemplate("Food/Tomato", {"Tomato", nullptr});
    ASSERT_NE(store.LoadTemplate("Food/Tomato"), nullptr);
    EXPECT_EQ(store.LoadTemplate("Food/Tomato")->name, "Tomato");
    EXPECT_EQ(store.LoadTemplate("Food/Onion"), nullptr);
}

TEST_F(ResourceStoreTest, TypedAssetsAreKeptOnceFoundAndRefusedPathsNeverReachTheMaker) {
    ASSERT_TRUE(Files::WriteAllBytes(folder.File("Picture.png"), {1, 2, 3}));
    EXPECT_EQ(store.LoadBytes("Picture", ".png"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(store.LoadBytes("Picture", ".jpg").has_value());

    // Counts calls of the maker, which is how the test tells a cached answer from a fresh one: two
    // misses make 2, the first hit makes 3, and the cached and refused loads leave it at 3.
    int made = 0;
    const ResourceStore::AssetMaker<int> make = [&made](ResourceStore& from, const std::string& path) {
        ++made;
        return from.LoadBytes(path, ".png") ? std::make_shared<int>(7) : nullptr;
    };
    EXPECT_EQ(store.LoadAsset<int>("Missing", make), nullptr);
    EXPECT_EQ(store.LoadAsset<int>("Missing", make), nullptr);
    EXPECT_EQ(made, 2);  // a miss is tried again
    const std::shared_ptr<int> first = store.LoadAsset<int>("Picture", make);
    EXPECT_EQ(store.LoadAsset<int>("Picture", make), first);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(store.LoadAsset<int>("../Picture", make), nullptr);
    EXPECT_EQ(made, 3);
    store.ClearCache();
    // The old asset is still held by first, so the new one cannot reuse its address and the
    // pointers must differ.
    EXPECT_NE(store.LoadAsset<int>("Picture", make), first);
}

}  // namespace
}  // namespace Platform::Engine
