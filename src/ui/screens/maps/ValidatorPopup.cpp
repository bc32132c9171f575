/*
 * Builds a modal panel with a title, a scrolling grid of item cells and an Ok button, and turns
 * presses on the cells into an event. Build makes the shell, skins it, lays out the fixed parts
 * and then fills the grid, in that order, because the cells are parented to the GridContainer that
 * BuildContent stores. ShowMissingItems can be called again later to swap the cells; _cells
 * remembers what the last call made. A cell press runs through OnItemPressed, which raises
 * ItemSelected and hides the popup, while Ok hides it without raising anything.
 */
#include "ui/screens/maps/ValidatorPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/progression/ProgressionUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;

namespace {

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

// Offsets are measured from the anchors: offsetMin from anchorMin, offsetMax from anchorMax. With
// both anchors at (0.5, 0), offsets (-110, 20) and (110, 90) give the Ok button a 220 by 70 box,
// centred, 20 above the bottom edge.
void Place(Canvas::RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

}  // namespace

ValidatorPopup::MissingItem::MissingItem(std::string id, std::shared_ptr<Platform::Render::Sprite> icon,
                                         int quantity, std::string displayName)
    : Id(std::move(id)), Icon(std::move(icon)), Quantity(quantity), DisplayName(std::move(displayName)) {
    // The parameter id has already been moved from here, so the fallback has to copy the member
    // Id.
    if (DisplayName.empty()) {
        DisplayName = Id;
    }
}

GameObject* ValidatorPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<ValidatorPopup>("ValidatorPopup", &parent, {PanelWidth, PanelHeight}, false);
    ProgressionUiKit::SkinPanel(*popup, PanelArt, 20.0f);
    if (Canvas::Image* dim = popup->Dim.Get()) {
        dim->color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    }
    popup->BuildContent();
    // No display names are given, so the labels show the ids. Quantities 2 and 4 also exercise the
    // count badge, which a quantity of 1 leaves out.
    const std::vector<MissingItem> samples = {
        {"deliver counter", HNUIAssets::LoadSprite("Textures/BakedIcons/cheese_burger"), 1},
        {"ingredient box", HNUIAssets::LoadSprite("Textures/BakedIcons/bread"), 2},
        {"chopping counter", HNUIAssets::LoadSprite("Textures/BakedIcons/cabbage_slide"), 1},
        {"spawn flag", HNUIAssets::LoadSprite("Textures/BakedIcons/bowl"), 4},
    };
    popup->ShowMissingItems(&samples);
    return &popup->GetGameObject();
}

void ValidatorPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // The button callback holds a handle instead of a raw this, so a press that arrives after the
    // popup is destroyed does nothing.
    Handle<ValidatorPopup> self(this);

    Canvas::Text* title = ProgressionUiKit::CreateTitleWhite("Title", panel, TitleText, 26.0f);
    Place(RectOf(*title), {0.0f, 1.0f}, {1.0f, 1.0f}, {30.0f, -110.0f}, {-30.0f, -20.0f});
    TitleLabel = title;

    Canvas::Image* backdrop = HNUIFactory::CreatePanel("GridBackdrop", panel, Color{0.1f, 0.12f, 0.2f, 0.55f},
                                                       false, 20.0f);
    // Inside a 782 by 540 panel these insets leave 702 by 320. Four columns need 4 * 120 + 3 * 20
    // = 540 across, and a third row needs 400 in height, which is why the grid sits in a scroll
    // view.
    Place(RectOf(*backdrop), {0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f, 100.0f}, {-40.0f, -120.0f});
    Canvas::RectTransform* scrollRoot = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Items", &RectOf(*backdrop)));
    Canvas::RectTransform* grid = HNUIFactory::CreateScrollViewInto(scrollRoot);
    HNUIFactory::AddGrid(&grid->GetGameObject(), {CellSize, CellSize}, {CellSpacing, CellSpacing}, Columns);
    GridContainer = grid;

    Canvas::Button* ok = HNUIFactory::CreateButton("OkButton", panel, "Ok", std::nullopt, std::nullopt, 30.0f,
                                                   [self] {
                                                       if (self) {
                                                           self->Hide();
                                                       }
                                                   });
    HNNineSlice::SkinPanel(&RectOf(*ok), OkArt, 20.0f);
    Place(RectOf(*ok), {0.5f, 0.0f}, {0.5f, 0.0f}, {-110.0f, 20.0f}, {110.0f, 90.0f});
    OkButton = ok;
}

