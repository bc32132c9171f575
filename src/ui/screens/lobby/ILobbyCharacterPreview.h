#pragma once

#include <memory>
#include <string>

namespace Platform::Engine {
class GameObject;
}

namespace HN::UI::Screens {

// A live picture of one character rendered into a texture, owned by one lobby
// slot. The slot makes it once, keeps it while the skin stays the same and
// drops it when the slot empties or falls back to the flat portrait.
class ILobbyCharacterPreview {
public:
    virtual ~ILobbyCharacterPreview() = default;
    // Loads the skin's model into the picture.
    virtual void ShowModel(const std::string& skinId) = 0;
    // Dresses the model; empty ids dress nothing.
    virtual void PreviewAccessories(const std::string& hatId, const std::string& glassesId) = 0;
    virtual void SetFramePadding(float padding) = 0;
    // The resource path of the render texture the portrait shows.
    virtual std::string TexturePath() const = 0;
};

// Makes the slots' live pictures. Without one installed every slot shows the
// flat portrait of its character.
class ILobbyCharacterPreviewFactory {
public:
    virtual ~ILobbyCharacterPreviewFactory() = default;
    // Whether the skin has a model to render.
    virtual bool HasModel(const std::string& skinId) const = 0;
    // A new picture under owner, framed with that padding; none when it cannot be made.
    virtual std::unique_ptr<ILobbyCharacterPreview> Attach(Platform::Engine::GameObject* owner, float framePadding) = 0;
};

}  // namespace HN::UI::Screens
