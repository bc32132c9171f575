/*
 * Exercises the card item from its repaint to its press, with a recording popup in place of the
 * real one. SetUp puts a fresh widget inside a holder on a canvas, and a test gives it a card and
 * raises the button's event or calls the handler directly. The popup and its builder leave their
 * traces in static fields, which the tests then compare. Registering that popup is left to the
 * tests that need it.
 */
#include "ui/screens/hud/GameSceneCardItemWidget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

namespace Canvas = Platform::UI::Canvas;

// The card detail popup as the registry builds it: it records what it was shown.
class RecordingCardPreview : public Platform::Engine::Component, public ICardPreviewTarget {
public:
    // These are static because the popup is created inside the registry's builder, where a test
    // holds no pointer to it. They outlive a test, so SetUp clears them.
    static inline int shown = 0;
    static inline std::string lastName;
    // Written by the builder in RegisterPreview, not by the popup, so an empty name shows that the
    // builder never ran.
    static inline std::string parentName;
    void ShowForCard(const CardPreviewData& card) override {
        ++shown;
        lastName = card.name;
    }
};

class GameSceneCardItemWidgetTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        RecordingCardPreview::shown = 0;
        RecordingCardPreview::lastName.clear();
        RecordingCardPreview::parentName.clear();
        // The picture must exist before Card() loads it under the same path.
        WritePng("Cards/quick", 8, 8);
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("GameCanvas");
        // The holder sits between canvas and widget, so a popup parented to the widget's direct
        // parent would report Holder instead of GameCanvas.
        Canvas::RectTransform* holder =
            HNUIFactory::CreateRect("Holder", &Canvas::RectTransform::Of(canvas->GetGameObject()));
        widget = GameSceneCardItemWidget::Create(*holder);
    }

    CardPreviewData Card(bool cursed) {
        CardPreviewData card;
        card.icon = HNUIAssets::LoadSprite("Cards/quick");
        card.name = "Quick Feet";
        card.cursed = cursed;
        return card;
    }
    // Kept out of SetUp because the last test needs the key to be absent.
    void RegisterPreview() {
        HNUIScreenRegistry::Register(GameSceneCardItemWidget::PopupKey, [](Canvas::RectTransform& parent) {
            RecordingCardPreview::parentName = parent.GetGameObject().Name();
            Canvas::RectTransform* root = HNUIFactory::CreateRect("CardPreviewPopup", &parent);
            root->GetGameObject().AddComponent<RecordingCardPreview>();
            return &root->GetGameObject();
        });
    }

    GameSceneCardItemWidget* widget = nullptr;
};

TEST_F(GameSceneCardItemWidgetTest, ACursedCardIsTintedAndAPlainOneIsWhiteAgain) {
    EXPECT_FALSE(widget->IconRect->Enabled()) << "no card, no picture";
    widget->SetCardData(Card(true));
    EXPECT_TRUE(widget->IconRect->Enabled());
    // The sprite was loaded from Cards/quick, but the name compared here is just the last part of
    // that path.
    EXPECT_EQ(widget->IconRect->sprite, "quick");
    EXPECT_EQ(widget->IconRect->color, GameSceneCardItemWidget::CursedTint);
    // The plain card follows the cursed one on purpose: on a fresh widget, a tint that was never
    // reset would go unnoticed.
    widget->SetCardData(Card(false));
    EXPECT_EQ(widget->IconRect->color, Platform::Engine::Color::White());
    widget->SetCardData(std::nullopt);
    EXPECT_FALSE(widget->IconRect->Enabled());
}

TEST_F(GameSceneCardItemWidgetTest, PressingWithoutACardLogsAndOpensNothing) {
    RegisterPreview();
    Platform::Engine::LogCapture log;
    // Raising the button's event, not calling the handler, also covers the subscription made in
    // Create.
    widget->CardButton->onClick.Raise();
    EXPECT_TRUE(log.Contains("[GameSceneCardItemWidget] card data is null"));
    EXPECT_EQ(RecordingCardPreview::shown, 0);
    EXPECT_TRUE(RecordingCardPreview::parentName.empty()) << "nothing was built";
}

TEST_F(GameSceneCardItemWidgetTest, PressingACardOpensItsDetailUnderTheNearestCanvas) {
    RegisterPreview();
    widget->SetCardData(Card(false));
    widget->CardButton->onClick.Raise();
    EXPECT_EQ(RecordingCardPreview::shown, 1);
    EXPECT_EQ(RecordingCardPreview::lastName, "Quick Feet");
    EXPECT_EQ(RecordingCardPreview::parentName, "GameCanvas");
}

TEST_F(GameSceneCardItemWidgetTest, WithoutThePopupInTheRegistryThePressOnlyWarns) {
    Platform::Engine::LogCapture log;
    // A card has to be set first, or the press would stop at the missing card error and never
    // reach the registry lookup.
    widget->SetCardData(Card(false));
    widget->OnCardPressed();
    EXPECT_TRUE(log.Contains("CardPreviewPopup is not registered"));
}

}  // namespace
}  // namespace HN::UI::Screens
