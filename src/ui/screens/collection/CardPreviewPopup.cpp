/*
 * Builds and fills the popup that shows one card's art beside a panel of texts. The static
 * ShowForCard creates, fills and presents a popup in one go, while Build returns one holding the
 * sample card without presenting it, ready for the member ShowForCard to refill. Both start in
 * CreatePopup, which runs BuildContent before SetCardData is called, because SetCardData writes
 * through the handles that BuildContent stores.
 */
#include "ui/screens/collection/CardPreviewPopup.h"

#include <utility>

#include "core/Loc.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/collection/CardRarityPalette.h"
#include "ui/screens/collection/CollectionUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;

namespace {

// Makes one row of the info column, with the same width and outline for each row. The caller picks
// the height, and a flexible height only where the row may grow.
Canvas::Text* InfoText(const std::string& name, Canvas::RectTransform* info, const std::string& placeholder, float size,
                       float height, float flexibleHeight = -1.0f) {
    Canvas::Text* text =
        HNUIFactory::CreateText(name, info, placeholder, size, Color::White(), HNTheme::FontBold(), Canvas::TextAlignment::TopLeft);
    // Card texts are the game's own catalog or the match's; never markup.
    text->richText = false;
    HNUIFactory::SetLayoutSize(text, 510.0f, height, -1.0f, flexibleHeight);
    CardPreviewPopup::ApplyComicOutline(text);
    return text;
}

}  // namespace

CardPreviewPopup* CardPreviewPopup::ShowForCard(const CardPreviewData& card, Canvas::RectTransform* parent) {
    CardPreviewPopup* popup = CreatePopup(*CollectionUiKit::ResolvePopupParent(parent, "CardPreviewCanvas"));
    popup->ShowForCard(card);
    return popup;
}

void CardPreviewPopup::ShowForCard(const CardPreviewData& card) {
    // The card is written before the popup is presented, so the player doesn't see the
    // placeholders or the sample card first.
    SetCardData(card);
    CollectionUiKit::PresentPopup(*this);
    // The cue is optional: with no audio service the popup still opens, silently.
    if (auto* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::UiClick);
    }
}

GameObject* CardPreviewPopup::Build(Canvas::RectTransform& parent) {
    CardPreviewPopup* popup = CreatePopup(parent);
    popup->SetCardData(SampleCard());
    return &popup->GetGameObject();
}

CardPreviewData CardPreviewPopup::SampleCard() {
    CardPreviewData sample;
    sample.icon = HNUIAssets::LoadSprite(CardFrameSprite);
    sample.name = "Quick Feet";
    sample.description = "Increase movement speed of all chefs by 15% for the rest of the match.";
    // Translated here because CardPreviewData carries the rarity name ready to show, and
    // SetCardData doesn't translate it again.
    sample.rarityName = Loc::Tr("Rare");
    sample.rarityColor = HNTheme::Accent;
    sample.level = 2;
    sample.cursed = false;
    return sample;
}

CardPreviewPopup* CardPreviewPopup::CreatePopup(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<CardPreviewPopup>("CardPreviewPopup", &parent, PanelSize, true);
    popup->DestroyWhenHidden = true;
    popup->BuildContent();
    return popup;
}

void CardPreviewPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // Added to the position the shell already gave the panel, so the shift to the right makes room
    // for the art on the left.
    panel->SetAnchoredPosition(panel->AnchoredPosition() + PanelCenterOffset);
    HNNineSlice::SkinPanel(panel, PanelArt, 20.0f, Color::White(), false);

    Canvas::Image* art = HNUIFactory::CreateImage("CardIcon", panel, HNUIAssets::LoadSprite(CardFrameSprite));
    art->preserveAspect = true;
    art->raycastTarget = false;
    // The art is a child of the panel, which has already moved by PanelCenterOffset, so that
    // offset is taken off again. In x this gives -390 - 124.5 = -514.5 from the panel's centre,
    // which is -390 from where the panel stood before the shift.
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(art->GetGameObject()), {0.5f, 0.5f}, CardImageSize,
                             CardCenterOffset - PanelCenterOffset);
    CardIconRect = art;

    Canvas::RectTransform* info = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Info", panel));
    info->Stretch(20.0f, 33.0f, 22.0f, 16.0f);
    HNUIFactory::AddVLayout(&info->GetGameObject(), 8.0f, std::nullopt, Canvas::ChildAlignment::UpperLeft, true);
    CardNameLabel = InfoText("Name", info, "title", 34.0f, 46.0f);
    CardRareLabel = InfoText("Rare", info, "rare", 30.0f, 38.0f);
    CardLevelLabel = InfoText("Level", info, "lv: ", 30.0f, 38.0f);
    // The one row given a flexible height, so spare room in the column goes to the effect text,
    // which can run over several lines.
    Canvas::Text* description = InfoText("Desc", info, "", 28.0f, 180.0f, 1.0f);
    description->wordWrap = true;
    CardDescLabel = description;
}

void CardPreviewPopup::ApplyComicOutline(Canvas::Text* text) {
    HNUIFactory::ApplyOutline(text, 0.35f, false, Color::Black());
    HNUIFactory::EnableOutline(text);
}

void CardPreviewPopup::SetCardData(const CardPreviewData& card) {
    _cardData = card;
    // A card without an icon leaves the current sprite in place; on a new popup that is the card
    // frame set by BuildContent.
    if (Canvas::Image* art = CardIconRect.Get(); art != nullptr && card.icon != nullptr) {
        HNUIAssets::SetSprite(*art, card.icon);
        art->SetEnabled(true);
    }
    if (Canvas::Text* name = CardNameLabel.Get()) {
        name->text = card.name;
    }
    if (Canvas::Text* description = CardDescLabel.Get()) {
        description->text = card.description;
    }
    if (Canvas::Text* rarity = CardRareLabel.Get()) {
        // With no rarity name the label falls back to a white UNKNOWN, and the cursed suffix and
        // colour are not applied either.
        if (card.rarityName.empty()) {
            Loc::Bind(rarity, "UNKNOWN");
            rarity->color = Color::White();
        } else {
            // A cursed card named "Rare" reads "Rare (CURSED)", and the cursed colour replaces the
            // card's own rarity colour.
            const std::string shown = card.cursed ? card.rarityName + CursedSuffix : card.rarityName;
            // The text is captured by value, since the binding may outlive the card reference.
            Loc::BindDynamic(rarity, [shown] { return shown; });
            rarity->color = card.cursed ? CardRarityPalette::Cursed : card.rarityColor;
        }
    }
    // Copied out for the same reason. Level 2 shows as the translated "LV: " followed by 2, with
    // the prefix looked up each time the lambda runs.
    const int level = card.level;
    Loc::BindDynamic(CardLevelLabel.Get(), [level] { return Loc::Tr("LV: ") + std::to_string(level); });
}

}  // namespace HN::UI::Screens
