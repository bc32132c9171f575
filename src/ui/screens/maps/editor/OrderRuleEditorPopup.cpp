/*
 * Edits a map's delivery rules as rows, each an item with a rate slider, picked from a rail of
 * recipe tiles. BuildContent loads the recipe book, fills the rail, adds a row for each rule of
 * the document and remembers the opening values. A tile adds a row and is disabled while that row
 * exists; removing the row enables it again. The rail is built before the rows, because AddRow
 * looks up the tile it has to mark. Edits stay in the rows until the popup closes: both ways of
 * hiding go through ApplyRules, which takes effect once.
 */
#include "ui/screens/maps/editor/OrderRuleEditorPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Loc.h"
#include "gameplay/kitchen/KitchenActionType.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Painter2D.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/Slider.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Kitchen::KitchenActionType;
using Hobnook::Gameplay::Kitchen::KitchenActionTypeNames;
using Hobnook::Gameplay::Kitchen::RecipeBook;
using Hobnook::Gameplay::Kitchen::RecipeEntry;
using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapObjectCatalog;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;
using Rules = OrderRuleEditorRules;

namespace {

std::string DisplayLabel(const std::string& id) {
    return MapObjectCatalog::Entry::FormatDisplayLabel(id);
}

template <typename T>
T* AddClassed(Doc::Element& parent, std::initializer_list<const char*> classes) {
    T* element = parent.AddNew<T>();
    for (const char* className : classes) {
        element->AddToClassList(className);
    }
    return element;
}

Doc::Label* AddLabel(Doc::Element& parent, const std::string& text, const char* className) {
    Doc::Label* label = AddClassed<Doc::Label>(parent, {className});
    // Without rich text, characters that look like tags are shown as written.
    label->SetRichText(false);
    label->SetText(text);
    return label;
}

// An image of the sprite: the whole picture by its resource, or a sheet's part.
Doc::Image* AddSpriteImage(Doc::Element& parent, const std::shared_ptr<Platform::Render::Sprite>& sprite,
                           const std::string& source, const char* className) {
    if (sprite == nullptr) {
        return nullptr;
    }
    // The whole picture is the fallback when the sprite has no texture or its size is zero, which
    // also keeps the divisions below away from zero.
    Platform::Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (const auto& texture = sprite->GetTexture(); texture != nullptr && texture->Width() > 0 && texture->Height() > 0) {
        const Platform::Engine::Rect& rect = sprite->TextureRect();
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        // From pixels to shares of the texture: a 64 by 64 part at (64, 0) of a 256 by 128 texture
        // becomes x 0.25, y 0, width 0.25, height 0.5.
        uv = Platform::Engine::Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
    }
    return MapEditorToolkitView::Icon(parent, source, uv, className);
}

// A share of 0 gives from and 1 gives to; from 10 to 20 with a share of 0.24 gives 12.4. Both
// coordinates are treated alike.
Vector2 Toward(Vector2 from, Vector2 to, float share) {
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

// Traces the star's outline with rounded corners as one closed path, moved by shift. It neither
// fills nor strokes, so the caller can do both with the same path.
void TraceStar(Doc::Painter2D& painter, Vector2 shift) {
    // The share of an edge that each corner's rounding takes. Two corners share an edge, so it has
    // to stay below 0.5 or their curves would overlap; 0.24 at both ends leaves 52% of the edge
    // straight.
    constexpr float Corner = 0.24f;
    constexpr int CurveSegments = 8;
    const auto& points = OrderRuleEditorPopup::StarOutline;
    const int count = static_cast<int>(points.size());
    // Wraps the index around the outline, so the first and last corners find their neighbours:
    // with 10 points, -1 becomes 9 and 10 becomes 0. Adding count first matters because % keeps a
    // negative sign in C++.
    const auto at = [&](int i) {
        const Vector2 p = points[static_cast<std::size_t>((i + count) % count)];
        return Vector2{p.x + shift.x, p.y + shift.y};
    };
    painter.BeginPath();
    // Starts where the rounding of corner 0 begins, so ClosePath ends the outline along the
    // straight part of the last edge.
    painter.MoveTo(Toward(at(0), at(-1), Corner));
    for (int i = 0; i < count; ++i) {
        const Vector2 corner = at(i);
        const Vector2 enter = Toward(corner, at(i - 1), Corner);
        const Vector2 leave = Toward(corner, at(i + 1), Corner);
        painter.LineTo(enter);
        // A quadratic curve from enter to leave, pulled toward the corner and drawn as short
        // lines. The three weights add up to 1: at s = 4, t is 0.5 and they are 0.25, 0.5 and
        // 0.25. At s = 8 the point is exactly leave, where the next edge starts.
        for (int s = 1; s <= CurveSegments; ++s) {
            const float t = static_cast<float>(s) / CurveSegments;
            const float a = (1.0f - t) * (1.0f - t);
            const float b = 2.0f * (1.0f - t) * t;
            const float c = t * t;
            painter.LineTo({a * enter.x + b * corner.x + c * leave.x, a * enter.y + b * corner.y + c * leave.y});
        }
    }
    painter.ClosePath();
}

}  // namespace

// ---------------------------------------------------------------- building

OrderRuleEditorPopup* OrderRuleEditorPopup::Create(Platform::Engine::Transform& parent, Controller* controller) {
    // Two steps: the base class makes the popup first, because BuildContent needs its main panel
    // and content element to exist.
    OrderRuleEditorPopup* popup = MapEditorToolkitPopup::Create<OrderRuleEditorPopup>(parent, Title);
    popup->BuildContent(controller);
    return popup;
}

GameObject* OrderRuleEditorPopup::Build(Platform::Engine::Transform& parent, Controller* controller) {
    return &Create(parent, controller)->GetGameObject();
}

void OrderRuleEditorPopup::BuildContent(Controller* controller) {
    Doc::Element* panel = MainPanel();
    panel->AddToClassList("order-panel");
    _scroll = Content()->AddNew<Doc::ScrollView>();
    _scroll->SetVerticalScrollerVisibility(Doc::ScrollerVisibility::Auto);
    _scroll->SetHorizontalScrollerVisibility(Doc::ScrollerVisibility::Hidden);

    _controller = controller;
    _book = RecipeBook::Load([](std::string_view path) {
        return HNUIAssets::Store().LoadText(std::string(path));
    });
    _listRoot = _scroll->AddNew<Doc::Element>();

    AddLabel(*panel, Loc::Tr("Choose Your Recipe:"), "choose-recipe");
    _rail = AddClassed<Doc::ScrollView>(*panel, {"recipe-rail"});
    _rail->SetHorizontalScrollerVisibility(Doc::ScrollerVisibility::Auto);
    _rail->SetVerticalScrollerVisibility(Doc::ScrollerVisibility::Hidden);
    for (const std::string& itemId : RecipeBook::CollectUseInRuleOutputs(_book.get())) {
        // The tiles are kept by item id, so an empty or repeated id is skipped and an item gets
        // one tile.
        if (!itemId.empty() && _railTiles.find(itemId) == _railTiles.end()) {
            AddRailTile(itemId);
        }
    }

    // Stays empty without a controller, in which case the popup opens with the default row.
    std::vector<MapDocument::MapDeliverRule> documentRules;
    if (controller != nullptr) {
        documentRules = controller->Document().deliverRules;
    }
    for (const MapDocument::MapDeliverRule& rule : documentRules) {
        AddRow(rule.itemId, rule.itemRate);
    }
    if (_rows.empty()) {
        // Only shown: it reaches the document when the popup closes.
        AddRow(Rules::DefaultItemId, Rules::DefaultRate);
    }
    // The count is of the document's rules, not of the rows: an empty document shows one default
    // row but counts 0. ApplyRules needs this, since the opening rows already include the default
    // one and could not tell the two cases apart.
    _documentRuleCount = static_cast<int>(documentRules.size());
    _openingRows = RowValues();
}

void OrderRuleEditorPopup::AddRailTile(const std::string& itemId) {
    // The tile's action holds the popup by handle, so a press after the popup is gone does
    // nothing.
    const Handle<OrderRuleEditorPopup> self(this);
    Doc::Button* tile = MapEditorToolkitView::Button(
        *_rail, "Recipe_" + itemId, "",
        [self, itemId] {
            if (self) {
                self->AddRow(itemId, Rules::AddedRate);
            }
        },
        TileSkin);
    tile->SetText("");
    tile->AddToClassList("recipe-choice");
    // The style sheet alone draws the tile.
    (void)tile->SetStyleProperty("background-image", "none");
    const std::string label = DisplayLabel(itemId);
    // Without an icon the label becomes the tile's own text. The tooltip and the caption are set
    // either way.
    if (MapEditorToolkitView::Icon(*tile, Rules::IconPathFor(itemId), "recipe-choice-icon") == nullptr) {
        tile->SetText(label);
    }
    tile->SetTooltip(label);
    AddLabel(*tile, label, "recipe-caption");
    _railTiles[itemId] = tile;
}

// ---------------------------------------------------------------- rows

void OrderRuleEditorPopup::AddRow(const std::string& itemId, float rate) {
    std::vector<std::string> ids;
    ids.reserve(_rows.size());
    for (const RuleRow& row : _rows) {
        ids.push_back(row.ItemId);
    }
    // Refuses quietly when the rules do not allow this item beside the ones already listed, or
    // when the list has not been built yet.
    if (!Rules::MayAddRow(ids, itemId) || _listRoot == nullptr) {
        return;
    }
    const Handle<OrderRuleEditorPopup> self(this);
    const std::string label = DisplayLabel(itemId);

    Doc::Element* row = AddClassed<Doc::Element>(*_listRoot, {"rule-row"});
    row->SetName("Rule_" + itemId);

    Doc::Element* ticket = AddClassed<Doc::Element>(*row, {"recipe-ticket"});
    ticket->SetTooltip(label);
    Doc::Element* dishTile = AddClassed<Doc::Element>(*ticket, {"recipe-dish-tile"});
    MapEditorToolkitView::Skin(*dishTile, TileSkin);
    if (MapEditorToolkitView::Icon(*dishTile, Rules::IconPathFor(itemId), "recipe-dish") == nullptr) {
        AddLabel(*dishTile, label, "item-name");
    }
    AddLabel(*ticket, label, "rule-name");
    BuildIngredients(*ticket, itemId);

    Doc::Element* control = AddClassed<Doc::Element>(*row, {"rate-control"});
    Doc::Label* value = AddClassed<Doc::Label>(*control, {"rate-value"});
    Doc::Slider* slider = AddClassed<Doc::Slider>(*control, {"rate-slider"});
    slider->SetDirection(Doc::SliderDirection::Horizontal);
    // The slider works in whole percent from 0 to 100, while the document stores a rate;
    // PercentFromRate converts here and RulesFromRows takes the percent when the rows are applied.
    slider->SetWholeNumbers(true);
    slider->SetRange(0.0f, 100.0f);
    slider->SetValueWithoutNotify(static_cast<float>(Rules::PercentFromRate(rate)));
    slider->SetTooltip(Loc::Tr("Spawn Rate"));
    const auto showValue = [value](int percent) {
        value->SetText(Loc::Tr("Spawn Rate") + "  " + std::to_string(percent) + "%");
    };
    // Setting the value above sent no notification, so the first text is written by hand.
    showValue(slider->IntValue());
    // The slider's handler keeps a plain pointer to the label. The life token tells whether the
    // label still exists, and the handler checks it before touching the text.
    const std::weak_ptr<const bool> valueLife = value->LifeToken();
    slider->ValueChanged.Subscribe([showValue, valueLife](float, float now) {
        if (!valueLife.expired()) {
            showValue(static_cast<int>(std::lround(now)));
        }
    });
    // A child of the thumb, so it moves along with it; it ignores the pointer so that a drag
    // reaches the slider beneath.
    Doc::Element* star = AddClassed<Doc::Element>(slider->Thumb(), {"rate-star"});
    star->SetPickingMode(Doc::PickingMode::Ignore);
    star->SetPaintCallback(&OrderRuleEditorPopup::DrawRateStar);

    Doc::Button* remove = MapEditorToolkitView::Button(
        *row, "Remove_" + itemId, "",
        [self, itemId] {
            if (self) {
                self->RemoveRow(itemId);
            }
        },
        RemoveSkin);
    remove->SetText("");
    remove->AddToClassList("remove-recipe");
    remove->SetTooltip(Loc::Tr("Remove"));
    (void)MapEditorToolkitView::Icon(*remove, RemoveIcon, "remove-icon");

    // The row is recorded before the height is updated, because the height is worked out from the
    // number of rows.
    _rows.push_back({itemId, slider, row});
    UpdateListHeight();
    // An item may have no tile, such as a document rule for something the rail does not offer; its
    // row works all the same.
    if (const auto tile = _railTiles.find(itemId); tile != _railTiles.end()) {
        tile->second->AddToClassList(SelectedClass);
        tile->second->SetEnabled(false);
    }
}

void OrderRuleEditorPopup::RemoveRow(const std::string& itemId) {
    const auto row = std::find_if(_rows.begin(), _rows.end(),
                                  [&itemId](const RuleRow& candidate) { return candidate.ItemId == itemId; });
    if (row == _rows.end()) {
        return;
    }
    // Saved before the erase, which makes the iterator invalid.
    Doc::Element* element = row->Root;
    _rows.erase(row);
    if (element != nullptr && element->Parent() != nullptr) {
        element->Parent()->Remove(element);
    }
    UpdateListHeight();
    // Undoes what AddRow did to the tile, so the recipe can be chosen again.
    if (const auto tile = _railTiles.find(itemId); tile != _railTiles.end()) {
        tile->second->RemoveFromClassList(SelectedClass);
        tile->second->SetEnabled(true);
    }
}

// Sizes the scroll view to the number of rows. The style gets whole pixels with the fraction cut
// off, so 180.5 becomes "180px", while _listHeight keeps the exact value.
void OrderRuleEditorPopup::UpdateListHeight() {
    _listHeight = Rules::ListHeight(static_cast<int>(_rows.size()));
    if (_scroll != nullptr) {
        (void)_scroll->SetStyleProperty("height", std::to_string(static_cast<int>(_listHeight)) + "px");
    }
}

// Adds the strip of ingredient icons to a row's ticket. Without a recipe book, a recipe for the
// item or any ingredients, the ticket gets no strip at all.
void OrderRuleEditorPopup::BuildIngredients(Doc::Element& ticket, const std::string& itemId) {
    if (_book == nullptr) {
        return;
    }
    const RecipeEntry* recipe = _book->FindByOutput(itemId);
    if (recipe == nullptr || recipe->ingredients.empty()) {
        return;
    }
    // A list rather than a map, so that the ingredients keep the order in which they first appear:
    // bread, cheese, bread becomes bread 2, cheese 1.
    std::vector<std::pair<std::string, int>> counts;
    const auto tokens = RecipeBook::ExpandDisplayIngredients(recipe, _book.get());
    for (const auto& token : tokens) {
        const std::string name(token);
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [&name](const auto& entry) { return entry.first == name; });
        if (found != counts.end()) {
            ++found->second;
        } else {
            counts.emplace_back(name, 1);
        }
    }
    const bool hasPlate =
        std::any_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.first == "plate"; });
    // A plate is added when the recipe asks for one, has more than one ingredient and does not
    // list a plate already. The tokens are counted before grouping, so two of the same ingredient
    // are enough.
    if (recipe->addPlate && tokens.size() > 1 && !hasPlate) {
        counts.emplace_back("plate", 1);
    }

    Doc::Element* strip = AddClassed<Doc::Element>(ticket, {"ingredients"});
    Doc::Element* icons = AddClassed<Doc::Element>(*strip, {"ingredient-icons"});
    icons->SetPickingMode(Doc::PickingMode::Ignore);
    for (const auto& [token, count] : counts) {
        Doc::Element* cell = AddClassed<Doc::Element>(*icons, {"ingredient"});
        const std::string label = DisplayLabel(token);
        cell->SetTooltip(label);
        if (MapEditorToolkitView::Icon(*cell, Rules::IconPathFor(token), "ingredient-icon") == nullptr) {
            AddLabel(*cell, label, "item-name");
        }
        // A single piece shows no number; two show "×2".
        if (count > 1) {
            AddLabel(*cell, "\u00d7" + std::to_string(count), "ingredient-count");
        }
        // An ingredient that is itself the output of a recipe with an action gets a badge showing
        // that action. The item's own action comes after all the cells, directly in the strip.
        const RecipeEntry* made = _book->FindByOutput(token);
        if (made != nullptr && made->actionType != KitchenActionType::None) {
            Doc::Element* badge = AddClassed<Doc::Element>(*cell, {"action-badge"});
            badge->SetTooltip(std::string(KitchenActionTypeNames::ToString(made->actionType)));
            (void)AddSpriteImage(*badge, OrderActionIcons::Get(made->actionType),
                                 std::string("UI/") + OrderActionIcons::ActionSheet, "action-icon");
        }
    }
    if (recipe->actionType != KitchenActionType::None) {
        (void)AddSpriteImage(*icons, OrderActionIcons::Get(recipe->actionType),
                             std::string("UI/") + OrderActionIcons::ActionSheet, "final-action");
    }
}

