/*
 * Builds a horizontal row of accessory cards at run time and sends a card's button press to the
 * current profile. BuildCard leaves one closure per card in _refresh; it reads the profile, the
 * price and _busy again and rewrites the card, so Refresh updates labels without making new cards,
 * while Rebuild replaces the cards for another _category. A press goes through Act, which raises
 * _busy, to the coroutine ActAsync and ends in Finish, which lowers it. Callbacks hold a Handle
 * instead of a bare this, because the view may be gone when they run.
 */
#include "ui/screens/shop/AccessoryStoreView.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "gameplay/player/appearance/CurrencyPrice.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/Text.h"
#include "profile/UserData.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Config::CurrencyPrice;
using Hobnook::Config::GeneratedAccessoryCatalog;
using Hobnook::Save::UserData;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;

namespace {

// Stretched over the parent, inset by left, bottom, right and top.
void Inset(Canvas::RectTransform* rect, float left, float bottom, float right, float top) {
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The delta is relative to the parent's size and the position moves the centre, given a
    // centred pivot: insets of 20, 44, 20 and 70 give a delta of (-40, -114) and a position of (0,
    // -13).
    rect->SetSizeDelta({-(left + right), -(bottom + top)});
    rect->SetAnchoredPosition({(left - right) / 2.0f, (bottom - top) / 2.0f});
}

// Anchored and pivoted at (x, y) of the parent, size w x h, moved by offset.
Canvas::RectTransform* Place(Canvas::RectTransform* rect, Vector2 at, Vector2 size, Vector2 offset) {
    // Anchor and pivot share one point, so offset is the gap from that edge: at (0.5, 1) an offset
    // of -58 puts the top edge 58 below the parent's top.
    rect->SetAnchors(at, at);
    rect->SetPivot(at);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

}  // namespace

// Works from its arguments alone. equipped counts only together with owned, an owned item needs no
// price, and busy changes interactable but not the label, so cards keep their text while a request
// runs.
AccessoryStoreView::CardState AccessoryStoreView::DescribeCard(bool signedIn, bool owned, bool equipped,
                                                               const std::optional<std::string>& price, bool busy) {
    CardState state;
    // Non-empty text counts as a price here, readable or not: "free" does not parse, so the label
    // is Unavailable, yet the button still takes a press.
    const bool priced = price.has_value() && !price->empty();
    if (owned) {
        state.label = equipped ? Remove : Equip;
    } else if (const auto parsed = CurrencyPrice::TryParse(price.value_or("")); parsed.has_value()) {
        state.label = std::to_string(parsed->amount) + (parsed->currency == CurrencyPrice::Coins ? " coins" : " gems");
    } else {
        state.label = Unavailable;
    }
    state.interactable = signedIn && !busy && (owned || priced);
    return state;
}

std::string AccessoryStoreView::CardName(const std::string& variant) {
    // Cuts three characters without looking at them, so the prefix has to be two digits and a
    // dash. A variant of three characters or fewer stays whole.
    std::string name = variant.size() > 3 ? variant.substr(3) : variant;
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

GameObject* AccessoryStoreView::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect(RootName, &parent));
    auto* view = root->GetGameObject().AddComponent<AccessoryStoreView>();
    view->BuildFilters(*root);

    Canvas::RectTransform* items = HNUIFactory::CreateRect("Items", root);
    // The 44 units at the bottom stay free for the status line, which spans 10 to 36 above the
    // root's bottom edge.
    Inset(items, 20.0f, 44.0f, 20.0f, 70.0f);
    Canvas::ScrollRect* scroll = nullptr;
    Canvas::RectTransform* row = HNUIFactory::CreateHScrollView("Scroll", items, &scroll, true);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(scroll->GetGameObject()));
    HNUIFactory::AddHLayout(&row->GetGameObject(), 16.0f, Canvas::Padding{12.0f, 12.0f, 0.0f, 0.0f},
                            Canvas::ChildAlignment::MiddleCenter, false);
    view->_row = Handle<Canvas::RectTransform>(row);
    view->_scroll = Handle<Canvas::ScrollRect>(scroll);

    Canvas::Text* status = ShopUiKit::CreateTitleText("Status", root, "", 20.0f);
    Place(&Canvas::RectTransform::Of(status->GetGameObject()), {0.5f, 0.0f}, {1050.0f, 26.0f}, {0.0f, 10.0f});
    view->_status = Handle<Canvas::Text>(status);
    // Comes last: Rebuild returns early without _row, and SetStatus drops its text without
    // _status.
    view->Rebuild();
    return &root->GetGameObject();
}

