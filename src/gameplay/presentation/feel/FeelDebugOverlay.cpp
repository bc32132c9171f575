/*
 * Draws a text box of the feel service's recent events while it is switched on. One overlay is
 * live at a time, held in a static handle that Ensure and Awake set and OnDestroy clears. Update
 * flips the visibility when the toggle key goes down, and OnGUI rebuilds the text from the service
 * on each call while shown.
 */
#include "gameplay/presentation/feel/FeelDebugOverlay.h"

#include <algorithm>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Runtime.h"
#include "platform/input/ImmediateGui.h"
#include "platform/input/InputSystem.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using Platform::Engine::Handle;

Handle<FeelDebugOverlay>& LiveOverlay() {
    static Handle<FeelDebugOverlay> live;
    return live;
}

}  // namespace

FeelDebugOverlay* FeelDebugOverlay::Instance() {
    return LiveOverlay().Get();
}

FeelDebugOverlay* FeelDebugOverlay::Ensure() {
    if (FeelDebugOverlay* live = Instance()) {
        return live;
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // Without a running runtime there is nowhere to create the overlay, so callers must accept
    // null.
    if (runtime == nullptr) {
        return nullptr;
    }
    // An overlay already present is adopted before a new one is made, which avoids creating a
    // duplicate that Awake would remove.
    FeelDebugOverlay* overlay = runtime->FindFirstObjectOfType<FeelDebugOverlay>();
    if (overlay == nullptr) {
        overlay = Platform::Engine::GameObject::Create(ObjectName)->AddComponent<FeelDebugOverlay>();
    }
    LiveOverlay() = Handle<FeelDebugOverlay>(overlay);
    return overlay;
}

float FeelDebugOverlay::BoxHeight(int eventCount) {
    // Each event takes 16 units on top of 24, with a floor of 48: one event gives 40 and is raised
    // to 48, two give 56.
    return std::max(16.0f * static_cast<float>(eventCount) + 24.0f, 48.0f);
}

void FeelDebugOverlay::Awake() {
    FeelDebugOverlay* live = Instance();
    if (live != nullptr && live != this) {
        // The flag tells OnDestroy that this component was not the live one. Only the component is
        // destroyed, so its object keeps its other parts.
        _isDuplicate = true;
        Platform::Engine::Object::Destroy(this);
        return;
    }
    LiveOverlay() = Handle<FeelDebugOverlay>(this);
}

void FeelDebugOverlay::Update() {
    const Platform::Input::Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent();
    if (keyboard != nullptr && (*keyboard)[toggleKey].WasPressedThisFrame()) {
        show = !show;
    }
}

void FeelDebugOverlay::OnGUI() {
    GameFeelService* service = GameFeelService::Instance();
    if (!show || service == nullptr) {
        return;
    }
    // The style is built on the first visible draw and reused afterwards.
    if (!_boxStyle) {
        Platform::Input::GuiStyle style;
        style.alignment = Platform::Input::GuiAnchor::UpperLeft;
        style.fontSize = 12;
        style.richText = false;
        style.textColor = Platform::Engine::Color::White();
        _boxStyle = style;
    }
    const std::vector<std::string> events = service->RecentJuiceEvents();
    _text.clear();
    _text += Header;
    _text += '\n';
    if (events.empty()) {
        _text += NoEventsLine;
        _text += '\n';
    }
    // The service lists events oldest first, so walking backwards puts the newest on top.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        _text += *it;
        _text += '\n';
    }
    const float height = BoxHeight(static_cast<int>(events.size()));
    Platform::Input::ImmediateGui::Box(Platform::Engine::Rect(BoxX, BoxY, BoxWidth, height), _text, *_boxStyle);
}

void FeelDebugOverlay::OnDestroy() {
    // Only the live overlay may empty the handle; a duplicate going away must leave the first one
    // registered.
    if (!_isDuplicate && LiveOverlay().Raw() == this) {
        LiveOverlay() = {};
    }
}

}  // namespace Hobnook::Gameplay::Feel