// ---------------------------------------------------------------- applying

std::vector<OrderRuleEditorRules::RowValue> OrderRuleEditorPopup::RowValues() const {
    std::vector<Rules::RowValue> values;
    values.reserve(_rows.size());
    for (const RuleRow& row : _rows) {
        // A row without a slider counts as 0 percent instead of being left out, so the values
        // still match the rows one for one.
        values.push_back({row.ItemId, row.RateSlider != nullptr ? row.RateSlider->IntValue() : 0});
    }
    return values;
}

void OrderRuleEditorPopup::ApplyRules() {
    if (_applied) {
        return;
    }
    // Set before any work, so a second close, even one that arrives during this call, cannot write
    // or show a toast again.
    _applied = true;
    const std::vector<Rules::RowValue> rows = RowValues();
    MapEditorHud* hud = Owner();
    // Removing every row does not clear the document: its rules stay as they were and a toast is
    // shown instead.
    if (rows.empty()) {
        if (hud != nullptr) {
            hud->ShowToast(EmptyToast);
        }
        return;
    }
    Controller* controller = _controller.Get();
    // The controller is held by handle and may be gone by now. ShouldWrite compares the opening
    // and present rows together with the document's rule count, so closing the popup does not have
    // to mean a write.
    if (controller != nullptr && Rules::ShouldWrite(_openingRows, rows, _documentRuleCount)) {
        controller->SetDeliverRules(Rules::RulesFromRows(rows), true);
    }
    if (hud != nullptr) {
        std::string text = SavedToast;
        // The 3 is the length of "{0}", which SavedToast must contain: if it were not found,
        // replace would throw std::out_of_range.
        text.replace(text.find("{0}"), 3, std::to_string(rows.size()));
        hud->ShowToast(text);
    }
}

