/*
 * Checks the fallback search of FontAsset and the font registry of TextSettings. TextSettings is
 * reached through static calls and its fonts would carry over between tests, so the fixture resets
 * it before and after each one.
 */
#include "platform/ui/canvas/FontAsset.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/TextSettings.h"

namespace Platform::UI::Canvas {
namespace {

class FontAssetTest : public ::testing::Test {
protected:
    void SetUp() override { TextSettings::Reset(); }
    void TearDown() override { TextSettings::Reset(); }
};

TEST_F(FontAssetTest, CharactersComeFromTheFontItsFallbacksThenTheGlobalList) {
    auto body = std::make_shared<FontAsset>("Body", U"abc");
    auto symbols = std::make_shared<FontAsset>("Symbols", U"★");
    // Emoji has b as well, so the b case shows that the font asked first wins.
    auto emoji = std::make_shared<FontAsset>("Emoji", U"😀b");
    // Without a character list it has every character, which suits it to be the last resort.
    auto everything = std::make_shared<FontAsset>("Default");
    EXPECT_FALSE(body->HasFallbackList());
    EXPECT_EQ(body->FallbackList(), nullptr);
    body->EnsureFallbackList().push_back(symbols);
    symbols->EnsureFallbackList().push_back(emoji);
    emoji->EnsureFallbackList().push_back(body);  // a loop is walked once
    body->EnsureFallbackList();                   // keeps the list it has
    ASSERT_EQ(body->FallbackList()->size(), 1u);

    struct Case {
        char32_t character;
        const FontAsset* font;
    };
    // The star is one step down the chain and the emoji two. No font has z, so its search goes
    // round the loop and must still end in null.
    const Case cases[] = {
        {U'b', body.get()},
        {U'★', symbols.get()},
        {U'😀', emoji.get()},
        {U'z', nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(body->FontFor(c.character), c.font) << static_cast<int>(c.character);
    }
    // z occurs twice but is listed once, and the lone byte FF decodes to U+FFFD, which none of the
    // three fonts has.
    EXPECT_EQ(body->MissingCharacters("ab★zz\xff"), U"z\uFFFD");

    EXPECT_FALSE(TextSettings::HasGlobalFallbackList());
    TextSettings::EnsureGlobalFallbackList().push_back(everything);
    // The global list is asked only after the whole chain has failed, and then the catch-all font
    // answers.
    EXPECT_EQ(body->FontFor(U'z'), everything.get());
    EXPECT_EQ(body->MissingCharacters("abz"), U"");

    // Fonts own their fallbacks: the loop made above would keep all three alive.
    emoji->EnsureFallbackList().clear();
}

TEST_F(FontAssetTest, FontsAreFoundByTheNameTheyWereRegisteredUnder) {
    auto font = std::make_shared<FontAsset>("Fredoka-Bold SDF");
    TextSettings::RegisterFont("Fredoka-Bold SDF", font);
    TextSettings::SetDefaultFont(font);
    EXPECT_EQ(TextSettings::LoadFont("Fredoka-Bold SDF"), font);
    EXPECT_EQ(TextSettings::LoadFont("Missing"), nullptr);
    EXPECT_EQ(TextSettings::DefaultFont(), font);
    Text text;
    // A text with no font of its own uses the default; setting fontAsset takes precedence over it.
    EXPECT_EQ(text.EffectiveFont(), font);
    auto own = std::make_shared<FontAsset>("Own");
    text.fontAsset = own;
    EXPECT_EQ(text.EffectiveFont(), own);
    // Clears the registered names and the default font together.
    TextSettings::Reset();
    EXPECT_EQ(TextSettings::LoadFont("Fredoka-Bold SDF"), nullptr);
    EXPECT_EQ(TextSettings::DefaultFont(), nullptr);
}

}  // namespace
}  // namespace Platform::UI::Canvas
