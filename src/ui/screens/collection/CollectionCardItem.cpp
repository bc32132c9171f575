/*
 * Builds a card tile in code and fills it from a CardInfo. Create makes the widget tree once and
 * stores handles to the parts that change; SetData then stores the card and repaints those parts,
 * and ReleaseResources drops the card and its picture. The stored card also gates the button: a
 * click raises CardClicked only while a card is set. Each update goes through a handle that is
 * checked first, so a part that is gone is skipped.
 */
#include "ui/screens/collection/CollectionCardItem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/collection/CardRarityPalette.h"
#include "ui/screens/collection/CollectionUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::Handle;

CollectionCardItem* CollectionCardItem::Create(Canvas::RectTransform* parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("CardItem", parent);
    root->SetSizeDelta(ItemSize);
    auto* item = root->GetGameObject().AddComponent<CollectionCardItem>();

    Canvas::Image* frameImage = HNNineSlice::CreateNineImage("RarityFrame", root, FrameArt, 18.0f);
    Canvas::RectTransform* frame = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(frameImage->GetGameObject()));
    item->RarityFrame = frameImage;

    Canvas::Image* icon = HNUIFactory::CreateImage("IconRect", frame);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f}, {122.0f, 122.0f},
                             {0.0f, 10.0f});
    icon->raycastTarget = false;
    // Stays disabled until there is data, so that an unfilled tile shows no blank square.
    icon->SetEnabled(false);
    item->IconImage = icon;

    Canvas::RectTransform* stars = HNUIFactory::CreateRect("StarContainer", frame);
    HNUIFactory::SetAnchored(stars, {0.5f, 0.0f}, {90.0f, 30.0f}, {0.0f, 14.0f});
    // With the pivot on the bottom edge, the 14 offset is the gap between the frame's bottom and
    // the bottom of the star row, whatever the row's height.
    stars->SetPivot({0.5f, 0.0f});
    HNUIFactory::AddHLayout(&stars->GetGameObject(), 2.0f, std::nullopt, Canvas::ChildAlignment::MiddleCenter, false);
    item->StarContainer = stars;

    // Black at 100/255, about 39 percent opacity, so the card stays recognisable under the veil.
    Canvas::Image* lock =
        HNUIFactory::CreateImage("LockOverlay", frame, nullptr, Color{0.0f, 0.0f, 0.0f, 100.0f / 255.0f});
    lock->raycastTarget = false;
    Canvas::RectTransform* lockRect = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(lock->GetGameObject()));
    Canvas::Image* lockIcon = HNUIFactory::CreateImage("LockIcon", lockRect, HNUIAssets::LoadSprite(LockIconArt));
    lockIcon->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(lockIcon->GetGameObject()), {0.5f, 0.5f}, {48.0f, 48.0f});
    // Hidden until SetData learns whether the card is owned.
    lock->GetGameObject().SetActive(false);
    item->LockOverlay = lockRect;

    // The callback holds a handle and not the raw pointer, because the button may call it after
    // the item is gone; Get() then yields null and the click is dropped.
    const Handle<CollectionCardItem> self(item);
    item->Button = HNNineSlice::CreateFlatButton(frame, [self] {
        CollectionCardItem* live = self.Get();
        if (live != nullptr && live->_card.has_value()) {
            live->CardClicked.Raise(*live->_card, live->_isOwned);
        }
    });
    return item;
}

void CollectionCardItem::SetData(const CardInfo& card, bool owned) {
    // The tile keeps its own copy, since a later click passes this card on long after the caller's
    // reference may have ended.
    _card = card;
    _isOwned = owned;
    GetGameObject().SetName("Card_" + card.CardId);
    if (Canvas::Image* icon = IconImage.Get()) {
        CollectionUiKit::ShowIcon(*icon, card.IconPath);
        icon->color = Color::White();
    }
    if (Canvas::Image* frame = RarityFrame.Get()) {
        // The curse takes precedence over rarity: a cursed Legendary card gets the cursed colour.
        frame->color = card.IsCursed ? CardRarityPalette::Cursed : CardRarityPalette::FrameColor(card.Rarity);
    }
    UpdateStars(card.StarLevel);
    if (Canvas::RectTransform* lock = LockOverlay.Get()) {
        lock->GetGameObject().SetActive(!owned);
    }
}

void CollectionCardItem::UpdateStars(int level) {
    if (Canvas::RectTransform* stars = StarContainer.Get()) {
        // Out-of-range levels are pulled to the nearest end: 0 shows one star and 5 shows three.
        CollectionUiKit::RebuildStars(*stars, std::clamp(level, 1, MaxStars), 24.0f);
    }
}

// Only the picture, the card and the owned flag are cleared. The name, frame colour, stars and
// lock keep their last look until the next SetData, while clicks are ignored because _card is
// empty.
void CollectionCardItem::ReleaseResources() {
    if (Canvas::Image* icon = IconImage.Get()) {
        HNUIAssets::SetSprite(*icon, nullptr);
    }
    _card.reset();
    _isOwned = false;
}

}  // namespace HN::UI::Screens
