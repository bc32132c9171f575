#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// One ranked chef on the final result screen: portrait, "#<rank> CHEF: <name>"
// and the score. The name is the player's own text, shown exactly.
class FinalResultPlayerStatItem : public Platform::Engine::Component {
public:
    static constexpr float RowW = 300.0f;
    static constexpr float RowH = 110.0f;
    static constexpr const char* DefaultPortrait = "Duck";

    Platform::Engine::Handle<Platform::UI::Canvas::Image> AvatarImage;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> NameLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ScoreLabel;

    // A row "PlayerStatItem" under parent.
    static FinalResultPlayerStatItem* Create(Platform::UI::Canvas::RectTransform* parent);

    void Setup(int rank, const std::string& name, int score, const std::string& avatarId);
};

}  // namespace HN::UI::Screens