void OrderRuleEditorPopup::Hide() {
    // Runs before the base class hides the popup, while the sliders can still be read.
    // HideImmediately keeps the same order, and whichever comes second finds the rules already
    // applied.
    ApplyRules();
    MapEditorToolkitPopup::Hide();
}

void OrderRuleEditorPopup::HideImmediately() {
    ApplyRules();
    MapEditorToolkitPopup::HideImmediately();
}

// ---------------------------------------------------------------- art

std::shared_ptr<Platform::Render::Sprite> OrderRuleEditorPopup::LoadIcon(const std::string& itemId) {
    const std::string path = Rules::IconPathFor(itemId);
    // An item without an icon path gives null without a sprite being looked up.
    return path.empty() ? nullptr : HNUIAssets::LoadSprite(path);
}

// Draws in layers, back to front: a faint ink star shifted by 2 in y as a shadow, a white star
// over it, and the ink outline last. The stroke reuses the path of the white star, so it must come
// before another TraceStar.
void OrderRuleEditorPopup::DrawRateStar(Doc::Painter2D& painter) {
    const Platform::Engine::Color ink{0.16f, 0.24f, 0.31f, 1.0f};
    painter.lineJoin = Doc::LineJoin::Round;
    painter.lineCap = Doc::LineCap::Round;
    painter.lineWidth = 1.25f;
    painter.fillColor = Platform::Engine::Color{ink.r, ink.g, ink.b, 0.18f};
    TraceStar(painter, {0.0f, 2.0f});
    painter.Fill();
    painter.fillColor = Platform::Engine::Color::White();
    TraceStar(painter, {0.0f, 0.0f});
    painter.Fill();
    painter.strokeColor = ink;
    painter.Stroke();
}

// Gives null for an item that has no tile on the rail.
Doc::Button* OrderRuleEditorPopup::RailTile(const std::string& itemId) const {
    const auto tile = _railTiles.find(itemId);
    return tile != _railTiles.end() ? tile->second : nullptr;
}

}  // namespace HN::UI::Screens
