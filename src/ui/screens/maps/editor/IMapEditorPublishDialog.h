#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Texture2D;
}

namespace HN::UI::Screens {

// What the editor flow asks of the publish dialog it opens: the payload to
// publish, the preview picture, and one answer when the dialog is done
// (true: published, the dialog already left for the catalog; false: closed
// without publishing). The dialog is an editor popup under the HUD's object
// and registers itself as the HUD's modal.
class IMapEditorPublishDialog {
public:
    virtual ~IMapEditorPublishDialog() = default;

    // mapId is empty for a new map.
    virtual void ConfigurePublishPayload(const std::string& mapJson, const std::string& draftId,
                                         const std::string& mapId, const std::string& title) = 0;
    // The dialog owns the texture from here on.
    virtual void SetPreviewTexture(std::shared_ptr<Platform::Render::Texture2D> texture) = 0;
    // Called at most once per dialog.
    virtual void SubscribePublishFinished(std::function<void(bool success)> handler) = 0;
    // Hidden dialogs are destroyed rather than kept.
    virtual void SetDestroyWhenHidden(bool destroy) = 0;
    // The dialog's scene object (destroyed when its set-up fails).
    virtual Platform::Engine::GameObject& DialogObject() = 0;
};

}  // namespace HN::UI::Screens
