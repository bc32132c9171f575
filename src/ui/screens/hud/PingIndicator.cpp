/*
 * Shows the measured round trip on a bound label. Update does the work: at each refresh it
 * resolves a network manager, hides the label if there is no running client to measure, and
 * otherwise writes the text and colour. The label must be bound first, and on an object other than
 * the indicator's own, since that object gets deactivated.
 */
#include "ui/screens/hud/PingIndicator.h"

#include "core/CompositeFormatter.h"
#include "core/FormatArg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TickClock.h"
#include "platform/ui/canvas/Text.h"

namespace HN::UI::Screens {

PingIndicator::Color PingIndicator::ColorFor(std::int64_t roundTripMs) {
    if (roundTripMs <= GoodMs) {
        return GoodColor;
    }
    return roundTripMs <= FairMs ? FairColor : PoorColor;
}

std::string PingIndicator::TextFor(std::int64_t roundTripMs) {
    const Hobnook::Core::FormatArg args[] = {static_cast<long long>(roundTripMs)};
    return Hobnook::Core::CompositeFormatter::Format(TextFormat, args);
}

void PingIndicator::Bind(Platform::UI::Canvas::Text* label) {
    _label = label;
}

void PingIndicator::SetNetwork(const Platform::Netcode::NetworkManager* network) {
    // The handle needs a non-const type; ResolveNetwork hands the manager out as const again. Null
    // returns to the scene's first manager.
    _network = const_cast<Platform::Netcode::NetworkManager*>(network);
    _networkSet = network != nullptr;
}

const Platform::Netcode::NetworkManager* PingIndicator::ResolveNetwork() const {
    // A chosen manager that is gone gives null and hides the label, instead of switching to
    // another peer.
    if (_networkSet) {
        return _network.Get();
    }
    return Platform::Netcode::NetworkManager::First();
}

void PingIndicator::Update() {
    Platform::UI::Canvas::Text* label = _label.Get();
    const float now = Platform::Engine::Time::UnscaledTime();
    if (label == nullptr || now < _nextRefresh) {
        return;
    }
    // Set before the checks below, so a hidden label also waits a full interval.
    _nextRefresh = now + RefreshInterval;
    const Platform::Netcode::NetworkManager* network = ResolveNetwork();
    const Platform::Netcode::TickClock* clock = network != nullptr ? network->GetTickClock() : nullptr;
    if (clock == nullptr || !network->IsClientStarted()) {
        if (label->GetGameObject().ActiveSelf()) {
            label->GetGameObject().SetActive(false);
        }
        return;
    }
    if (!label->GetGameObject().ActiveSelf()) {
        label->GetGameObject().SetActive(true);
    }
    const std::int64_t roundTrip = clock->RoundTripTimeMs();
    label->text = TextFor(roundTrip);
    label->color = ColorFor(roundTrip);
}

}  // namespace HN::UI::Screens
