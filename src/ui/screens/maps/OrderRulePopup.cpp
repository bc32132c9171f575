/*
 * Builds the popup's fixed layout, then keeps a list of rules in step with the rows on screen.
 * Tapping a dish tile adds a rule, and its row's slider and remove button call back with the item
 * id, which is how the matching entry is found. Slider values run 0..100 while stored and raised
 * rates run 0..1. Closing turns the current list into the static RulesJson text, which is shared
 * by all instances and stays after the popup is gone. The list container has to exist before a
 * rule can be added.
 */
#include "ui/screens/maps/OrderRulePopup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/maps/OrderRulesJson.h"
#include "ui/screens/maps/OrderViewRuleWidget.h"
#include "ui/screens/progression/ProgressionUiKit.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

// Anchors and pivot all sit at the top-left corner, so a position is the offset from the parent's
// top-left and y is negative going down: {30, -70} means 30 right and 70 below.
void PlaceTop(Canvas::RectTransform& rect, Vector2 size, Vector2 position) {
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

}  // namespace

GameObject* OrderRulePopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<OrderRulePopup>("OrderRulePopup", &parent, {PanelWidth, PanelHeight}, false);
    ProgressionUiKit::SkinPanel(*popup, PanelArt, 20.0f);
    // Content comes before the sample rules, because AddOrderRule returns without adding anything
    // while ItemContainer is unset.
    popup->BuildContent();
    popup->AddOrderRule("cheese_slide", 0.5f);
    popup->AddOrderRule("cheese_burger", 0.7f);
    return &popup->GetGameObject();
}

void OrderRulePopup::ClearRulesJson(const std::string& reason) {
    // Returning early on empty text keeps the log free of clears that changed nothing.
    if (RulesJson.empty()) {
        return;
    }
    RulesJson.clear();
    Log::Info("[OrderRulePopup] Cleared shared rules JSON" + (reason.empty() ? "" : " (" + reason + ")"));
}

void OrderRulePopup::ResetStatics() {
    ClearRulesJson("play-mode entry");
}

void OrderRulePopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // The button callback holds a handle and tests it before use, so a press that arrives after
    // the popup is destroyed does nothing.
    Handle<OrderRulePopup> self(this);

    Canvas::Image* frame = HNNineSlice::CreateNineImage("FrameLine", panel, FrameLineArt, 20.0f);
    HNUIFactory::FullStretch(&RectOf(*frame));
    // The frame is decoration stretched over the whole panel, so it is kept out of hit testing and
    // catches no clicks.
    frame->raycastTarget = false;

    Canvas::Text* orders = HNUIFactory::CreateText("OrdersLabel", panel, "Orders", 30.0f);
    PlaceTop(RectOf(*orders), {300.0f, 50.0f}, {30.0f, -14.0f});
    OrdersLabel = orders;
    Canvas::Text* rate = HNUIFactory::CreateText("SpawnRateLabel", panel, "Spawn Rate", 26.0f);
    PlaceTop(RectOf(*rate), {220.0f, 50.0f}, {430.0f, -14.0f});
    SpawnRateLabel = rate;

    Canvas::RectTransform* listRoot = HNUIFactory::CreateRect("RuleList", panel);
    // The list is 808 - 60 = 748 wide, leaving 30 on both sides, and ends at 70 + 196 = 266, just
    // above the label at 270. Two rows take 70 + 8 + 70 = 148 and fit; a third brings it to 226
    // and has to be scrolled to.
    PlaceTop(*listRoot, {PanelWidth - 60.0f, 196.0f}, {30.0f, -70.0f});
    Canvas::RectTransform* list = HNUIFactory::CreateScrollViewInto(listRoot);
    HNUIFactory::AddVLayout(&list->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::UpperLeft,
                            true);
    ItemContainer = list;

    Canvas::Text* choose = HNUIFactory::CreateText("ChooseRecipeLabel", panel, "Choose Your Recipe:", 24.0f);
    PlaceTop(RectOf(*choose), {360.0f, 40.0f}, {30.0f, -270.0f});
    ChooseRecipeLabel = choose;

    Canvas::Image* stripBackground =
        HNUIFactory::CreatePanel("RecipeStripBackground", panel, Platform::Engine::Color{0.1f, 0.15f, 0.25f, 0.6f},
                                 false, 20.0f);
    // The strip ends at 318 + 90 = 408 inside the 436 high panel. Its six tiles need 6 * 70 + 5 *
    // 10 = 470 of the 748 width.
    PlaceTop(RectOf(*stripBackground), {PanelWidth - 60.0f, 90.0f}, {30.0f, -318.0f});
    Canvas::ScrollRect* stripScroll = nullptr;
    Canvas::RectTransform* strip =
        HNUIFactory::CreateHScrollView("RecipeStrip", &RectOf(*stripBackground), &stripScroll, false);
    HNUIFactory::FullStretch(&RectOf(*stripScroll));
    HNUIFactory::AddHLayout(&strip->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleLeft,
                            false);
    RecipeContainer = strip;
    for (const auto& [itemId, iconPath] : PreviewRecipes) {
        AddRecipeTile(itemId, iconPath);
    }

    // The button goes through OnClosePressed and not straight to Hide, so that the rules are
    // written out first.
    CloseButton = ShopUiKit::CreateCloseButton(
        panel,
        [self] {
            if (self) {
                self->OnClosePressed();
            }
        },
        64.0f);
}

