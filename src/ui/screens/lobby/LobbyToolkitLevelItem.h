#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/document/Button.h"

namespace Platform::UI::Document {
class Label;
}

namespace HN::UI::Screens {

// One tile of the lobby's level picker: the level number on the first line,
// its stars, "Locked" or a price on the second. The classes "unlocked" and
// "selected" carry its state to the style sheet; a click hands the tile to
// the picker.
class LobbyToolkitLevelItem : public Platform::UI::Document::Button {
public:
    using PressAction = std::function<void(LobbyToolkitLevelItem&)>;

    static constexpr const char* ItemClass = "level-item";
    static constexpr const char* NumberClass = "level-number";
    static constexpr const char* DetailClass = "level-detail";
    static constexpr const char* UnlockedClass = "unlocked";
    static constexpr const char* SelectedClass = "selected";
    static constexpr const char* LockedKey = "Locked";

    // Builds tile "Level<n>" and appends it to parent.
    static LobbyToolkitLevelItem* Build(Platform::UI::Document::Element& parent, int levelNumber, PressAction onPress);

    LobbyToolkitLevelItem(int levelNumber, PressAction onPress);

    int LevelNumber() const { return _levelNumber; }
    bool IsUnlocked() const { return _unlocked; }
    std::string DetailText() const;
    const std::optional<std::string>& Price() const { return _price; }

    void SetUnlocked(bool unlocked);
    void SetStars(int stars);
    void SetPrice(const std::string& price);
    void SetSelected(bool selected);
    // A locked tile without a price follows the language.
    void RefreshLocale();

private:
    int _levelNumber = 0;
    bool _unlocked = false;
    Platform::UI::Document::Label* _detail = nullptr;
    std::optional<std::string> _price;
};

}  // namespace HN::UI::Screens
