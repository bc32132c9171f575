/*
 * Builds widgets in a test scene and checks the components, names and settings they end up with,
 * then drives a whole screen by name as a player would. The fixture supplies the frames and the
 * helpers that write art to disk. Locale, screen size, click cue and raycasters are held outside
 * the widgets, so a test sets them up around the builders, and a change of locale has to reach
 * labels that already exist.
 */
#include "ui/toolkit/HNUIFactory.h"

#include <gtest/gtest.h>

#include "core/LocalizedText.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/GridLayoutGroup.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "save/UserSetting.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/MiscSprites.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using Platform::UI::UiDriver;
using FactoryTest = ToolkitTestScene;

// Builders such as CreatePanel return the widget component, while parents and anchoring calls want
// its rect; this goes from one to the other. The component must not be null.
Canvas::RectTransform& RectOf(Platform::Engine::Component* component) {
    return Canvas::RectTransform::Of(component->GetGameObject());
}

// The limit is 1500 / 700, about 2.14. 2400 x 1080 lies above it and 1920 x 1080 below, and the
// exact ratio counts as not wider, which pins the comparison as strict.
TEST_F(FactoryTest, AspectMatchFollowsTheScreenShape) {
    EXPECT_EQ(HNUIFactory::AspectMatchFor(2400.0f, 1080.0f), 1.0f);
    EXPECT_EQ(HNUIFactory::AspectMatchFor(1920.0f, 1080.0f), 0.0f);
    EXPECT_EQ(HNUIFactory::AspectMatchFor(1500.0f, 700.0f), 0.0f);
    EXPECT_EQ(HNUIFactory::AspectMatchFor(5.0f, 0.0f), 1.0f);  // a zero height counts as 1
    Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("Root", 3);
    auto* scaler = canvas->GetComponent<Canvas::CanvasScaler>();
    // The screen size is set before the call because ApplyAspectMatch takes only the scaler and
    // has to get the size from the screen itself.
    Canvas::Screen::Set(2400.0f, 1080.0f);
    HNUIFactory::ApplyAspectMatch(scaler);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_EQ(scaler->GetScreenMatchMode(), Canvas::ScreenMatchMode::Expand);
    EXPECT_NE(Platform::Input::EventSystem::Current(), nullptr);
    // A null scaler must be ignored; getting past this call is the whole check.
    HNUIFactory::ApplyAspectMatch(nullptr);
}

// "Play" is a key in the test's translations and "Hello there" is not. The third label has the
// same text as the first but is made as a literal, so the difference lies in the builder and not
// in the text.
TEST_F(FactoryTest, TextIsTranslatedOnlyWhenItIsAKey) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("Root", nullptr);
    Canvas::Text* keyed = HNUIFactory::CreateText("Keyed", root, "Play");
    Canvas::Text* plain = HNUIFactory::CreateText("Plain", root, "Hello there");
    Canvas::Text* name = HNUIFactory::CreateLiteralText("Name", root, "Play");
    EXPECT_EQ(keyed->color, HNTheme::TextDark);
    EXPECT_EQ(keyed->fontAsset, HNTheme::FontBody());
    // A label that took raycasts would stand between the pointer and the button under it.
    EXPECT_FALSE(keyed->raycastTarget);
    EXPECT_NE(keyed->GetComponent<Hobnook::Core::LocalizedText>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Hobnook::Core::LocalizedText>(), nullptr);
    EXPECT_EQ(name->GetComponent<Hobnook::Core::LocalizedText>(), nullptr);
    EXPECT_FALSE(name->richText);
    EXPECT_TRUE(keyed->richText);

    // The locale changes after the labels exist, so this checks the lasting binding and not just a
    // lookup at creation.
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(keyed->text, "Jouer");
    EXPECT_EQ(plain->text, "Hello there");
    EXPECT_EQ(name->text, "Play");  // a player called "Play" keeps the name
}

