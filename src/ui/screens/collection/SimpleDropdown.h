#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// A small drop-down: a box with the chosen option and an arrow that opens
// a list of the options below it. Options are shown as given (untranslated).
class SimpleDropdown : public Platform::Engine::Component {
public:
    static constexpr const char* BoxArt = "Textures/LayerLab/Button01_White";
    static constexpr float RowShare = 0.86f;

    Platform::Engine::EngineEvent<int> ValueChanged{"[SimpleDropdown] ValueChanged: "};
    Platform::Engine::Handle<Platform::UI::Canvas::Text> Label;
    // The open list; none when closed.
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> OptionsPanel;

    static SimpleDropdown* Create(const std::string& name, Platform::UI::Canvas::RectTransform* parent, float width,
                                  float height);

    // Stores the options, selects the clamped index without notice and closes the list.
    void SetOptions(std::vector<std::string> options, int selected);
    // Nothing without options; the index is clamped.
    void Select(int index, bool notify);
    void ToggleOptions();
    void CloseOptions();

    int SelectedIndex() const { return _selected; }
    // "" when the index is outside the options.
    std::string SelectedOption() const;
    const std::vector<std::string>& Options() const { return _options; }
    bool IsOpen() const { return OptionsPanel.Get() != nullptr; }

private:
    void OpenOptions();

    std::vector<std::string> _options;
    int _selected = 0;
    float _width = 0.0f;
    float _height = 0.0f;
};

}  // namespace HN::UI::Screens
