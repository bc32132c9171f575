/*
 * Checks how the toolkit loads, caches and releases its pictures, fonts and materials. Tests write
 * small files through the fixture, ask the loaders for them and compare the returned pointers: the
 * same pointer means the cache answered, a different one means a new object was made. Log captures
 * show whether a miss was reported, and how often. The later tests drive HNUIMemory, which empties
 * the caches on low memory or a scene unload and also runs releases registered under a name.
 */
#include "ui/toolkit/HNUIAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/MiscSprites.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using AssetsTest = ToolkitTestScene;

TEST_F(AssetsTest, ASpriteIsLoadedOnceAndAMissIsWarnedEveryTime) {
    WritePng("Textures/Icon", 8, 8);
    std::shared_ptr<Platform::Render::Sprite> icon = HNUIAssets::LoadSprite("Textures/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(HNUIAssets::LoadSprite("Textures/Icon"), icon);

    // The capture starts after the successful load, so the check for no lines covers just the
    // empty path.
    LogCapture capture;
    EXPECT_EQ(HNUIAssets::LoadSprite(""), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(HNUIAssets::LoadSprite("Textures/Missing"), nullptr);
    WritePng("Textures/Missing", 4, 4);
    EXPECT_NE(HNUIAssets::LoadSprite("Textures/Missing"), nullptr);  // nothing was kept for the miss
    EXPECT_TRUE(capture.Contains("[HNUIAssets] Sprite not found: Textures/Missing", LogLevel::Warning));
}

// A number picks from CharacterAnimals by index, so "2" gives Duck. "8" and "-1" count as numbers
// outside 0..7 and give an empty name instead of falling through to title case. "PENGUIN.default"
// shows that the animal search ignores case.
TEST_F(AssetsTest, CharacterIdsNameAPortrait) {
    struct Case {
        const char* id;
        const char* portrait;
    };
    for (const Case& c : {Case{"2", "Duck"}, Case{"0", "Cat"}, Case{"7", "Deer"}, Case{"8", ""}, Case{"-1", ""},
                          Case{"", ""}, Case{"PENGUIN.default", "Penguin"}, Case{"sheep_blue", "Sheep"},
                          Case{"chef bob", "Chef Bob"}, Case{"ROBOT", "Robot"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(HNUIAssets::CharacterIconName(c.id), c.portrait);
    }
    WritePng("CharacterIcons/Duck", 4, 4);
    EXPECT_NE(HNUIAssets::CharacterIcon("2"), nullptr);
    EXPECT_EQ(HNUIAssets::CharacterIcon("8"), nullptr);
}

TEST_F(AssetsTest, ACharacterIdThatLeavesThePortraitFolderIsRefused) {
    LogCapture capture;
    // No animal is named in this id, so it is turned into title case and becomes "../../Secret"
    // under CharacterIcons/. The store refuses that path, and the loader then reports an ordinary
    // miss, which is why two warnings are expected.
    EXPECT_EQ(HNUIAssets::CharacterIcon("../../secret"), nullptr);
    EXPECT_TRUE(capture.Contains("resource path refused", LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("[HNUIAssets] Sprite not found: CharacterIcons/../../Secret", LogLevel::Warning));
}

// A border of 30 on a 100 x 60 picture comes back as 24, so the two borders take 48 of the 60 rows
// and leave 12 to stretch. A border of 20 fits and stays as asked. The sprite's name carries the
// requested 30, not the clamped 24.
TEST_F(AssetsTest, SlicingClampsTheBorderOfBorderlessArt) {
    WritePng("Art/Plain", 100, 60);
    std::shared_ptr<Platform::Render::Sprite> wide = HNNineSlice::Slice("Art/Plain", 30.0f);
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->Border().x, 24.0f);
    EXPECT_FLOAT_EQ(wide->Border().w, 24.0f);
    EXPECT_FLOAT_EQ(HNNineSlice::Slice("Art/Plain", 20.0f)->Border().y, 20.0f);
    EXPECT_EQ(HNNineSlice::Slice("Art/Plain", 30.0f), wide);
    EXPECT_EQ(wide->Name(), "Art/Plain#30");

    WritePng("Art/Framed", 64, 64);
    WriteText("UI/Art/Framed.sprite.json", R"({"border": [5, 6, 7, 8]})");
    // Art that brings its own border is not cut again: the requested 20 is ignored and the very
    // sprite LoadSprite caches comes back.
    EXPECT_EQ(HNNineSlice::Slice("Art/Framed", 20.0f), HNUIAssets::LoadSprite("Art/Framed"));
    EXPECT_EQ(HNNineSlice::Slice("Art/None", 20.0f), nullptr);
}

TEST_F(AssetsTest, AMissingFontFallsBackToTheDefaultAndWarnsOnce) {
    LogCapture capture;
    auto font = HNUIAssets::LoadFont("Nowhere SDF");
    EXPECT_EQ(font, Platform::UI::Canvas::TextSettings::DefaultFont());
    HNUIAssets::LoadFont("Nowhere SDF");
    int warnings = 0;
    for (const auto& line : capture.Lines()) {
        warnings += line.text.find("[HNUIAssets] Font not found: Nowhere SDF") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);

    auto bold = std::make_shared<Platform::UI::Canvas::FontAsset>("Bold", U"ab");
    Platform::UI::Canvas::TextSettings::RegisterFont("Bold", bold);
    EXPECT_EQ(HNUIAssets::LoadFont("Bold"), bold);
    HNUIAssets::LoadFont("Bold");
    ASSERT_NE(bold->FallbackList(), nullptr);
    // Loading the font twice must not append the default font a second time.
    EXPECT_EQ(bold->FallbackList()->size(), 1u);  // the default font, once
    ASSERT_NE(Platform::UI::Canvas::TextSettings::GlobalFallbackList(), nullptr);
}

TEST_F(AssetsTest, MaterialsComeFromTheGeneratedFolderAndMissesAreWarnedEachTime) {
    Platform::Render::Shader::Register("HN/UI/Test", {});
    WriteText("UI/Generated/Materials/Glow.json", R"({"shader": "HN/UI/Test"})");
    // The second argument names no registered shader, yet the load succeeds, because the shader
    // comes from the JSON file.
    EXPECT_NE(HNUIAssets::LoadOrCreateMaterial("Glow", "ignored"), nullptr);
    LogCapture capture;
    EXPECT_EQ(HNUIAssets::LoadOrCreateMaterial("Gone", "HN/UI/Test"), nullptr);
    EXPECT_EQ(HNUIAssets::LoadOrCreateMaterial("Gone", "HN/UI/Test"), nullptr);
    int warnings = 0;
    for (const auto& line : capture.Lines()) {
        warnings += line.text.find("[HNUIAssets] Material not found: Gone") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 2);
    Platform::Render::Shader::ResetRegistry();
}

TEST_F(AssetsTest, AnAtlasRegionIsMeasuredFromTheTop) {
    // The region is given from the top edge and the result from the bottom: 512 - 20 - 50 = 442.
    EXPECT_FLOAT_EQ(MiscSprites::AtlasRect(10, 20, 100, 50, 512).y, 442.0f);
    WritePng("Atlas/Sheet", 256, 512);
    std::shared_ptr<Platform::Render::Sprite> tile = MiscSprites::LoadAtlasRegion("Atlas/Sheet", {10.6f, 20.0f, 100.0f, 50.0f});
    ASSERT_NE(tile, nullptr);
    EXPECT_FLOAT_EQ(tile->TextureRect().y, 442.0f);
    EXPECT_FLOAT_EQ(tile->TextureRect().height, 50.0f);
    EXPECT_EQ(tile->Name(), "Atlas/Sheet_10_20");
    // The name drops the fraction of 10.6, so a region starting at 10.0 would be named alike. The
    // two must still be separate sprites.
    EXPECT_NE(MiscSprites::LoadAtlasRegion("Atlas/Sheet", {10.0f, 20.0f, 100.0f, 50.0f}), tile);
    EXPECT_EQ(MiscSprites::LoadAtlasRegion("Atlas/Missing", {0, 0, 1, 1}), nullptr);
}

TEST_F(AssetsTest, LowMemoryStartsOneUnloadPerFrame) {
    // The counter is compared with its value at the start, so unloads begun earlier do not matter.
    const int before = HNUIMemory::UnloadsStarted();
    HNUIMemory::OnLowMemory();
    HNUIMemory::OnLowMemory();
    EXPECT_EQ(HNUIMemory::UnloadsStarted(), before + 1);
    Frame();
    HNUIMemory::OnLowMemory();
    EXPECT_EQ(HNUIMemory::UnloadsStarted(), before + 2);
}

TEST_F(AssetsTest, ASceneUnloadReleasesTheCaches) {
    HNUIMemory::Initialize(runtime);
    HNUIMemory::Initialize(runtime);  // attached once however often
    std::shared_ptr<Platform::Render::Sprite> panel = HNUISprites::RoundedRect(25.0f, 0.0f);
    runtime.RegisterScene("A", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("B", [](Platform::Engine::Scene&) {});
    ASSERT_TRUE(runtime.LoadScene("A"));
    // The panel is fetched again because loading the first scene may already have emptied the
    // cache. Holding the old pointer also keeps that sprite alive, so a new one cannot reuse its
    // address and pass for the same.
    panel = HNUISprites::RoundedRect(25.0f, 0.0f);
    ASSERT_TRUE(runtime.LoadScene("B"));
    EXPECT_NE(HNUISprites::RoundedRect(25.0f, 0.0f), panel);
}

TEST_F(AssetsTest, RegisteredReleasesRunWithTheKitsOwnInOrderUntilRemoved) {
    std::vector<std::string> ran;
    HNUIMemory::RegisterCacheRelease("icons", [&ran] { ran.push_back("icons"); });
    HNUIMemory::RegisterCacheRelease("badges", [&ran] { ran.push_back("badges"); });
    HNUIMemory::RegisterCacheRelease("icons", [&ran] { ran.push_back("icons again"); });
    std::shared_ptr<Platform::Render::Sprite> panel = HNUISprites::RoundedRect(25.0f, 0.0f);

    HNUIMemory::OnLowMemory();
    EXPECT_EQ(ran, (std::vector<std::string>{"icons again", "badges"}))
        << "a name registered again keeps its place and runs its newer release";
    EXPECT_NE(HNUISprites::RoundedRect(25.0f, 0.0f), panel) << "the kit's own caches still go";

    ran.clear();
    // Both releases capture the local vector by reference, so they have to be gone from the
    // registry before this test returns.
    HNUIMemory::UnregisterCacheRelease("icons");
    HNUIMemory::RegisterCacheRelease("badges", nullptr);
    EXPECT_FALSE(HNUIMemory::HasCacheRelease("icons"));
    EXPECT_FALSE(HNUIMemory::HasCacheRelease("badges")) << "an empty release removes the name";
    HNUIMemory::ReleaseCacheReferences();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace HN::UI