TEST_F(FactoryTest, ImagesSliceBorderedArtAndKeepTheAspectOfPlainArt) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("Root", nullptr);
    Canvas::Image* bordered = HNUIFactory::CreateImage("Bordered", root, HNUISprites::RoundedRect(10.0f));
    EXPECT_EQ(bordered->type, Canvas::ImageType::Sliced);
    EXPECT_EQ(bordered->pixelsPerUnitMultiplier, 2.0f);
    EXPECT_FALSE(bordered->preserveAspect);
    WritePng("Art/Plain", 10, 10);
    Canvas::Image* plain = HNUIFactory::CreateImage("Plain", root, HNUIAssets::LoadSprite("Art/Plain"));
    EXPECT_EQ(plain->type, Canvas::ImageType::Simple);
    EXPECT_TRUE(plain->preserveAspect);
    // With no sprite there is no aspect to keep, so the image may take any shape.
    Canvas::Image* empty = HNUIFactory::CreateImage("Empty", root);
    EXPECT_EQ(empty->type, Canvas::ImageType::Simple);
    EXPECT_FALSE(empty->preserveAspect);

    // The sprite still has its border, so only the Filled type can hold the slicing back. The
    // multiplier is moved off 2 first, as otherwise an unwanted write of 2 would go unnoticed.
    bordered->type = Canvas::ImageType::Filled;
    bordered->pixelsPerUnitMultiplier = 1.0f;
    HNUIFactory::ApplyNineSlice(bordered);
    EXPECT_EQ(bordered->type, Canvas::ImageType::Filled);
    EXPECT_EQ(bordered->pixelsPerUnitMultiplier, 1.0f);
}

// The icon's side is 0.55 of the button's width: 64 x 0.55 = 35.2. The same share of the height,
// 69, would be 37.95, so the numbers also show that the width sets both sides.
TEST_F(FactoryTest, ACloseButtonWithoutAnIconSizeGetsASquareOfMostOfItsWidth) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("Root", nullptr);
    int clicks = 0;
    Canvas::Button* button = HNNineSlice::CreateCloseButton(root, [&clicks] { ++clicks; }, {64.0f, 69.0f},
                                                            {-32.0f, -18.0f}, 20.0f);
    // The search goes by name, so it runs before the second close button is made further down,
    // which has the same name.
    Platform::Engine::GameObject* frame = Platform::Engine::GameObject::Find("CloseButton");
    ASSERT_NE(frame, nullptr);
    Platform::Engine::GameObject* icon = Platform::Engine::GameObject::Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(Canvas::RectTransform::Of(*icon).SizeDelta().x, 35.2f, 1e-4f);
    EXPECT_NEAR(Canvas::RectTransform::Of(*icon).SizeDelta().y, 35.2f, 1e-4f);
    EXPECT_EQ(button->GetGameObject().Name(), "Button");  // the flat click area inside the frame
    button->Press();
    EXPECT_EQ(clicks, 1);
    // Here the button component sits on the frame itself, unlike the one above, and a null click
    // action is accepted.
    Canvas::Button* framed = MiscSprites::CreateCloseButton(root, nullptr);
    EXPECT_EQ(framed->GetGameObject().Name(), "CloseButton");
    EXPECT_NE(framed->GetComponent<HNButtonScale>(), nullptr);
}

