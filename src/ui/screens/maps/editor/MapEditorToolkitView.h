#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/Rect.h"
#include "platform/ui/document/PanelSettings.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Image;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// One of the map editor's UI documents: a document on the owner object with
// a template from "UI/MapEditor/" under a root "map-editor-root", the
// editor's style sheet and font, and the template's "safe-area" kept 24
// panel units clear of the screen's unsafe edges. The HUD owns one at order
// 40 on its own panel settings; each editor popup owns one at order 100 on
// an object under the HUD, sharing the HUD's settings and drawn above it.
// Also the builders every editor screen uses. Main thread only.
class MapEditorToolkitView {
public:
    static constexpr const char* TemplateFolder = "UI/MapEditor/";
    static constexpr const char* StyleSheetPath = "UI/MapEditor/MapEditor";
    static constexpr const char* FontPath = "UI/Lobby/Fonts/Fredoka-SemiBold";
    static constexpr const char* TextSettingsPath = "UI/Lobby/LobbyTextSettings";
    static constexpr const char* ThemePath = "UI/Lobby/LobbyTheme";
    static constexpr const char* RootName = "map-editor-root";
    static constexpr const char* SafeAreaName = "safe-area";
    static constexpr const char* ModalTree = "MapEditorModal";
    static constexpr const char* ButtonClass = "map-button";
    static constexpr float SafeAreaMargin = 24.0f;

    // Throws std::logic_error when the template or the style sheet is missing.
    MapEditorToolkitView(Platform::Engine::GameObject& owner, const std::string& tree, int sortingOrder);
    ~MapEditorToolkitView();
    MapEditorToolkitView(const MapEditorToolkitView&) = delete;
    MapEditorToolkitView& operator=(const MapEditorToolkitView&) = delete;

    Platform::UI::Document::UIDocument* Document() const { return _document.Get(); }
    // The tree is still there (not disposed, its document alive).
    bool Alive() const;
    Platform::UI::Document::Element* Root() const { return _root; }
    Platform::UI::Document::Element* Safe() const { return _safe; }
    // The template's first element.
    Platform::UI::Document::Element* TemplateTop() const { return _templateTop; }
    bool OwnsPanel() const { return _ownsPanel; }

    void UpdateSafeArea();
    // Every frame: puts the root back into the document when something took
    // it out, orders the documents, and follows the safe area.
    void Tick();
    // Screen pixels, origin bottom left: true on one of the view's controls,
    // false on its transparent containers.
    bool HitTest(float screenX, float screenY) const;
    // Takes the root out of its document; once.
    void Dispose();

    // A button with the localised text, the class "map-button" and the skin.
    static Platform::UI::Document::Button* Button(Platform::UI::Document::Element& parent, const std::string& name,
                                                  const std::string& text, std::function<void()> action,
                                                  const std::string& skinPath);
    // An image of the sprite at "UI/" + spritePath, null when there is none.
    static Platform::UI::Document::Image* Icon(Platform::UI::Document::Element& parent, const std::string& spritePath,
                                               const std::string& className);
    // An image of part of a picture: the resource at source, the part in 0..1
    // picture coordinates from the bottom left.
    static Platform::UI::Document::Image* Icon(Platform::UI::Document::Element& parent, const std::string& source,
                                               const Platform::Engine::Rect& uv, const std::string& className);
    // The background of the sprite at "UI/" + path, slice scale 0.5; none for a missing sprite.
    static void Skin(Platform::UI::Document::Element& element, const std::string& path);

private:
    Platform::Engine::Handle<Platform::UI::Document::UIDocument> _document;
    std::weak_ptr<const bool> _rootLife;
    Platform::UI::Document::Element* _root = nullptr;
    Platform::UI::Document::Element* _safe = nullptr;
    Platform::UI::Document::Element* _templateTop = nullptr;
    bool _ownsPanel = false;
    bool _disposed = false;
};

}  // namespace HN::UI::Screens
