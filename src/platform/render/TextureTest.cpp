/*
 * Exercises textures, render targets, command buffers and sprites by writing pixels or recording
 * commands, then comparing what is read back and what calls return. Refused operations are
 * expected to report false, null or an empty result and to leave the object usable, so many checks
 * follow a refusal with a second look at the state. The active render target and the temporary
 * pool are static and shared between tests; the fixture therefore resets both after each one.
 */
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"

namespace Platform::Render {
namespace {

class TextureTest : public ::testing::Test {
protected:
    // Quiet lasts for one test only; the destructor switches it back, so other fixtures in the
    // same process log as usual.
    TextureTest() { Platform::Engine::Log::SetQuiet(true); }
    ~TextureTest() override {
        // SetActive takes a raw pointer, so it is cleared first: emptying the pool may release the
        // last owner of the active texture.
        RenderTexture::SetActive(nullptr);
        RenderTexture::ClearTemporaryPool();
        Platform::Engine::Log::SetQuiet(false);
    }
};

TEST_F(TextureTest, FormatsKeepWhatTheyCanHold) {
    const Color in{0.5f, 0.25f, 1.0f, 0.3f};
    struct Case {
        TextureFormat format;
        Color stored;
    };
    // Each channel is stored in 8 bits, rounded to nearest: 0.5 * 255 = 127.5 becomes 128, 0.25 *
    // 255 = 63.75 becomes 64, and 0.3 * 255 = 76.5 becomes 77.
    const float half = 128.0f / 255.0f;
    const float quarter = 64.0f / 255.0f;
    const float alpha = 77.0f / 255.0f;
    // A channel the format lacks reads back as a fixed value: alpha as 1, the green and blue of R8
    // as 0, the colour of Alpha8 as white.
    const Case cases[] = {
        {TextureFormat::RGBA32, {half, quarter, 1.0f, alpha}},
        {TextureFormat::RGB24, {half, quarter, 1.0f, 1.0f}},
        {TextureFormat::R8, {half, 0.0f, 0.0f, 1.0f}},
        {TextureFormat::Alpha8, {1.0f, 1.0f, 1.0f, alpha}},
    };
    for (const Case& c : cases) {
        Texture2D texture(2, 2, c.format, false);
        ASSERT_TRUE(texture.SetPixel(1, 1, in));
        EXPECT_EQ(texture.GetPixel(1, 1), c.stored) << static_cast<int>(c.format);
    }
}

TEST_F(TextureTest, WrapModesAndBounds) {
    Texture2D texture(3, 1, TextureFormat::RGBA32, false);
    // Three different colours in one row, so the colour alone tells which x was read: black is 0,
    // white is 1, clear is 2.
    ASSERT_TRUE(texture.SetPixels({Color::Black(), Color::White(), Color::Clear()}));
    struct Case {
        TextureWrapMode wrap;
        int x;
        Color color;
    };
    // Clamp sticks to the nearest edge (-1 reads 0, 5 reads 2). Repeat wraps round (3 reads 0, -1
    // reads 2). Mirror shows the edge pixel twice before running back, as 0 1 2 2 1 0, so 3 reads
    // 2 and 4 reads 1.
    const Case cases[] = {
        {TextureWrapMode::Clamp, -1, Color::Black()}, {TextureWrapMode::Clamp, 5, Color::Clear()},
        {TextureWrapMode::Repeat, 3, Color::Black()}, {TextureWrapMode::Repeat, -1, Color::Clear()},
        {TextureWrapMode::Mirror, 3, Color::Clear()}, {TextureWrapMode::Mirror, 4, Color::White()},
    };
    for (const Case& c : cases) {
        texture.SetWrapMode(c.wrap);
        EXPECT_EQ(texture.GetPixel(c.x, 0), c.color) << "wrap " << static_cast<int>(c.wrap) << " x " << c.x;
    }
    // The mode is still Mirror here, under which reading x = 3 works; wrapping applies to reads
    // and not to writes.
    EXPECT_FALSE(texture.SetPixel(3, 0, Color::White())) << "writes outside are refused";
    EXPECT_FALSE(texture.SetPixels({Color::White()})) << "wrong pixel count";
}

TEST_F(TextureTest, ApplyCanDropThePixels) {
    Texture2D texture(2, 2);
    texture.Fill(Color::White());
    texture.Apply();
    // A count of 1 shows that Fill did not upload by itself.
    EXPECT_EQ(texture.UploadCount(), 1);
    EXPECT_TRUE(texture.IsReadable());
    // The second argument gives up the pixels in memory after the upload. From then on reads give
    // clear, writes are refused and the pixel list is empty, while the size stays known.
    texture.Apply(false, true);
    EXPECT_FALSE(texture.IsReadable());
    EXPECT_TRUE(texture.GetPixels().empty());
    EXPECT_FALSE(texture.SetPixel(0, 0, Color::Black()));
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Clear());
    EXPECT_EQ(texture.Width(), 2);
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndRowOrder) {
    // Width and height differ and the two marks sit in opposite corners, so swapped dimensions, or
    // rows reversed in only one of encoding and decoding, would put a mark in the wrong place.
    Texture2D source(3, 2, TextureFormat::RGBA32, false);
    source.Fill(Color::Clear());
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    source.SetPixel(0, 0, red);  // bottom-left
    source.SetPixel(2, 1, Color::White());
    const auto png = source.EncodeToPng();
    ASSERT_TRUE(png.has_value());

    // Starts at 1 x 1, so the 3 x 2 size checked below has to come from the PNG data.
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(*png, false));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Height(), 2);
    EXPECT_EQ(loaded.GetPixel(0, 0), red);
    EXPECT_EQ(loaded.GetPixel(2, 1), Color::White());
    EXPECT_EQ(loaded.GetPixel(1, 0), Color::Clear());

    // Seven bytes that begin like a PNG but are shorter than its eight-byte signature.
    const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(loaded.LoadImage(garbage));
    EXPECT_EQ(loaded.Width(), 3) << "refused bytes leave the texture alone";
    ASSERT_TRUE(loaded.LoadImage(*png, true));
    EXPECT_FALSE(loaded.IsReadable()) << "decoded without a memory copy";
    EXPECT_EQ(loaded.Height(), 2);
    // Encoding needs the pixels in memory, and the load above kept none.
    EXPECT_FALSE(loaded.EncodeToPng().has_value());
}

