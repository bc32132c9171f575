/*
 * Builds an order ticket's card from recipe data and keeps its waiting time running. A refresh
 * throws away the old content node, builds a new one with tile, panel, patience bar and icons,
 * then binds the motion component to the new parts. After that, Tick advances the local clock and
 * passes the remaining share to the motion, while ResyncElapsed corrects the clock when it drifts
 * too far. Once the motion reports an exit, both leave the clock alone. Action sprites are shared
 * by all tickets through one static cache.
 */
#include "gameplay/presentation/hud/OrderTicketView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RecipeEntry.h"
#include "gameplay/presentation/hud/HudArt.h"
#include "gameplay/presentation/hud/HudUi.h"
#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "gameplay/presentation/hud/RectStretchExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Gameplay::HUD {

using Kitchen::KitchenActionType;
using Platform::Engine::GameObject;
using Platform::Engine::Mathf;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::Canvas::FillMethod;
using Platform::UI::Canvas::FillOrigin;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::ImageType;
using Platform::UI::Canvas::LayoutElement;
using Platform::UI::Canvas::RectTransform;
using Platform::UI::Canvas::TextAlignment;

namespace {

// Sprite names kept per action for the whole process. An empty optional means not found yet, so it
// is not a remembered failure.
struct ActionSpriteCache {
    std::optional<std::string> cut;
    std::optional<std::string> fry;
    std::optional<std::string> oven;
    std::optional<std::string> noiCom;
};

ActionSpriteCache& Cache() {
    static ActionSpriteCache cache;
    return cache;
}

// A cached sprite, looked up again while it is missing.
std::optional<std::string> Cached(std::optional<std::string>& slot,
                                  const std::function<std::optional<std::string>()>& load) {
    // Only a successful load fills the slot. Art that becomes available later is therefore picked
    // up by the next call.
    if (!slot) {
        slot = load();
    }
    return slot;
}

// Cuts one 256 by 256 cell out of the action atlas, with x and y giving the cell's corner in atlas
// units.
std::optional<std::string> AtlasCell(float x, float y) {
    return HudArt::Current().SliceSprite(OrderTicketView::ActionAtlas,
                                         Platform::Engine::Rect{x, y, 256.0f, 256.0f});
}

Image& AddFrame(const std::string& name, RectTransform& parent, const Platform::Engine::Color& tint) {
    RectTransform& rect = HudUi::Rect(name, &parent);
    Image* image = rect.GetGameObject().AddComponent<Image>();
    image->sprite = HudArt::Current().LoadSprite(OrderTicketView::FrameSprite).value_or(std::string());
    image->type = ImageType::Sliced;
    image->pixelsPerUnitMultiplier = 1.0f;
    image->color = tint;
    // Frames are decoration and must not catch pointer input meant for something else.
    image->raycastTarget = false;
    return *image;
}

// The same point serves as both anchors, so the icon keeps its fixed square size however the
// parent stretches. preserveAspect then fits art that is not square inside it.
RectTransform& AddIcon(const std::string& sprite, RectTransform& parent, Vector2 anchor, Vector2 pivot,
                       Vector2 position, float size) {
    RectTransform& rect = HudUi::Rect("icon", &parent);
    HudUi::Anchor(rect, anchor, anchor, pivot, position, {size, size});
    Image* image = rect.GetGameObject().AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return rect;
}

// Distinct tokens in order of first appearance, with their counts.
std::vector<std::pair<std::string, int>> CountTokens(const std::vector<std::string>& tokens) {
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& token : tokens) {
        // A linear search over the few tokens keeps first-appearance order, which a map would
        // lose. For example, rice, egg, rice gives rice 2, egg 1.
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&token](const auto& entry) { return entry.first == token; });
        if (found == counts.end()) {
            counts.emplace_back(token, 1);
        } else {
            ++found->second;
        }
    }
    return counts;
}

}  // namespace

std::optional<std::string> OrderTicketView::IconFor(const std::string& itemType) {
    // Without this check an empty type would ask for the bare folder path.
    if (itemType.empty()) {
        return std::nullopt;
    }
    return HudArt::Current().LoadSprite(BakedIconsFolder + itemType);
}

