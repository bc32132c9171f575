#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/input/GuiStyle.h"

namespace Hobnook::Gameplay::Kitchen {

class OrderService;
class RoundController;
class ScoreService;

// The one-line on-screen read-out of a match for debugging: score, clock,
// start gate, and the order list with its revision and both hashes (the
// list's own and the host's), so a diverged client copy shows at a glance.
// A scene component: on every pass of the immediate-mode GUI it draws a
// bold white 26-point label at (20, 20), the screen's width less 40, 80
// high, while the round controller, the score service and the order
// service are all live.
class MatchDebugReadout : public Platform::Engine::Component {
public:
    static constexpr int FontSize = 26;
    static constexpr float X = 20.0f;
    static constexpr float Y = 20.0f;
    static constexpr float Height = 80.0f;

    // None unless all three services are there.
    static std::optional<std::string> BuildText(const RoundController* round, const ScoreService* score,
                                                const OrderService* orders);
    static float LabelWidth(float screenWidth) { return screenWidth - 2.0f * X; }

    void OnGUI() override;

private:
    // Made on first use from the default label style.
    std::optional<Platform::Input::GuiStyle> _style;
};

}  // namespace Hobnook::Gameplay::Kitchen