void AccessoryStoreView::BuildFilters(Canvas::RectTransform& root) {
    Canvas::RectTransform* filters = HNUIFactory::CreateRect("Filters", &root);
    Place(filters, {0.5f, 1.0f}, {440.0f, 48.0f}, {0.0f, -32.0f});
    HNUIFactory::AddHLayout(&filters->GetGameObject(), 16.0f, std::nullopt, Canvas::ChildAlignment::MiddleCenter,
                            true);
    Handle<AccessoryStoreView> self(this);
    for (const char* category : {GeneratedAccessoryCatalog::HatsCategory, GeneratedAccessoryCatalog::GlassesCategory}) {
        const std::string key = category;
        const std::string label = key == GeneratedAccessoryCatalog::HatsCategory ? "Hats" : "Glasses";
        Canvas::Button* button =
            HNUIFactory::CreateButton(key, filters, label, HNTheme::Primary, std::nullopt, 32.0f, [self, key] {
                AccessoryStoreView* view = self.Get();
                // The filter buttons have no closure in _refresh, so their interactable flag stays
                // as it is during a request; this test is what ignores the press.
                if (view == nullptr || view->_busy) {
                    return;
                }
                view->_category = key;
                view->Rebuild();
            });
        HNUIFactory::SetLayoutSize(button, 200.0f, 48.0f);
    }
}

void AccessoryStoreView::Rebuild() {
    // The closures go with their cards. If kept, they would still run on each Refresh for cards
    // that are gone, and the list would grow with each filter press.
    _refresh.clear();
    Canvas::RectTransform* row = _row.Get();
    if (row == nullptr) {
        return;
    }
    row->SetAnchoredPosition({0.0f, 0.0f});
    // Counts down so the remaining indexes hold even if Destroy detaches a child at once.
    // Deactivating first hides the card without relying on when Destroy takes effect.
    for (int i = row->GetTransform().ChildCount() - 1; i >= 0; --i) {
        GameObject& child = row->GetTransform().GetChild(i)->GetGameObject();
        child.SetActive(false);
        Platform::Engine::Object::Destroy(&child);
    }
    for (const Item& item : GeneratedAccessoryCatalog::Items()) {
        if (item.category == _category) {
            BuildCard(item);
        }
    }
    SetStatus(IntroStatus);
    // Cards are built with empty button labels; this call fills them in for the first time.
    Refresh();
}

void AccessoryStoreView::BuildCard(const Item& item) {
    Canvas::RectTransform* cell = HNUIFactory::CreateRect(item.id, _row.Get());
    cell->SetSizeDelta({210.0f, 290.0f});
    HNUIFactory::SetLayoutSize(cell, 210.0f, 290.0f);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(HNNineSlice::CreateNineImage("Frame", cell, FrameArt, 24.0f)->GetGameObject()));
    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", cell, HNUIAssets::LoadSprite(item.IconPath()));
    icon->preserveAspect = true;
    // Measured from the top of the 290 high card, the name takes 22 to 58, the icon 58 to 208 and
    // the button 222 to 274, so changing one height means moving its neighbours.
    Place(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 1.0f}, {150.0f, 150.0f}, {0.0f, -58.0f});
    Canvas::Text* name = ShopUiKit::CreateTitleText("Name", cell, CardName(item.Variant()), 20.0f);
    Place(&Canvas::RectTransform::Of(name->GetGameObject()), {0.5f, 1.0f}, {190.0f, 36.0f}, {0.0f, -22.0f});
    name->autoSize = true;
    name->autoSizeMin = 13.0f;
    name->autoSizeMax = 20.0f;

    Handle<AccessoryStoreView> self(this);
    // The closures outlive this call, so they own a copy of the item, not a reference into the
    // catalog.
    const Item copy = item;
    Canvas::Button* button = HNUIFactory::CreateButton("BuyOrEquip", cell, "", HNTheme::Primary, std::nullopt, 24.0f,
                                                       [self, copy] {
                                                           if (AccessoryStoreView* view = self.Get()) {
                                                               view->Act(copy);
                                                           }
                                                       });
    Place(&Canvas::RectTransform::Of(button->GetGameObject()), {0.5f, 0.0f}, {184.0f, 52.0f}, {0.0f, 16.0f});
    Canvas::Text* label =
        ShopUiKit::CreateTitleText("Label", &Canvas::RectTransform::Of(button->GetGameObject()), "", 24.0f);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()));
    Handle<Canvas::Button> buttonHandle(button);
    Handle<Canvas::Text> labelHandle(label);
    _refresh.push_back([self, copy, buttonHandle, labelHandle] {
        AccessoryStoreView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        const std::shared_ptr<UserData> user = UserData::CurrentUser();
        const bool owned = user != nullptr && user->IsHavingThisItem(copy.id);
        // owned is false without a user, so the && also guards the pointer.
        const bool equipped = owned && user->EquippedAccessory(copy.category) == copy.id;
        // The price is looked up on each run, so one that arrives later shows at the next Refresh
        // without a rebuild.
        const CardState state =
            DescribeCard(user != nullptr, owned, equipped, GeneratedAccessoryCatalog::Price(copy.id), view->_busy);
        if (Canvas::Text* text = labelHandle.Get()) {
            text->text = state.label;
        }
        if (Canvas::Button* press = buttonHandle.Get()) {
            press->interactable = state.interactable;
        }
    });
}

