/*
 * Builds the flying score text as a small node tree: a centred rect with the label component, an
 * outlined text stretched over it, and a flight component. Once Spawn has placed the node and
 * started the flight, the flight moves it towards the target, and this class takes no further part
 * in the motion.
 */
#include "ui/screens/hud/AnimatedScoreLabel.h"

#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/hud/HudScoreFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Gameplay::Feel::FeelMotionMath;

AnimatedScoreLabel* AnimatedScoreLabel::Spawn(Canvas::RectTransform& parent, int score,
                                              Platform::Engine::Vector2 start, Canvas::RectTransform& target,
                                              bool perfect) {
    // The node's name tells a perfect delivery from a plain one, and a perfect one also gets a
    // larger box and font.
    Canvas::RectTransform* node = HNUIFactory::CreateRect(perfect ? PerfectNodeName : NodeName, &parent);
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetPivot({0.5f, 0.5f});
    node->SetSizeDelta(perfect ? Platform::Engine::Vector2(260.0f, 80.0f)
                               : Platform::Engine::Vector2(200.0f, 70.0f));
    // Moves the node behind its siblings in order, so that it draws over them.
    node->GetTransform().SetAsLastSibling();
    auto* label = node->GetGameObject().AddComponent<AnimatedScoreLabel>();

    Canvas::Text* text = HNUIFactory::CreateOutlinedText(
        "Label", node, FeelMotionMath::FormatFlyingScoreText(score, perfect), perfect ? 56.0f : 48.0f, 0.25f,
        false, Canvas::TextAlignment::Center, FeelMotionMath::FlyingScoreColor(perfect), nullptr,
        Platform::Engine::Color{0.2f, 0.1f, 0.0f, 1.0f});
    // The text must not catch touches meant for the HUD beneath it.
    text->raycastTarget = false;
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));
    label->Label = text;

    node->SetAnchoredPosition(start);
    auto* flight = node->GetGameObject().AddComponent<Hobnook::Gameplay::HUD::HudScoreFlight>();
    flight->Begin(target, perfect);
    // The flight destroys the node on arrival, so a caller that keeps this pointer should hold it
    // through a Handle.
    return label;
}

}  // namespace HN::UI::Screens
