/*
 * Turns the state of the round, score and order services into one line of text and draws it as a
 * GUI label. OnGUI fetches the current service instances on each pass and hands them to BuildText,
 * which just reads them. When it returns no text, the pass ends without a label. BuildText takes
 * its services as arguments, so it can also be called for a chosen peer without the component.
 */
#include "gameplay/kitchen/MatchDebugReadout.h"

#include <cmath>

#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/OrderSyncPolicy.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/input/ImmediateGui.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Kitchen {

std::optional<std::string> MatchDebugReadout::BuildText(const RoundController* round, const ScoreService* score,
                                                        const OrderService* orders) {
    if (round == nullptr || score == nullptr || orders == nullptr) {
        return std::nullopt;
    }
    // Rounds up, so 0.2 s left still reads as 1s and 0s appears once the clock has run out.
    const int clock = static_cast<int>(std::ceil(round->TimeRemaining.Value()));
    std::string text = "SCORE " + std::to_string(score->BlueScore()) + "   TIME " + std::to_string(clock) + "s";
    if (!round->MatchActive.Value()) {
        text += "  [OVER]";
        // A match that hasn't started is inactive too, so the gate's status tells a match held at
        // its start from one that has ended.
        if (round->StartGateStatus() != MatchStartGateStatus::NotWaiting) {
            text += std::string("   START_GATE=") + ToString(round->StartGateStatus());
        }
    }
    // One copy serves the count, the first hash and the list below, so the three describe the same
    // orders.
    const std::vector<OrderState> shown = orders->AuthoritativeOrders();
    text += "   ORDERS(" + std::to_string(shown.size()) + ") ";
    text += "REV " + std::to_string(orders->OrderRevision()) + " HASH " +
            std::to_string(OrderSyncPolicy::ComputeIntegrity(shown)) + "/" + std::to_string(orders->OrderIntegrity()) +
            ": ";
    for (const OrderState& order : shown) {
        text += "#" + std::to_string(order.orderId) + "=" + order.recipeOutput + " ";
    }
    return text;
}

void MatchDebugReadout::OnGUI() {
    const std::optional<std::string> text =
        BuildText(RoundController::Instance(), ScoreService::Instance(), OrderService::Instance());
    if (!text) {
        return;
    }
    if (!_style) {
        Platform::Input::GuiStyle style;
        style.fontSize = FontSize;
        style.bold = true;
        _style = style;
    }
    // Set on each pass, unlike the font settings, which are filled in once.
    _style->textColor = Platform::Engine::Color::White();
    const float width = LabelWidth(static_cast<float>(Platform::Render::Camera::ScreenWidth()));
    Platform::Input::ImmediateGui::Label(Platform::Engine::Rect(X, Y, width, Height), *text, *_style);
}

}  // namespace Hobnook::Gameplay::Kitchen