void AccessoryStoreView::Refresh() {
    // A closure must not call Rebuild, which clears _refresh while this loop walks it.
    for (const std::function<void()>& refresh : _refresh) {
        refresh();
    }
}

// Picks up profile and price changes made while the view was inactive. Before any card exists the
// list is empty and nothing happens.
void AccessoryStoreView::OnEnable() { Refresh(); }

std::string AccessoryStoreView::StatusText() const {
    const Canvas::Text* status = _status.Get();
    return status != nullptr ? status->text : std::string();
}

void AccessoryStoreView::SetStatus(const std::string& text) {
    if (Canvas::Text* status = _status.Get()) {
        status->text = text;
    }
}

void AccessoryStoreView::Act(const Item& item) {
    if (UserData::CurrentUser() == nullptr || _busy) {
        return;
    }
    // Raised before the task starts, so a second press returns above; Refresh then reads the flag
    // and turns the buttons off.
    _busy = true;
    Refresh();
    Handle<AccessoryStoreView> self(this);
    Platform::Async::DetachedTask::Start("AccessoryStoreView.Act", [self, item] { return ActAsync(self, item); });
}

Task<void> AccessoryStoreView::ActAsync(Handle<AccessoryStoreView> self, Item item) {
    // The profile the request was made for: a reply never lands on another one.
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    // The user can be gone by the time the task runs. Leaving without Finish would keep _busy set
    // and block later presses.
    if (user == nullptr) {
        if (AccessoryStoreView* view = self.Get()) {
            view->Finish(Failed);
        }
        co_return;
    }
    // Kept from before the request: a purchase puts the item in the inventory, so asking again
    // after the wait would report EquipSaved where Purchased is due.
    const bool owned = user->IsHavingThisItem(item.id);
    // Worn already: the press takes it off. The arguments are settled before
    // the wait, so no temporary lives across it.
    std::string category = item.category;
    std::string wanted = owned && user->EquippedAccessory(item.category) == item.id ? std::string() : item.id;
    bool ok = false;
    std::string thrown;
    try {
        Task<bool> request = owned ? user->EquipAccessory(std::move(category), std::move(wanted))
                                   : user->BuyOtherItem(std::move(wanted));
        ok = co_await std::move(request);
    } catch (const std::exception& error) {
        thrown = error.what();
    } catch (...) {
        thrown = "unknown error";
    }
    // The view may have been destroyed during the wait, so the handle is resolved only now.
    AccessoryStoreView* view = self.Get();
    if (view == nullptr) {
        co_return;
    }
    if (!thrown.empty()) {
        Platform::Engine::Log::Warning("[AccessoryStoreView] Request failed: " + thrown);
        view->Finish(ConnectionFailed);
    } else if (!ok) {
        view->Finish(Failed);
    } else {
        view->Finish(owned ? EquipSaved : Purchased);
    }
}

void AccessoryStoreView::Finish(const std::string& status) {
    SetStatus(status);
    // Lowered before Refresh, because the closures read _busy; in the other order the buttons
    // would stay off.
    _busy = false;
    Refresh();
}

}  // namespace HN::UI::Screens
