/*
 * Checks that layout nodes follow the device and the screen. A test puts a device profile, a
 * platform or a screen size into static state, builds nodes through HNUIFactory, and compares
 * their offsets. Where something changes after the build, a call to Frame() comes before the next
 * check, because the components under test catch up in their per-frame update.
 */
#include "ui/toolkit/SafeAreaFitter.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/FullBleed.h"
#include "ui/toolkit/HNCanvasAspectMatcher.h"
#include "ui/toolkit/HNUICaptureHide.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/UiAccessibilityMetadata.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using LayoutTest = ToolkitTestScene;

// A phone whose notch takes 88 pixels on the left, on a canvas scaled 2.
void UseNotchedPhone() {
    Platform::Engine::Application::SetPlatform(Platform::Engine::RuntimePlatform::Android);
    Hobnook::Core::DeviceProfile phone;
    phone.screenWidth = 3000;
    phone.screenHeight = 1400;
    // Position first, then size: 88 + 2912 = 3000 reaches the right edge of the screen, so the
    // left side alone has an inset.
    phone.safeArea = {88.0f, 0.0f, 2912.0f, 1400.0f};
    Hobnook::Core::Utils::SetDeviceProfile(phone);
}

Canvas::Canvas* ScaledCanvas() {
    Canvas::RectTransform& rect = Canvas::RectTransform::Create("Canvas");
    auto* canvas = rect.GetGameObject().AddComponent<Canvas::Canvas>();
    // Safe areas are in screen pixels and offsets in canvas units; at this factor the 88 pixel
    // notch is 44 units wide.
    canvas->SetScaleFactor(2.0f);
    return canvas;
}

TEST_F(LayoutTest, ThePhoneSafeAreaInsetsTheNodeWithTheContentMargin) {
    UseNotchedPhone();
    Canvas::Canvas* canvas = ScaledCanvas();
    Canvas::RectTransform* safe = HNUIFactory::CreateSafeAreaChild(canvas);
    EXPECT_EQ(safe->GetGameObject().Name(), "SafeArea");
    // 88 / 2 = 44 units of notch plus 24 of padding give 68. The padding is added after the
    // division, so the scale does not shrink it.
    EXPECT_EQ(safe->OffsetMin(), (Platform::Engine::Vector2{68.0f, 24.0f}));
    EXPECT_EQ(safe->OffsetMax(), (Platform::Engine::Vector2{-24.0f, -24.0f}));

    Canvas::RectTransform* background = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Background", safe));
    background->GetGameObject().AddComponent<FullBleed>();
    Frame();
    // The background's offsets are its parent's with the sign turned, so -68 cancels the 68 and it
    // covers the whole canvas again.
    EXPECT_EQ(background->OffsetMin(), (Platform::Engine::Vector2{-68.0f, -24.0f}));
    EXPECT_EQ(background->OffsetMax(), (Platform::Engine::Vector2{24.0f, 24.0f}));

    // A rotation moves the notch to the other side; the next frame follows.
    Hobnook::Core::DeviceProfile rotated = Hobnook::Core::Utils::Device();
    // The screen size stays the same and the 88 pixels are now on the right (3000 - 2912), so the
    // safe area alone has to trigger the new layout.
    rotated.safeArea = {0.0f, 0.0f, 2912.0f, 1400.0f};
    Hobnook::Core::Utils::SetDeviceProfile(rotated);
    Frame();
    EXPECT_EQ(safe->OffsetMin(), (Platform::Engine::Vector2{24.0f, 24.0f}));
    EXPECT_EQ(safe->OffsetMax(), (Platform::Engine::Vector2{-68.0f, -24.0f}));
}

TEST_F(LayoutTest, ADesktopWithoutInsetsFillsTheCanvas) {
    Canvas::RectTransform* safe = HNUIFactory::CreateSafeAreaChild(ScaledCanvas());
    EXPECT_EQ(safe->OffsetMin(), (Platform::Engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(safe->OffsetMax(), (Platform::Engine::Vector2{0.0f, 0.0f}));
    const Hobnook::Core::CanvasMargins margins{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(SafeAreaFitter::WithContentPadding(margins, false), margins);
    // The phone flag is an argument, so both branches are tested without changing the platform.
    EXPECT_EQ(SafeAreaFitter::WithContentPadding(margins, true), (Hobnook::Core::CanvasMargins{25.0f, 26.0f, 27.0f, 28.0f}));
}

TEST_F(LayoutTest, TheAspectMatcherFollowsAScreenChange) {
    Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("Scene Canvas");
    auto* scaler = canvas->GetComponent<Canvas::CanvasScaler>();
    canvas->GetGameObject().AddComponent<HNCanvasAspectMatcher>();
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.0f);
    Canvas::Screen::Set(2400.0f, 1080.0f);
    Frame();
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
}

TEST_F(LayoutTest, AccessibilityDataKeepsItsRole) {
    auto* data = Platform::Engine::GameObject::Create("Control")->AddComponent<UiAccessibilityMetadata>();
    // Configure takes no role, so a role set before it has to survive the call.
    data->Role = "toggle";
    data->Configure("Music", "", true);
    EXPECT_EQ(data->Role, "toggle");
    EXPECT_EQ(data->Label, "Music");
    EXPECT_TRUE(data->Disabled);
    EXPECT_NE(data->GetGameObject().AddComponent<HNUICaptureHide>(), nullptr);
}

}  // namespace
}  // namespace HN::UI
