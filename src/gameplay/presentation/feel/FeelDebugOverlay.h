#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/input/GuiStyle.h"
#include "platform/input/Key.h"

namespace Hobnook::Gameplay::Feel {

// A developer aid: a box listing the latest effects the feel service logged,
// newest first, shown and hidden with a key. It changes nothing in play.
class FeelDebugOverlay : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "[FeelDebugOverlay]";
    static constexpr const char* Header = "Feel juice (F8)";
    static constexpr const char* NoEventsLine = "(none yet)";
    static constexpr float BoxX = 8.0f;
    static constexpr float BoxY = 8.0f;
    static constexpr float BoxWidth = 280.0f;

    bool show = false;
    Platform::Input::Key toggleKey = Platform::Input::Key::F8;

    static FeelDebugOverlay* Instance();
    static FeelDebugOverlay* Ensure();
    // The box height for a number of listed events.
    static float BoxHeight(int eventCount);

    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    std::string _text;
    std::optional<Platform::Input::GuiStyle> _boxStyle;
    bool _isDuplicate = false;
};

}  // namespace Hobnook::Gameplay::Feel
