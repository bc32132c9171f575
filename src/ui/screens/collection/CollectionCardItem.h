#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/collection/CardInfo.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// One card in the collection grid: its art in a frame of its rarity, its
// stars, and a lock over it while it is not owned.
class CollectionCardItem : public Platform::Engine::Component {
public:
    static constexpr Platform::Engine::Vector2 ItemSize{150.0f, 210.0f};
    static constexpr const char* FrameArt = "Textures/LayerLab/Button_Square03_White";
    static constexpr const char* LockIconArt = "Textures/LayerLab/Icon_PictoIcon_Lock_l";
    static constexpr int MaxStars = 3;

    Platform::Engine::Handle<Platform::UI::Canvas::Image> RarityFrame;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> IconImage;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> StarContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> LockOverlay;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> Button;
    Platform::Engine::EngineEvent<const CardInfo&, bool> CardClicked{"[CollectionCardItem] CardClicked: "};

    static CollectionCardItem* Create(Platform::UI::Canvas::RectTransform* parent);

    void SetData(const CardInfo& card, bool owned);
    // Between one and three stars.
    void UpdateStars(int level);
    void ReleaseResources();

    const std::optional<CardInfo>& Card() const { return _card; }
    bool IsOwned() const { return _isOwned; }

private:
    std::optional<CardInfo> _card;
    bool _isOwned = false;
};

}  // namespace HN::UI::Screens