TEST_F(FactoryTest, APressShrinksPlaysTheCueAndAReleaseRestoresTheScale) {
    int cues = 0;
    // The cue is set on the class, not on one button, so it is in place before the button is even
    // built.
    HNButtonScale::SetClickCue([&cues] { ++cues; });
    Canvas::RectTransform* root = HNUIFactory::CreateRect("Root", nullptr);
    Canvas::Button* button = HNUIFactory::CreateButton("Ok", root, "Play");
    auto* scale = button->GetComponent<HNButtonScale>();
    ASSERT_NE(scale, nullptr);
    Platform::UI::Canvas::PointerEventData data;
    // Called for its effect alone: the shared driver is there before the press asks for a scale
    // animation.
    Platform::Tween::TweenDriver::Shared();
    scale->OnPointerDown(data);
    // Ten frames of 0.02 s make 0.2 s, enough for the shrink to finish at 0.95.
    for (int i = 0; i < 10; ++i) {
        Frame(0.02f);
    }
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.95f, 1e-4f);
    EXPECT_EQ(cues, 1);
    scale->OnPointerUp(data);
    // One frame is too short for the scale to get back to 1, so the next press and release arrive
    // in the middle of a tween. The button must still end at exactly 1; taking the scale found at
    // the second press as the resting size would leave it a little smaller after each quick tap.
    Frame(0.02f);
    scale->OnPointerDown(data);
    Frame(0.02f);
    scale->OnPointerUp(data);
    for (int i = 0; i < 10; ++i) {
        Frame(0.02f);
    }
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
    // Two presses give two cues, so a release plays none.
    EXPECT_EQ(cues, 2);
}

TEST_F(FactoryTest, ScrollViewsAndLayoutsTakeTheKitSettings) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("Root", nullptr);
    Canvas::ScrollRect* vertical = nullptr;
    Canvas::RectTransform* content = HNUIFactory::CreateScrollView("List", root, &vertical);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(content->GetGameObject().Name(), "Content");
    // Content hangs from the top edge with its pivot there too, so a longer list grows downwards
    // and its first row stays put.
    EXPECT_EQ(content->AnchorMin(), (Vector2{0.0f, 1.0f}));
    EXPECT_EQ(content->Pivot(), (Vector2{0.5f, 1.0f}));
    EXPECT_TRUE(vertical->vertical);
    EXPECT_FALSE(vertical->horizontal);
    EXPECT_EQ(vertical->scrollSensitivity, 30.0f);
    EXPECT_EQ(vertical->content.Get(), content);
    // The view carries an image, yet at alpha 0 it paints no background over the screen.
    EXPECT_EQ(vertical->GetComponent<Canvas::Image>()->color.a, 0.0f);

    Canvas::ScrollRect* horizontal = nullptr;
    // The last argument turns centring off, which is why the anchor's x is 0, the left edge.
    Canvas::RectTransform* row = HNUIFactory::CreateHScrollView("Row", root, &horizontal, false);
    EXPECT_EQ(row->AnchorMax(), (Vector2{0.0f, 1.0f}));
    EXPECT_TRUE(horizontal->horizontal);
    EXPECT_FALSE(horizontal->vertical);

    // No padding is passed, so the 24 checked next is the kit's default.
    auto* column = HNUIFactory::AddVLayout(&content->GetGameObject());
    EXPECT_EQ(column->padding.top, 24.0f);
    EXPECT_FALSE(column->childForceExpandHeight);
    auto* grid = HNUIFactory::AddGrid(&row->GetGameObject(), {100.0f, 100.0f}, {8.0f, 8.0f}, 3);
    EXPECT_EQ(grid->constraint, Canvas::GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 3);
    Canvas::LayoutElement* element = HNUIFactory::SetLayoutSize(grid, 120.0f);
    // The second call must find the element made by the first instead of adding another. It also
    // resets the width from 120 to -1, as values left out are written too.
    EXPECT_EQ(HNUIFactory::SetLayoutSize(grid, -1.0f, 40.0f), element);
    EXPECT_EQ(element->preferredWidth, -1.0f);
    EXPECT_EQ(element->preferredHeight, 40.0f);

    HNUIFactory::InputFieldOptions secret;
    secret.isPassword = true;
    Canvas::InputField* password = HNUIFactory::CreateInputField("Password", root, "Password", secret);
    EXPECT_EQ(password->contentType, Canvas::ContentType::Password);
    // An assertion that stops the test, since the next line goes through this pointer.
    ASSERT_NE(password->textComponent.Get(), nullptr);
    EXPECT_EQ(password->textComponent->GetGameObject().Name(), "Text");
}