void OrderRulePopup::AddRecipeTile(const std::string& itemId, const std::string& iconPath) {
    Handle<OrderRulePopup> self(this);
    const SpritePtr icon = HNUIAssets::LoadSprite(iconPath);
    Canvas::Image* tile = HNNineSlice::CreateNineImage("Recipe_" + itemId, RecipeContainer.Get(), TileArt, 12.0f);
    RectOf(*tile).SetSizeDelta({TileSize, TileSize});
    HNUIFactory::SetLayoutSize(tile, TileSize, TileSize);
    Canvas::Image* dish = HNUIFactory::CreateImage("Icon", &RectOf(*tile), icon);
    HNUIFactory::FullStretch(&RectOf(*dish));
    // The picture covers the whole tile; leaving it out of hit testing lets the press reach the
    // tile's button.
    dish->raycastTarget = false;
    // The id and icon are captured by value. BuildContent passes strings converted from character
    // pointers, which are gone once this call returns.
    HNNineSlice::CreateFlatButton(&RectOf(*tile), [self, itemId, icon] {
        if (self) {
            self->OnRecipeSelected(itemId, icon);
        }
    });
}

OrderRulePopup::SpritePtr OrderRulePopup::IconFor(const std::string& itemId) {
    for (const auto& [id, iconPath] : PreviewRecipes) {
        if (itemId == id) {
            return HNUIAssets::LoadSprite(iconPath);
        }
    }
    // An id outside the strip gets the first dish's picture, so a row still has something to show.
    return HNUIAssets::LoadSprite(PreviewRecipes.front().second);
}