std::optional<std::string> OrderTicketView::ActionSprite(KitchenActionType action) {
    ActionSpriteCache& cache = Cache();
    switch (action) {
        case KitchenActionType::Chop:
            return Cached(cache.cut, [] { return AtlasCell(0.0f, 256.0f); });
        case KitchenActionType::Fry:
        // Fry and Pan share one symbol and one cache slot.
        case KitchenActionType::Pan:
            return Cached(cache.fry, [] { return AtlasCell(256.0f, 256.0f); });
        case KitchenActionType::Oven:
            return Cached(cache.oven, [] { return AtlasCell(256.0f, 0.0f); });
        case KitchenActionType::NoiCom:
            return Cached(cache.noiCom, [] { return HudArt::Current().LoadSprite(InputSprite); });
        // Actions without a symbol return nothing, and callers then leave the symbol out.
        default:
            return std::nullopt;
    }
}

// Forgets the cached names, so the next lookup asks the current HudArt again.
void OrderTicketView::ResetStatics() {
    Cache() = ActionSpriteCache{};
}

OrderTicketMotion* OrderTicketView::Motion() const {
    return _motion.Get();
}

// A ticket that has no motion yet counts as not removing, so its clock may still run.
bool OrderTicketView::IsRemoving() const {
    const OrderTicketMotion* motion = _motion.Get();
    return motion != nullptr && motion->IsRemoving();
}

// Prefers what the bar shows and falls back to the clock when there is no bar. With a total of 60
// and 15 elapsed the clock gives 0.75; the 0.01 floor prevents division by zero.
float OrderTicketView::CurrentProgress() const {
    if (const Image* bar = _barFill.Get()) {
        return bar->FillAmount();
    }
    return Mathf::Clamp01((_total - _elapsed) / std::max(_total, 0.01f));
}

