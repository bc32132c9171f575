#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Netcode {
class NetworkManager;
}
namespace Platform::UI::Canvas {
class Text;
}

namespace HN::UI::Screens {

// The client's round trip to the host as "<n> ms" on the match HUD, green,
// amber or red. Refreshed twice a second on unscaled time, never per frame;
// hidden while this peer's client side is not running. Main thread only.
class PingIndicator : public Platform::Engine::Component {
public:
    using Color = Platform::Engine::Color;

    static constexpr std::int64_t GoodMs = 80;
    static constexpr std::int64_t FairMs = 150;
    static constexpr float RefreshInterval = 0.5f;
    static constexpr const char* TextFormat = "{0} ms";
    static constexpr Color GoodColor{0.35f, 0.9f, 0.4f, 1.0f};
    static constexpr Color FairColor{1.0f, 0.8f, 0.25f, 1.0f};
    static constexpr Color PoorColor{1.0f, 0.35f, 0.35f, 1.0f};

    // Green up to 80 ms, amber up to 150 ms, red above.
    static Color ColorFor(std::int64_t roundTripMs);
    static std::string TextFor(std::int64_t roundTripMs);

    void Bind(Platform::UI::Canvas::Text* label);
    // The peer whose client is measured; unset: the scene's first network manager.
    void SetNetwork(const Platform::Netcode::NetworkManager* network);

    void Update() override;

private:
    const Platform::Netcode::NetworkManager* ResolveNetwork() const;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> _label;
    Platform::Engine::Handle<Platform::Netcode::NetworkManager> _network;
    bool _networkSet = false;
    float _nextRefresh = 0.0f;
};

}  // namespace HN::UI::Screens
