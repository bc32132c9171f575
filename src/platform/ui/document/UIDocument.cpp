/*
 * Loads a template into the panel's root and keeps the panel matched to the screen, on demand
 * through SyncToScreen and once per frame in LateUpdate.
 */
#include "platform/ui/document/UIDocument.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/TemplateLibrary.h"

namespace Platform::UI::Document {

std::optional<std::string> UIDocument::LoadTemplate(TemplateLibrary& library, const std::string& path) {
    if (std::optional<std::string> error = library.Load(path)) {
        Engine::Log::Error("UI document '" + Name() + "': " + *error);
        return error;
    }
    // Cleared only after the load has succeeded, so a path that fails to load leaves the old tree
    // and _templatePath as they were.
    _panel.Root().Clear();
    _templatePath = path;
    TemplateLibrary::Instance instance = library.Instantiate(path, _panel.Root());
    if (!instance.Ok()) {
        return instance.error;
    }
    return std::nullopt;
}

void UIDocument::SyncToScreen() {
    const Engine::Vector2 screen = Canvas::Screen::Size();
    const Engine::Vector2 current = _panel.ScreenSize();
    if (screen.x != current.x || screen.y != current.y || !_panel.IsLaidOut()) {
        _panel.SetScreenSize(screen);
        _panel.Layout();
    }
}

void UIDocument::LateUpdate() {
    _panel.SetScreenSize(Canvas::Screen::Size());
    // The panel counts in milliseconds: a delta of 0.09 s is passed as 90.
    _panel.Update(static_cast<double>(Engine::Time::UnscaledDeltaTime()) * 1000.0);
}

}  // namespace Platform::UI::Document
