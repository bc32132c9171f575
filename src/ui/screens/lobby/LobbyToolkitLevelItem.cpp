/*
 * Builds a level picker tile and keeps its second line up to date. SetUnlocked, SetStars and
 * SetPrice write the same label, so the last call wins. SetUnlocked therefore comes first: it
 * blanks the line or puts the locked text there, and stars or a price then replace that.
 */
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"

#include "core/Loc.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/lobby/LobbyLevelPickerRules.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;

LobbyToolkitLevelItem* LobbyToolkitLevelItem::Build(Doc::Element& parent, int levelNumber, PressAction onPress) {
    return parent.AddNew<LobbyToolkitLevelItem>(levelNumber, std::move(onPress));
}

LobbyToolkitLevelItem::LobbyToolkitLevelItem(int levelNumber, PressAction onPress) : _levelNumber(levelNumber) {
    SetName("Level" + std::to_string(levelNumber));
    AddToClassList(ItemClass);
    Doc::Label* number = AddNew<Doc::Label>();
    number->SetText(std::to_string(levelNumber));
    number->AddToClassList(NumberClass);
    // Both labels ignore picking, so a press on the text lands on the tile.
    number->SetPickingMode(Doc::PickingMode::Ignore);
    _detail = AddNew<Doc::Label>();
    _detail->AddToClassList(DetailClass);
    _detail->SetPickingMode(Doc::PickingMode::Ignore);
    // Prices and stars are ours, but keep the line plain text all the same.
    _detail->SetRichText(false);
    Clicked.Subscribe([this, onPress = std::move(onPress)] {
        // Build accepts a null action, and calling an empty std::function would throw.
        if (onPress) {
            onPress(*this);
        }
    });
}

std::string LobbyToolkitLevelItem::DetailText() const { return _detail != nullptr ? _detail->Text() : std::string(); }

void LobbyToolkitLevelItem::SetUnlocked(bool unlocked) {
    _unlocked = unlocked;
    EnableInClassList(UnlockedClass, unlocked);
    _detail->SetText(unlocked ? std::string() : Loc::Tr(LockedKey));
}

void LobbyToolkitLevelItem::SetStars(int stars) { _detail->SetText(LobbyLevelPickerRules::StarLine(stars)); }

void LobbyToolkitLevelItem::SetPrice(const std::string& price) {
    _price = price;
    _detail->SetText(LobbyLevelPickerRules::PriceLine(price));
}

void LobbyToolkitLevelItem::SetSelected(bool selected) { EnableInClassList(SelectedClass, selected); }

void LobbyToolkitLevelItem::RefreshLocale() {
    // An empty price counts as none. An unlocked tile, or one with a price, keeps its line as it
    // stands.
    if (!_unlocked && (!_price.has_value() || _price->empty())) {
        _detail->SetText(Loc::Tr(LockedKey));
    }
}

}  // namespace HN::UI::Screens
