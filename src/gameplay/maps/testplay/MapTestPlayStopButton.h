#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Document {
class Button;
class UIDocument;
struct PanelSettings;
}  // namespace Platform::UI::Document

namespace Hobnook::Gameplay::MapEditor {

// The test play's on-screen "Stop" button, bottom centre, kept above the
// screen's unsafe bottom edge. Touches elsewhere pass through to the game.
class MapTestPlayStopButton : public Platform::Engine::Component {
public:
    static constexpr const char* PanelSettingsPath = "UI/RuntimePanelSettings";
    static constexpr const char* MissingPanelSettingsError = "Missing UI/RuntimePanelSettings";
    static constexpr const char* ButtonName = "StopTestButton";
    static constexpr const char* ButtonText = "Stop";
    static constexpr float ButtonWidth = 222.0f;
    static constexpr float ButtonHeight = 87.0f;
    // Panel units between the button and the unsafe bottom edge.
    static constexpr float BottomGap = 77.0f;

    // The button's bottom offset in panel units: the safe area's bottom inset
    // scaled from screen pixels to the panel, plus the gap.
    static float BottomOffset(float rootHeight, float safeAreaBottomInsetPixels, float screenHeight);

    MapTestPlayStopButton();
    ~MapTestPlayStopButton() override;

    Platform::UI::Document::Button* GetButton() const { return _button; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();

    std::unique_ptr<Platform::UI::Document::PanelSettings> _panel;
    Platform::Engine::Handle<Platform::UI::Document::UIDocument> _document;
    Platform::UI::Document::Button* _button = nullptr;
};

}  // namespace Hobnook::Gameplay::MapEditor
