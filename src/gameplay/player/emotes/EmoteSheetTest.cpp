/*
 * Checks loading and slicing against sheets made in memory, a sheet stored as a sprite, a missing
 * sheet and the packaged PNG files. The loaders and the cache are static, so the fixture clears
 * the cache on both sides of each test and puts the default loaders back. Tests that serve sheets
 * from memory read from the load counter how often a path was asked for.
 */
#include "gameplay/player/emotes/EmoteSheet.h"

#include <gtest/gtest.h>

#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteTestScene.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"

namespace Hobnook::Gameplay::Emotes {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Render::Sprite;
using Platform::Render::Texture2D;

class EmoteSheetTest : public ::testing::Test {
protected:
    // Frames left over from another test would be served from the cache and leave the load counts
    // at 0.
    EmoteSheetTest() { EmoteSheet::ClearCache(); }
    // The loaders from ServeSheetsFromMemory hold references to the two members below, so they
    // must be replaced before those are destroyed.
    ~EmoteSheetTest() override {
        EmoteSheet::SetLoaders({}, {});
        EmoteSheet::ClearCache();
    }
    std::map<std::string, int> loads;
    std::set<std::string> missing;
};

TEST_F(EmoteSheetTest, ASheetIsSlicedIntoSixteenNamedFramesOnceAndCached) {
    Testing::ServeSheetsFromMemory(loads, missing);
    const SpriteFrames frames = EmoteSheet::LoadFrames(2);
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_EQ(frames[0]->Name(), "fire_00");
    EXPECT_EQ(frames[15]->Name(), "fire_15");
    // Sheets from memory are 256 x 256, so a cell is 64 wide and high. The top row starts at y =
    // 256 - 64 = 192, and frame 5, in column 1 of the second row, at y = 128.
    EXPECT_EQ(frames[0]->TextureRect(), Platform::Engine::Rect(0, 192, 64, 64)) << "the top-left cell first";
    EXPECT_EQ(frames[5]->TextureRect(), Platform::Engine::Rect(64, 128, 64, 64));
    EXPECT_EQ(frames[0]->Pivot(), Platform::Engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(frames[0]->PixelsPerUnit(), 100.0f);
    const SpriteFrames again = EmoteSheet::LoadFrames(2);
    // Compares the pointers, so it passes only for the very same sprite and not for an equal new
    // one.
    EXPECT_EQ(again.front(), frames.front()) << "the cached frames";
    EXPECT_EQ(loads["UI/Textures/Emotes/fire"], 1);
    EXPECT_EQ(EmoteSheet::SliceCount(), 1);
}

TEST_F(EmoteSheetTest, InvalidIdsLoadNothing) {
    Testing::ServeSheetsFromMemory(loads, missing);
    LogCapture quiet;
    EXPECT_TRUE(EmoteSheet::LoadFrames(-1).empty());
    EXPECT_TRUE(EmoteSheet::LoadFrames(9).empty());
    EXPECT_TRUE(loads.empty()) << "no sheet is even looked for";
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(EmoteSheetTest, ASheetStoredAsASpriteIsSlicedFromItsTexture) {
    auto texture = std::make_shared<Texture2D>(128, 128);
    std::shared_ptr<Sprite> packaged = Sprite::Create(texture, {0, 0, 128, 128});
    // The texture loader finds nothing, which is what makes LoadFrames turn to the sprite loader.
    EmoteSheet::SetLoaders([](const std::string&) { return std::shared_ptr<Texture2D>(); },
                           [&](const std::string& path) {
                               return path == "UI/Textures/Emotes/gg" ? packaged : std::shared_ptr<Sprite>();
                           });
    const SpriteFrames frames = EmoteSheet::LoadFrames(EmoteCatalog::IndexOf("gg"));
    ASSERT_EQ(frames.size(), 16u);
    EXPECT_EQ(frames[3]->GetTexture(), texture);
    // A 128 x 128 texture has cells of 32. Frame 3 ends the top row, at x = 3 x 32 = 96 and y =
    // 128 - 32 = 96.
    EXPECT_EQ(frames[3]->TextureRect(), Platform::Engine::Rect(96, 96, 32, 32));
    EXPECT_EQ(frames[3]->Name(), "gg_03");
}

TEST_F(EmoteSheetTest, AMissingSheetWarnsAndIsTriedAgainNextTime) {
    missing.insert("UI/Textures/Emotes/help");
    Testing::ServeSheetsFromMemory(loads, missing);
    LogCapture capture;
    EXPECT_TRUE(EmoteSheet::LoadFrames(3).empty());
    EXPECT_TRUE(capture.Contains("[EmoteSheet] Missing emote sheet 'UI/Textures/Emotes/help'.", LogLevel::Warning));
    // The loader sees this set by reference, so clearing it makes the sheet available without new
    // loaders.
    missing.clear();
    EXPECT_EQ(EmoteSheet::LoadFrames(3).size(), 16u) << "nothing was cached for the missing sheet";
    // One failed load and one that succeeded; a cached failure would have left this at 1.
    EXPECT_EQ(loads["UI/Textures/Emotes/help"], 2);
}

// No loaders are set, so this reads the real files. Sides divisible by 4 put the cell edges on
// whole pixels.
TEST_F(EmoteSheetTest, EveryPackagedSheetLoadsFromTheResourceFolder) {
    for (const EmoteDef& emote : EmoteCatalog::Entries()) {
        const std::shared_ptr<Texture2D> texture =
            EmoteSheet::LoadPackagedTexture(EmoteCatalog::ResourcePath(emote.Id));
        ASSERT_NE(texture, nullptr) << emote.Key;
        EXPECT_EQ(texture->Width() % 4, 0) << emote.Key;
        EXPECT_EQ(texture->Height() % 4, 0) << emote.Key;
        EXPECT_EQ(EmoteSheet::LoadFrames(emote.Id).size(), 16u) << emote.Key;
    }
    EXPECT_EQ(EmoteSheet::LoadPackagedTexture("../UI/Textures/Emotes/gg"), nullptr) << "stays inside the resources";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Emotes