// The screen a real one is built like: a themed panel, a nine-sliced input, a
// keyed title and a button, all found by name through the UI driver.
TEST_F(FactoryTest, ATestScreenIsFoundByNameAndFollowsTheLanguage) {
    // The driver's clicks need the canvas raycasters, so they are registered before the first
    // click and removed again at the end of the test.
    Platform::UI::UiRaycasters::Register();
    // The art and its border file must be on disk before CreateInputField loads them. The border
    // of 20 on each side is what makes the field sliced in the checks below.
    WritePng(HNUIFactory::InputFieldArt, 64, 64);
    WriteText(std::string("UI/") + HNUIFactory::InputFieldArt + ".sprite.json", R"({"border": [20, 20, 20, 20]})");
    Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("TestCanvas");
    Canvas::RectTransform* safe = HNUIFactory::CreateSafeAreaChild(canvas);
    Canvas::Image* panel = HNUIFactory::CreatePanel("MainPanel", safe);
    HNUIFactory::SetAnchored(&RectOf(panel), {0.5f, 0.5f}, {800.0f, 500.0f});
    Canvas::Text* title = HNUIFactory::CreateText("Title", &RectOf(panel), "Settings", HNTheme::FontSizeTitle);
    HNUIFactory::SetAnchored(&RectOf(title), {0.5f, 1.0f}, {600.0f, 80.0f});
    int clicks = 0;
    Canvas::Button* play = HNUIFactory::CreateButton("PlayButton", &RectOf(panel), "Play", std::nullopt, std::nullopt,
                                                     32.0f, [&clicks] { ++clicks; });
    HNUIFactory::SetAnchored(&RectOf(play), {0.5f, 0.0f}, {300.0f, 90.0f}, {0.0f, 40.0f});
    Canvas::InputField* field = HNUIFactory::CreateInputField("NameField", &RectOf(panel), "Your name");
    HNUIFactory::SetAnchored(&RectOf(field), {0.5f, 0.5f}, {500.0f, 70.0f});
    // Lets the new screen run for a frame before the driver looks for its widgets.
    Frame();

    EXPECT_EQ(panel->type, Canvas::ImageType::Sliced);
    ASSERT_NE(Platform::Engine::GameObject::Find("Border"), nullptr);
    EXPECT_EQ(field->GetComponent<Canvas::Image>()->type, Canvas::ImageType::Sliced);
    EXPECT_EQ(field->GetComponent<Canvas::Image>()->pixelsPerUnitMultiplier, 2.0f);
    EXPECT_TRUE(UiDriver::IsShown("MainPanel"));
    EXPECT_EQ(UiDriver::TextOf("Title"), "Settings");
    // The result names the layer that took the click, so this also shows that the canvas answered
    // it.
    EXPECT_EQ(UiDriver::Click("PlayButton"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UiDriver::Type("NameField", "Bo"));
    EXPECT_EQ(field->GetText(), "Bo");

    // The settings screen's language switch, as the app wires it.
    Hobnook::Save::UserSetting::Environment environment;
    // Changing the language reaches the texts only through this hook, which ties the saved setting
    // to the localisation manager.
    environment.SetLocale = [](const std::string& locale) { Hobnook::Core::LocalizationManager::Shared().SetLocale(locale); };
    Hobnook::Save::UserSetting::Install(environment);
    Hobnook::Save::UserSetting::SetLanguage("fr");
    // Clears the setting's static state so that the hook does not outlast the test. The labels
    // stay French, because the locale is held by the localisation manager.
    Hobnook::Save::UserSetting::ResetStatics();
    EXPECT_EQ(UiDriver::TextOf("Title"), "Reglages");
    // Asked by the button's name, the driver gives the text of its label, which was built from the
    // key "Play".
    EXPECT_EQ(UiDriver::TextOf("PlayButton"), "Jouer");
    Platform::UI::UiRaycasters::Unregister();
}

}  // namespace
}  // namespace HN::UI