// Adds one row and its matching entry. An id that already has a rule is ignored, and its present
// rate is kept, because the slider and remove callbacks find a rule by id and would reach just the
// first of two equal ones.
void OrderRulePopup::AddOrderRule(const std::string& itemId, float rate, const SpritePtr& icon) {
    const bool exists = std::any_of(_rules.begin(), _rules.end(),
                                    [&itemId](const OrderRuleEntry& rule) { return rule.ItemId == itemId; });
    if (exists || ItemContainer.Get() == nullptr) {
        return;
    }
    const SpritePtr shown = icon != nullptr ? icon : IconFor(itemId);
    Handle<OrderRulePopup> self(this);

    Canvas::RectTransform* row = HNUIFactory::CreateRect("Rule_" + itemId, ItemContainer.Get());
    row->SetSizeDelta({PanelWidth - 80.0f, TileSize});
    HNUIFactory::SetLayoutSize(row, -1.0f, TileSize, 1.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 12.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleLeft,
                            false);

    Canvas::Image* tile = HNNineSlice::CreateNineImage("DishTile", row, TileArt, 12.0f);
    RectOf(*tile).SetSizeDelta({TileSize, TileSize});
    Canvas::Image* dish = HNUIFactory::CreateImage("DishIcon", &RectOf(*tile), shown);
    HNUIFactory::FullStretch(&RectOf(*dish));

    Canvas::Image* tray = HNUIFactory::CreatePanel("Tray", row, Platform::Engine::Color{1.0f, 1.0f, 1.0f, 0.85f},
                                                   false, 16.0f);
    RectOf(*tray).SetSizeDelta({300.0f, TileSize});
    Canvas::Image* trayIcon = HNUIFactory::CreateImage("TrayIcon", &RectOf(*tray), shown);
    Canvas::RectTransform& trayIconRect = RectOf(*trayIcon);
    trayIconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    trayIconRect.SetPivot({0.0f, 0.5f});
    trayIconRect.SetSizeDelta({60.0f, 60.0f});
    trayIconRect.SetAnchoredPosition({8.0f, 0.0f});

    Canvas::Slider* slider =
        OrderViewRuleWidget::CreateRateSlider("SpawnRateSlider", row, OrderViewRuleWidget::SliderWidth, TileSize);
    // The callback captures the id and not a pointer or index to the entry, since adding and
    // removing rules moves the entries inside _rules.
    slider->onValueChanged.Subscribe([self, itemId](float value) {
        if (self) {
            self->OnSpawnRateSliderChanged(itemId, value);
        }
    });

    Canvas::Image* removeFrame = HNNineSlice::CreateNineImage("Remove_" + itemId, row, RemoveArt, 12.0f);
    RectOf(*removeFrame).SetSizeDelta({60.0f, 60.0f});
    Canvas::Image* removeIcon =
        HNUIFactory::CreateImage("Icon", &RectOf(*removeFrame), HNUIAssets::LoadSprite(RemoveIconArt));
    HNUIFactory::FullStretch(&RectOf(*removeIcon));
    removeIcon->raycastTarget = false;
    HNNineSlice::CreateFlatButton(&RectOf(*removeFrame), [self, itemId] {
        if (self) {
            self->RemoveOrderRule(itemId);
        }
    });

    OrderRuleEntry entry;
    entry.ItemId = itemId;
    // The finite test comes first because clamp would let a NaN through. A rate of 1.4 is stored
    // as 1, and NaN or infinity as 0.
    entry.Rate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 0.0f;
    entry.Row = &row->GetGameObject();
    entry.SpawnRateSlider = slider;
    // The entry has to be in the list before the slider is set: the change handler looks it up by
    // id and returns without raising the event when it finds none.
    _rules.push_back(entry);
    // Setting the slider counts as a change: the rule's rate and the event follow it.
    slider->SetValue(entry.Rate * OrderViewRuleWidget::SliderMax);
}

void OrderRulePopup::OnSpawnRateSliderChanged(const std::string& itemId, float value) {
    const auto rule = std::find_if(_rules.begin(), _rules.end(),
                                   [&itemId](const OrderRuleEntry& entry) { return entry.ItemId == itemId; });
    if (rule == _rules.end()) {
        return;
    }
    // 12.5 on the slider is stored as 0.125. The log line then shows the slider's 12.5, while the
    // event carries the stored rate.
    rule->Rate = std::clamp(value / OrderViewRuleWidget::SliderMax, 0.0f, 1.0f);
    Log::Info("[OrderRulePopup] Spawn rate changed for " + itemId + " to " + OrderRulesJson::FormatRate(value));
    SpawnRateChanged.Raise(itemId, rule->Rate);
}

// Takes the rule out of both the screen and the list, so the next UpdateJson leaves it out. The id
// is read again for the log after the erase, so a caller must not pass a reference to the entry's
// own ItemId.
void OrderRulePopup::RemoveOrderRule(const std::string& itemId) {
    const auto rule = std::find_if(_rules.begin(), _rules.end(),
                                   [&itemId](const OrderRuleEntry& entry) { return entry.ItemId == itemId; });
    if (rule == _rules.end()) {
        return;
    }
    // The row may already have been destroyed; the entry is dropped either way.
    if (GameObject* row = rule->Row.Get()) {
        Destroy(row);
    }
    _rules.erase(rule);
    Log::Info("[OrderRulePopup] Removed order rule for recipe: " + itemId);
}

void OrderRulePopup::OnRecipeSelected(const std::string& itemId, const SpritePtr& icon) {
    AddOrderRule(itemId, 0.5f, icon);
}

// Rewrites the whole text from the current rules, in the order they were added. The result refers
// to the static string, so its content changes with the next write or clear.
const std::string& OrderRulePopup::UpdateJson() {
    std::vector<OrderRulesJson::Rule> rules;
    rules.reserve(_rules.size());
    for (const OrderRuleEntry& rule : _rules) {
        rules.emplace_back(rule.ItemId, rule.Rate);
    }
    RulesJson = OrderRulesJson::Write(rules);
    Log::Info("[OrderRulePopup] Updated rules JSON with " + std::to_string(_rules.size()) + " items");
    return RulesJson;
}

void OrderRulePopup::OnClosePressed() {
    UpdateJson();
    Hide();
}

}  // namespace HN::UI::Screens