TEST_F(TextureTest, ReadPixelsCopiesTheActiveTarget) {
    Texture2D capture(4, 4, TextureFormat::RGBA32, false);
    EXPECT_FALSE(capture.ReadPixels({0, 0, 4, 4}, 0, 0)) << "no active target";
    RenderTextureDescriptor descriptor;
    descriptor.width = 4;
    descriptor.height = 4;
    const std::shared_ptr<RenderTexture> target = RenderTexture::GetTemporary(descriptor);
    target->FillColor(Color::White());
    RenderTexture::SetActive(target.get());
    // The source area starts at (2, 2), so only 2 x 2 of the 4 x 4 asked for lies on the target.
    // Capture pixel (1, 1) comes from target (3, 3); (2, 2) would need target (4, 4) and keeps its
    // initial clear. A partial overlap still counts as success.
    ASSERT_TRUE(capture.ReadPixels({2, 2, 4, 4}, 0, 0));
    EXPECT_EQ(capture.GetPixel(1, 1), Color::White());
    EXPECT_EQ(capture.GetPixel(2, 2), Color::Clear()) << "beyond the target's edge nothing is copied";
}

TEST_F(TextureTest, TemporaryPoolReusesFreeTexturesOfTheSameShape) {
    RenderTextureDescriptor preview;
    preview.width = 512;
    preview.height = 512;
    const auto first = RenderTexture::GetTemporary(preview);
    const auto second = RenderTexture::GetTemporary(preview);
    EXPECT_NE(first, second) << "one in use is not handed out again";
    // Releasing is what makes a texture available again; the test still holds its own pointer,
    // which lets it compare identities.
    RenderTexture::ReleaseTemporary(first);
    EXPECT_EQ(RenderTexture::GetTemporary(preview), first);
    RenderTextureDescriptor capture = preview;
    capture.depthBufferBits = 24;
    RenderTexture::ReleaseTemporary(second);
    EXPECT_NE(RenderTexture::GetTemporary(capture), second) << "another depth is another shape";
    // The entries are first, second and the one with a depth buffer. Handing first out again added
    // nothing, and second stays in the pool although it is free.
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 3);
}

TEST_F(TextureTest, CommandBufferClearsBlitsAndLogsDraws) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    auto* renderer = Platform::Engine::GameObject::Create("Outline")->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(Shader::Find("Universal Render Pipeline/Unlit"));
    auto mask = std::make_shared<RenderTexture>(2, 2, 0);
    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};

    CommandBuffer buffer("Outline mask");
    // This command is recorded like the others and passed over during Execute, which is why the
    // log ends up with one draw and not two.
    buffer.DrawRenderer(renderer, material);  // no target yet: skipped
    buffer.SetRenderTarget(mask);
    buffer.ClearRenderTarget(true, true, red);
    buffer.DrawRenderer(renderer, material, 0, 1);
    buffer.Blit(mask, copy);
    EXPECT_EQ(mask->GetPixel(0, 0), Color::Clear()) << "nothing runs before Execute";
    buffer.Execute();
    EXPECT_EQ(mask->GetPixel(1, 1), red);
    // The corner (3, 3) lies outside the 2 x 2 source, so red here means that Blit stretches the
    // source over the whole destination.
    EXPECT_EQ(copy->GetPixel(3, 3), red);
    ASSERT_EQ(buffer.DrawLog().size(), 1u);
    EXPECT_EQ(buffer.DrawLog()[0].target, mask);
    EXPECT_EQ(buffer.DrawLog()[0].pass, 1);

    // The buffer still holds the recorded draw of this renderer, so Execute has to notice that it
    // is gone.
    Platform::Engine::Object::DestroyImmediate(&renderer->GetGameObject());
    buffer.Execute();
    // The log is kept from one run to the next, so an unchanged size means the second run added no
    // draw.
    EXPECT_EQ(buffer.DrawLog().size(), 1u) << "a destroyed renderer is not drawn";
    EXPECT_EQ(buffer.ExecuteCount(), 2);
}

TEST_F(TextureTest, SpritesStayInsideTheirTexture) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    texture->SetName("action2");
    // The area ends exactly at the texture's right edge, 32 + 32 = 64, which is allowed. At 100
    // pixels per unit its 32 pixels measure 0.32 units.
    const auto sprite = Sprite::Create(texture, {32, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, {4, 4, 4, 4});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "action2");
    EXPECT_TRUE(sprite->HasBorder());
    EXPECT_EQ(sprite->Size(), Vector2(0.32f, 0.32f));
    // 40 + 32 = 72 runs past the width of 64; the next one starts below the bottom row.
    EXPECT_EQ(Sprite::Create(texture, {40, 0, 32, 32}), nullptr);
    EXPECT_EQ(Sprite::Create(texture, {0, -1, 8, 8}), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 8, 8}), nullptr);
}

}  // namespace
}  // namespace Platform::Render
