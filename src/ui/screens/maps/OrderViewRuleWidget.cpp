/*
 * Puts an order ticket, a rate slider and a remove button side by side, and keeps the slider and
 * the stored rate equal. A move of the slider goes through OnSliderChanged, which stores the rate
 * and raises SpawnRateChanged. A rate set from code takes the other way: it is stored first and
 * shown on the slider without a notification, so no event follows. The stored rate runs 0..1 and
 * the slider 0..100. CreateRateSlider is static and needs no widget, so other screens can build
 * the same slider.
 */
#include "ui/screens/maps/OrderViewRuleWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Slider.h"
#include "ui/screens/hud/OrderViewWidget.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;

namespace {

// Places a child at a fixed size, centred vertically, x from the left edge.
void PlaceLeft(Canvas::RectTransform& rect, float x, Vector2 size) {
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({x, 0.0f});
}

}  // namespace

// Builds the slider's parts and hands the slider the fill and handle rects. The value stays as the
// slider starts and nothing is subscribed; both are left to the caller.
Canvas::Slider* OrderViewRuleWidget::CreateRateSlider(const std::string& name, Canvas::RectTransform* parent,
                                                      float width, float height) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect(name, parent);
    root->SetSizeDelta({width, height});
    auto* slider = root->GetGameObject().AddComponent<Canvas::Slider>();
    slider->SetRange(0.0f, SliderMax);

    Canvas::Image* track = HNNineSlice::CreateNineImage("Background", root, SliderTrackArt, 10.0f);
    Canvas::RectTransform& trackRect = Canvas::RectTransform::Of(track->GetGameObject());
    // The track takes the middle 30 percent of the height: for a height of 70 that is a bar 21
    // high. The zero offsets make it follow the anchors exactly.
    trackRect.SetAnchors({0.0f, 0.35f}, {1.0f, 0.65f});
    trackRect.SetOffsetMin({0.0f, 0.0f});
    trackRect.SetOffsetMax({0.0f, 0.0f});

    Canvas::RectTransform* fillArea = HNUIFactory::CreateRect("FillArea", &trackRect);
    HNUIFactory::FullStretch(fillArea);
    Canvas::Image* fill = HNUIFactory::CreateImage("Fill", fillArea, nullptr, HNTheme::Primary);
    Canvas::RectTransform& fillRect = Canvas::RectTransform::Of(fill->GetGameObject());
    // Both horizontal anchors start at the left edge, so the fill has no width until the slider
    // moves them.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetOffsetMin({0.0f, 0.0f});
    fillRect.SetOffsetMax({0.0f, 0.0f});
    slider->fillRect = &fillRect;

    Canvas::RectTransform* handleArea = HNUIFactory::CreateRect("HandleSlideArea", root);
    HNUIFactory::FullStretch(handleArea);
    Canvas::Image* handle =
        HNUIFactory::CreateImage("Handle", handleArea, HNUIAssets::LoadSprite(SliderHandleArt));
    Canvas::RectTransform& handleRect = Canvas::RectTransform::Of(handle->GetGameObject());
    handleRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // The handle is a square of 0.6 times the height, 42 for a height of 70, and so stands out
    // above and below the track.
    handleRect.SetSizeDelta({height * 0.6f, height * 0.6f});
    slider->handleRect = &handleRect;
    slider->targetGraphic = handle;
    return slider;
}

OrderViewRuleWidget* OrderViewRuleWidget::Create(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("OrderViewRuleWidget", &parent);
    root->SetSizeDelta({Width, Height});
    auto* widget = root->GetGameObject().AddComponent<OrderViewRuleWidget>();

    OrderViewWidget* ticket = OrderViewWidget::Create(*root);
    PlaceLeft(Canvas::RectTransform::Of(ticket->GetGameObject()), 0.0f,
              {OrderViewWidget::TicketWidth, OrderViewWidget::TicketHeight});
    widget->OrderView = ticket;

    Canvas::Slider* slider = CreateRateSlider("SpawnRateSlider", root, SliderWidth, Height);
    PlaceLeft(Canvas::RectTransform::Of(slider->GetGameObject()), OrderViewWidget::TicketWidth + 20.0f,
              {SliderWidth, Height});
    // The slider is set to 0.5 * 100 = 50 before the callback is attached and without notifying,
    // so creating a widget raises no event.
    slider->SetValueWithoutNotify(widget->_spawnRate * SliderMax);
    Handle<OrderViewRuleWidget> self(widget);
    // The handle is tested on arrival, so a slider change after the widget is destroyed is
    // ignored.
    slider->onValueChanged.Subscribe([self](float value) {
        if (self) {
            self->OnSliderChanged(value);
        }
    });
    widget->SpawnRateSlider = slider;

    Canvas::Button* remove =
        HNUIFactory::CreateButton("RemoveButton", root, "X", HNTheme::Negative, HNTheme::TextWhite, 32.0f);
    // x is 686 - 60 = 626, which puts the button's right edge on the widget's right edge.
    PlaceLeft(Canvas::RectTransform::Of(remove->GetGameObject()), Width - RemoveSize, {RemoveSize, RemoveSize});
    widget->RemoveButton = remove;
    return widget;
}

GameObject* OrderViewRuleWidget::Build(Canvas::RectTransform& parent) {
    OrderViewRuleWidget* widget = Create(parent);
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(widget->GetGameObject());
    // Anchors and pivot move to the parent's top-left corner, so the position below means 40 right
    // and 40 down from it.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({40.0f, -40.0f});
    widget->SetRecipe(HNUIAssets::LoadSprite("Textures/BakedIcons/cheese_burger"),
                      {{HNUIAssets::LoadSprite("Textures/BakedIcons/bread"), 1, ActionType::None},
                       {HNUIAssets::LoadSprite("Textures/BakedIcons/cheese_slide"), 2, ActionType::None}},
                      ActionType::None);
    return &widget->GetGameObject();
}

// Fills the ticket from scratch. The ticket and slider are looked up through handles, and a part
// that no longer exists is skipped.
void OrderViewRuleWidget::SetRecipe(const SpritePtr& dishIcon, const std::vector<Ingredient>& ingredients,
                                    ActionType finalAction) {
    if (OrderViewWidget* ticket = OrderView.Get()) {
        ticket->SetDishIcon(dishIcon);
        // Old ingredients go first, so a second call replaces the recipe instead of adding to it.
        ticket->ClearIngredients();
        for (const auto& [icon, count, action] : ingredients) {
            ticket->AddIngredient(icon, count, action);
        }
        ticket->SetFinalAction(finalAction);
        ticket->SetProgress(1.0f);
    }
    if (Canvas::Slider* slider = SpawnRateSlider.Get()) {
        // Shows the stored rate again; a new recipe does not change the rate or raise the event.
        slider->SetValueWithoutNotify(_spawnRate * SliderMax);
    }
}

void OrderViewRuleWidget::SetSpawnRate(float rate) {
    // NaN and infinity become 0, because clamp alone would pass a NaN on to the slider. The rate
    // is stored even when the slider is gone.
    _spawnRate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 0.0f;
    if (Canvas::Slider* slider = SpawnRateSlider.Get()) {
        slider->SetValueWithoutNotify(_spawnRate * SliderMax);
    }
}

void OrderViewRuleWidget::OnSliderChanged(float value) {
    // 30 on the slider is stored as 0.3. The field is set before the event, so a listener that
    // calls GetSpawnRate already sees the new rate.
    _spawnRate = std::clamp(value / SliderMax, 0.0f, 1.0f);
    SpawnRateChanged.Raise(_spawnRate);
}

}  // namespace HN::UI::Screens