void ValidatorPopup::ShowMissingItems(const std::vector<MissingItem>* items) {
    // Old cells go at once, so they never share the grid with the new ones. A handle whose object
    // was already destroyed elsewhere yields null and is skipped.
    for (const Handle<GameObject>& cell : _cells) {
        if (GameObject* object = cell.Get()) {
            DestroyImmediate(object);
        }
    }
    _cells.clear();
    // Tested after the clearing, so that null still empties the grid.
    if (items == nullptr) {
        return;
    }
    for (const MissingItem& item : *items) {
        BuildItemCell(item);
    }
}

void ValidatorPopup::BuildItemCell(const MissingItem& item) {
    Handle<ValidatorPopup> self(this);
    Canvas::Image* frame = HNNineSlice::CreateNineImage("Item_" + item.Id, GridContainer.Get(), CellArt, 16.0f);
    Canvas::RectTransform& cell = RectOf(*frame);
    cell.SetSizeDelta({CellSize, CellSize});

    const bool hasIcon = item.Icon != nullptr;
    if (hasIcon) {
        Canvas::Image* icon = HNUIFactory::CreateImage("Icon", &cell, item.Icon);
        icon->preserveAspect = true;
        // Icon, label and count ignore raycasts so that they don't catch presses meant for the
        // cell's button.
        icon->raycastTarget = false;
        Place(RectOf(*icon), {0.0f, 0.35f}, {1.0f, 1.0f}, {14.0f, 0.0f}, {-14.0f, -10.0f});
    }
    // The constructor already fills an empty name, but the struct's fields are public and it can
    // be default-constructed, so the fallback is repeated here.
    const std::string& name = item.DisplayName.empty() ? item.Id : item.DisplayName;
    Canvas::Text* label = HNUIFactory::CreateLiteralText("Name", &cell, name, 18.0f, Color{0.2f, 0.12f, 0.05f, 1.0f});
    label->autoSize = true;
    label->autoSizeMin = 12.0f;
    label->autoSizeMax = 18.0f;
    label->raycastTarget = false;
    // With an icon the label takes the bottom 35 percent, under the picture; without one it moves
    // to the middle half of the cell.
    if (hasIcon) {
        Place(RectOf(*label), {0.0f, 0.0f}, {1.0f, 0.35f}, {6.0f, 4.0f}, {-6.0f, 0.0f});
    } else {
        Place(RectOf(*label), {0.0f, 0.25f}, {1.0f, 0.75f}, {6.0f, 0.0f}, {-6.0f, 0.0f});
    }
    if (item.Quantity > 1) {
        Canvas::Text* count = HNUIFactory::CreateLiteralText("Count", &cell, "x" + std::to_string(item.Quantity),
                                                             20.0f, Color::White(), nullptr,
                                                             Canvas::TextAlignment::BottomRight);
        count->raycastTarget = false;
        Place(RectOf(*count), {0.5f, 0.0f}, {1.0f, 0.3f}, {0.0f, 4.0f}, {-8.0f, 0.0f});
    }
    // The callback needs its own copy, since item may be gone by the time of the press: the
    // samples in Build are a local vector.
    const std::string id = item.Id;
    HNNineSlice::CreateFlatButton(&cell, [self, id] {
        if (self) {
            self->OnItemPressed(id);
        }
    });
    _cells.emplace_back(&frame->GetGameObject());
}

void ValidatorPopup::OnItemPressed(const std::string& itemId) {
    // Listeners run before the popup is hidden, so they still find it open.
    ItemSelected.Raise(itemId);
    Hide();
}

}  // namespace HN::UI::Screens
