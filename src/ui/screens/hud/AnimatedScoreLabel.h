#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The points of one delivery flying from where it happened onto a score
// label. The node belongs to its flight, which destroys it on arrival.
class AnimatedScoreLabel : public Platform::Engine::Component {
public:
    static constexpr const char* NodeName = "AnimatedScoreLabel";
    static constexpr const char* PerfectNodeName = "AnimatedScoreLabelPerfect";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> Label;

    // start is relative to the parent's centre.
    static AnimatedScoreLabel* Spawn(Platform::UI::Canvas::RectTransform& parent, int score,
                                     Platform::Engine::Vector2 start,
                                     Platform::UI::Canvas::RectTransform& target, bool perfect = false);
};

}  // namespace HN::UI::Screens
