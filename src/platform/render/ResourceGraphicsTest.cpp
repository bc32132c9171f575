/*
 * Runs the loaders against real files in a test folder. The fixture writes small pictures and JSON
 * files, and a store rooted in that folder reads them back, so path rules, decoding and caching
 * are tested together. Log output is captured where a load is expected to warn.
 */
#include "platform/render/ResourceGraphics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TestFolder.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace Platform::Render {
namespace {

using Engine::Files;

class ResourceGraphicsTest : public ::testing::Test {
protected:
    // Takes the path without its extension, as the loaders do, and adds .png itself.
    void WritePng(const std::string& path, int width, int height) {
        Image::Image image;
        image.width = width;
        image.height = height;
        // Four bytes per pixel, all 255, make an opaque white picture; 8 x 4 needs 128 bytes.
        image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
        // Paths such as "UI/Textures/Icon" lie in subfolders that must exist before the file is
        // written.
        std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
        ASSERT_TRUE(Files::WriteAllBytes(folder.File(path + ".png"), *Image::ImageCodec::EncodePng(image)));
    }
    void WriteText(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder.File(file)).parent_path());
        ASSERT_TRUE(Files::WriteAllText(folder.File(file), text));
    }

    // Must stay above the store: members are built in this order, and the store is given the
    // folder's path.
    Engine::TestFolder folder;
    Engine::ResourceStore store{folder.Path()};
};

TEST_F(ResourceGraphicsTest, ATextureIsDecodedOnceAndKept) {
    WritePng("UI/Textures/Icon", 8, 4);
    std::shared_ptr<Texture2D> texture = ResourceGraphics::LoadTexture(store, "UI/Textures/Icon");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_EQ(texture->Name(), "Icon");
    EXPECT_FALSE(texture->HasMipChain());
    // The same pointer shows that the second load did not decode the file again.
    EXPECT_EQ(ResourceGraphics::LoadTexture(store, "UI/Textures/Icon"), texture);
    EXPECT_EQ(ResourceGraphics::LoadTexture(store, "UI/Textures/Missing"), nullptr);
}

// "Plain" has no side file and shows the defaults; "Framed" sets every key to something other than
// its default.
TEST_F(ResourceGraphicsTest, ASpriteTakesItsSideFileOrTheWholeTexture) {
    WritePng("Plain", 10, 6);
    WritePng("Framed", 64, 32);
    // The rect covers the left half of the 64 x 32 picture, so a width of 32 proves that it was
    // read.
    WriteText("Framed.sprite.json",
              R"({"rect": [0, 0, 32, 32], "pivot": [0, 1], "pixelsPerUnit": 50, "border": [4, 5, 6, 7]})");
    std::shared_ptr<Sprite> plain = ResourceGraphics::LoadSprite(store, "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->TextureRect().width, 10.0f);
    EXPECT_FALSE(plain->HasBorder());
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), 100.0f);
    std::shared_ptr<Sprite> framed = ResourceGraphics::LoadSprite(store, "Framed");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->TextureRect().width, 32.0f);
    EXPECT_EQ(framed->Pivot(), (Vector2{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(framed->PixelsPerUnit(), 50.0f);
    EXPECT_EQ(framed->Border(), (Vector4{4.0f, 5.0f, 6.0f, 7.0f}));
}

TEST_F(ResourceGraphicsTest, RefusedAndBrokenAssetsGiveNone) {
    // Set up before the loads so that their warnings are caught.
    Engine::LogCapture capture;
    // The path climbs out of the store's folder, so it is refused before any picture is looked
    // for.
    EXPECT_EQ(ResourceGraphics::LoadSprite(store, "../outside"), nullptr);
    EXPECT_TRUE(capture.Contains("resource path refused", Engine::LogLevel::Warning));
    // The file exists but holds plain text, so this reaches the decoding failure and not the
    // missing-file case.
    WriteText("Broken.png", "not a picture");
    EXPECT_EQ(ResourceGraphics::LoadTexture(store, "Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("could not be decoded", Engine::LogLevel::Warning));
}

TEST_F(ResourceGraphicsTest, AMaterialFindsItsShaderByName) {
    // Registered before the load, because the material looks its shader up at that moment.
    Shader::Register("HN/Test/Glow", {});
    WriteText("Materials/Glow.json", R"({"shader": "HN/Test/Glow"})");
    WriteText("Materials/Lost.json", R"({"shader": "HN/Test/Nowhere"})");
    std::shared_ptr<Material> glow = ResourceGraphics::LoadMaterial(store, "Materials/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetShader()->Name(), "HN/Test/Glow");
    EXPECT_EQ(glow->Name(), "Glow");
    // The file is found, but nobody registered the shader it names, so there is no material.
    EXPECT_EQ(ResourceGraphics::LoadMaterial(store, "Materials/Lost"), nullptr);
    // The registry is shared by the whole process; resetting it keeps the test shader out of later
    // tests.
    Shader::ResetRegistry();
}

}  // namespace
}  // namespace Platform::Render