// Safe to think of as a full rebuild: content is made anew each time, while the slot's own
// LayoutElement and motion components are reused. The order matters: settle the motion, drop the
// old content, set the clock, build the parts, then bind.
void OrderTicketView::RefreshFromAuthoritativeState(int orderId, const std::string& title,
                                                    float totalWaitingTime, float elapsed,
                                                    const std::string& output,
                                                    const Kitchen::RecipeEntry* recipe,
                                                    const Kitchen::RecipeBook* book) {
    if (OrderTicketMotion* motion = _motion.Get()) {
        // Settles any running animation while the nodes it was bound to still exist.
        motion->Snap();
    }
    if (RectTransform* old = _content.Get()) {
        // Destroy is deferred, so hiding the old content first keeps two cards from showing at
        // once.
        old->GetGameObject().SetActive(false);
        Platform::Engine::Object::Destroy(&old->GetGameObject());
    }
    _recipeOutput = output;
    _orderId = orderId;
    // A NaN or infinite total becomes 0 and is then raised to 0.01, so later divisions by _total
    // are sound. It must be set before _elapsed, which is clamped to it: total 90 with elapsed 120
    // gives 90, an empty bar.
    _total = std::max(std::isfinite(totalWaitingTime) ? totalWaitingTime : 0.0f, 0.01f);
    _elapsed = std::clamp(std::isfinite(elapsed) ? elapsed : 0.0f, 0.0f, _total);

    GameObject& self = GetGameObject();
    LayoutElement* layout = self.GetComponent<LayoutElement>();
    if (layout == nullptr) {
        layout = self.AddComponent<LayoutElement>();
    }
    layout->minHeight = CardHeight;
    layout->preferredHeight = CardHeight;
    self.GetTransform().SetLocalScale(Vector3::One());

    RectTransform& slot = RectTransform::Of(self);
    RectTransform& content = HudUi::Rect("content", &slot);
    RectStretchExtensions::Stretch(content);
    _content = &content;

    Image& tile = AddFrame("dish-tile", content, TileGray);
    RectTransform& tileRect = RectTransform::Of(tile.GetGameObject());
    // Pinned to the left edge at full height, so the right offset is simply the tile's width.
    tileRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    tileRect.SetOffsetMin({0.0f, 0.0f});
    tileRect.SetOffsetMax({TileWidth, 0.0f});

    Image& panel = AddFrame("panel", content, PanelPale);
    RectTransform& panelRect = RectTransform::Of(panel.GetGameObject());
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The same -2 on the bottom and top offsets moves the panel down by 2 without changing its
    // height.
    panelRect.SetOffsetMin({PanelLeft, -2.0f});
    panelRect.SetOffsetMax({0.0f, -2.0f});

    RectTransform& barRect = HudUi::Rect("bar", &panelRect);
    // Both anchors lie on the panel's bottom edge, so BarBottom and BarTop are heights above it.
    // The right inset is negative because offsets there count inwards from the right.
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.5f});
    barRect.SetOffsetMin({BarSideInset, BarBottom});
    barRect.SetOffsetMax({-BarSideInset, BarTop});
    Image* bar = barRect.GetGameObject().AddComponent<Image>();
    bar->sprite = HudArt::Current().LoadSprite(BarSprite).value_or(std::string());
    // The fill amount takes effect only on a Filled image. With the origin at the left, the bar
    // shrinks towards the left as time runs out.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = FillOrigin::Left;
    bar->color = BarTeal;
    bar->raycastTarget = false;
    bar->SetFillAmount(Mathf::Clamp01((_total - _elapsed) / _total));
    _barFill = bar;
    OrderTicketMotion::AddPatienceTrack(*bar);

    if (const std::optional<std::string> dish = IconFor(output)) {
        // The shadow is added before the dish icon so that it draws behind it, shifted right and
        // down by 2. It is renamed because AddIcon calls both nodes "icon".
        RectTransform& shadow = AddIcon(*dish, tileRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {2.0f, -2.0f}, 84.0f);
        shadow.GetGameObject().SetName("icon-shadow");
        shadow.GetGameObject().GetComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.5f};
        AddIcon(*dish, tileRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, 84.0f);
        BuildIngredientRow(panelRect, recipe, book);
    } else {
        // With no dish art, or an empty output, the title text fills the panel instead and no
        // ingredient row is built.
        Platform::UI::Canvas::Text& label = HudUi::Label("title", &panelRect, 20.0f, TextAlignment::Left);
        RectTransform& labelRect = RectTransform::Of(label.GetGameObject());
        labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        labelRect.SetOffsetMin({14.0f, 12.0f});
        labelRect.SetOffsetMax({-14.0f, -12.0f});
        label.text = title;
    }

    OrderTicketMotion* motion = self.GetComponent<OrderTicketMotion>();
    if (motion == nullptr) {
        motion = self.AddComponent<OrderTicketMotion>();
    }
    _motion = motion;
    // Rebinding is needed on every refresh, since the motion would otherwise hold on to the
    // destroyed parts. The progress comes after Bind and reads the fill set above, so the bar's
    // colour matches its length at once.
    motion->Bind(content, bar, tile);
    motion->SetProgress(CurrentProgress());
}

