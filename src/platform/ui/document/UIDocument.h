#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/PanelSettings.h"

namespace Platform::UI::Document {

class TemplateLibrary;

// A document on a scene object: a panel with its settings, filled from a
// template. Each frame, after the updates, it lays the panel out to the
// screen and runs its scheduled work on unscaled time.
class UIDocument : public Engine::Component {
public:
    UIDocument() = default;

    Panel& GetPanel() { return _panel; }
    Element& RootElement() { return _panel.Root(); }
    const PanelSettings& Settings() const { return _panel.Settings(); }
    void SetPanelSettings(const PanelSettings& settings) { _panel.SetSettings(settings); }
    int SortingOrder() const { return _panel.Settings().sortingOrder; }

    // Clears the root and clones the template into it. The error text, or none.
    std::optional<std::string> LoadTemplate(TemplateLibrary& library, const std::string& path);
    const std::string& TemplatePath() const { return _templatePath; }

    // Takes the app's screen size; lays the panel out when the size changed
    // or it never was, so that input between frames meets a laid-out tree.
    void SyncToScreen();

    void LateUpdate() override;

private:
    Panel _panel;
    std::string _templatePath;
};

}  // namespace Platform::UI::Document