// Lays out one icon per distinct ingredient from left to right, then the recipe's own action.
// Without ingredients nothing is drawn, not even the plate or the action.
void OrderTicketView::BuildIngredientRow(RectTransform& panel, const Kitchen::RecipeEntry* recipe,
                                         const Kitchen::RecipeBook* book) {
    if (recipe == nullptr || recipe->ingredients.empty()) {
        return;
    }
    // Works on a copy so that adding the plate leaves the recipe unchanged. The plate goes last,
    // unless the recipe already lists one, in which case its count goes up.
    std::vector<std::string> tokens = recipe->ingredients;
    if (recipe->addPlate) {
        tokens.emplace_back("plate");
    }
    float x = 1.0f;
    for (const auto& [token, count] : CountTokens(tokens)) {
        const std::optional<std::string> sprite = IconFor(token);
        if (!sprite) {
            // Skipping before x moves on means a missing sprite leaves no gap in the row.
            continue;
        }
        RectTransform& icon = AddIcon(*sprite, panel, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 5.0f}, IconSize);
        if (count > 1) {
            Platform::UI::Canvas::Text& label = HudUi::Label("count", &icon, 20.0f, TextAlignment::TopLeft);
            HudUi::Anchor(RectTransform::Of(label.GetGameObject()), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                          {32.0f, -9.0f}, {30.0f, 25.0f});
            label.text = "x" + std::to_string(count);
        }
        if (book != nullptr) {
            // An ingredient that is itself the output of another recipe gets a badge showing how
            // it is made. Without a book the badges are left out.
            const Kitchen::RecipeEntry* made = book->FindByOutput(token);
            if (made != nullptr && made->actionType != KitchenActionType::None) {
                BuildActionBadge(icon, made->actionType);
            }
        }
        x += IconStep;
    }
    if (recipe->actionType != KitchenActionType::None) {
        if (const std::optional<std::string> sprite = ActionSprite(recipe->actionType)) {
            // x already stands one step past the last icon drawn. After three icons it is 1 + 3 *
            // IconStep, and the action sits 40 further right.
            AddIcon(*sprite, panel, {0.0f, 0.5f}, {0.0f, 0.5f}, {x + 40.0f, 5.0f}, 35.0f);
        }
    }
}

void OrderTicketView::BuildActionBadge(RectTransform& icon, KitchenActionType action) {
    RectTransform& badge = HudUi::Rect("action-badge", &icon);
    // The badge is centred on the icon's bottom edge, moved slightly left and down, so it overlaps
    // the icon.
    HudUi::Anchor(badge, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {-3.0f, -4.0f}, {31.0f, 31.0f});
    Image* circle = badge.GetGameObject().AddComponent<Image>();
    circle->sprite = HudArt::Current().LoadSprite(CircleSprite).value_or(std::string());
    circle->color = Color::White();
    circle->raycastTarget = false;
    // The white circle stays even when the action has no symbol.
    if (const std::optional<std::string> sprite = ActionSprite(action)) {
        RectTransform& symbol = AddIcon(*sprite, badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, 24.0f);
        symbol.GetGameObject().GetComponent<Image>()->color = Color{1.0f, 1.0f, 1.0f, 0.839216f};
    }
}

// Takes an outside elapsed time but ignores small differences, so the bar does not jitter between
// the local clock and that value. The corrected time reaches the bar on the next Tick.
void OrderTicketView::ResyncElapsed(float elapsed) {
    if (IsRemoving()) {
        return;
    }
    const float clamped = std::clamp(std::isfinite(elapsed) ? elapsed : 0.0f, 0.0f, _total);
    if (std::fabs(clamped - _elapsed) > ResyncThresholdSeconds) {
        char line[128];
        std::snprintf(line, sizeof(line), "[Ticket %d] resync %.1f \u2192 %.1f", _orderId, _elapsed, clamped);
        Platform::Engine::Log::Info(line);
        _elapsed = clamped;
    }
}

void OrderTicketView::Tick(float dt) {
    if (IsRemoving()) {
        return;
    }
    // The clock may run past _total; the clamp below then holds progress at 0. Reaching 0 does not
    // remove the ticket here, as that takes a call to AnimateRemove.
    _elapsed += dt;
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->SetProgress(Mathf::Clamp01((_total - _elapsed) / _total));
    }
}

void OrderTicketView::AnimateEnter() {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->PlayEnter();
    }
}

// Starts the exit, after which IsRemoving stops Tick and ResyncElapsed from changing the clock.
// The motion destroys the ticket when the exit ends, so callers should not keep raw pointers to
// it. Without a bound motion nothing happens and the ticket stays.
void OrderTicketView::AnimateRemove(bool completed) {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->Remove(completed);
    }
}

void OrderTicketView::SnapPresentation() {
    if (OrderTicketMotion* motion = _motion.Get()) {
        motion->Snap();
    }
}

}  // namespace Hobnook::Gameplay::HUD
