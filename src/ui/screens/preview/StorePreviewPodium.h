#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Material;
class Mesh;
}  // namespace Platform::Render

namespace HN::UI::Screens {

// The shop's round wooden podium under a previewed character, with soft
// shadows: one under the whole figure, a wide one under the podium, a tight
// one where it meets the ground and one under each foot that follows the
// feet while the turntable turns. Everything is built in code and owned by
// the podium's object.
class StorePreviewPodium : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "StoreWoodenPodium";
    static constexpr int PreviewLayer = 30;
    static constexpr unsigned PreviewRenderingLayer = 128;
    static constexpr int RingSegments = 96;

    static StorePreviewPodium* Create(Platform::Engine::Transform* parent);

    // Sizes the podium and its shadows to a posed body box and starts the stage lighting.
    void Fit(const Platform::Engine::Bounds& body, Platform::Engine::Transform* model);
    void FitFeet(const Platform::Engine::Bounds& body, Platform::Engine::Transform* model);

    static std::shared_ptr<Platform::Render::Mesh> WoodMesh();
    static std::shared_ptr<Platform::Render::Mesh> ShadowMesh(float opacity, float innerRadius);
    Platform::Engine::Transform* Part(const std::string& name, std::shared_ptr<Platform::Render::Material> material,
                                      std::shared_ptr<Platform::Render::Mesh> mesh);

    // The podium's radius for a posed body box: wide bodies by width, tall ones by height.
    static float RadiusFor(const Platform::Engine::Bounds& body);
    // A sole shadow's (x, z) scale from the foot's largest half sizes, within the podium's limits.
    static Platform::Engine::Vector3 FootShadowScale(float largestX, float largestZ, float radius);

    // Around the podium's top in the world.
    Platform::Engine::Bounds GetBounds() const;
    float Radius() const { return _radius; }
    float Top() const { return _top; }
    Platform::Engine::Transform* WoodPart() const { return _platform.Get(); }
    Platform::Engine::Transform* Contact() const { return _contact.Get(); }
    Platform::Engine::Transform* Ground() const { return _ground.Get(); }
    Platform::Engine::Transform* GroundContact() const { return _groundContact.Get(); }
    Platform::Engine::Transform* FootShadow(int foot) const { return _footShadows[static_cast<size_t>(foot)].Get(); }
    Platform::Engine::Vector3 FootCenter(int foot) const { return _footCenters[static_cast<size_t>(foot)]; }
    const std::shared_ptr<Platform::Render::Material>& WoodMaterial() const { return _wood; }

    void LateUpdate() override;

private:
    void PlaceFootShadows();

    Platform::Engine::Handle<Platform::Engine::Transform> _platform;
    Platform::Engine::Handle<Platform::Engine::Transform> _contact;
    Platform::Engine::Handle<Platform::Engine::Transform> _ground;
    Platform::Engine::Handle<Platform::Engine::Transform> _groundContact;
    std::array<Platform::Engine::Handle<Platform::Engine::Transform>, 2> _footShadows;
    std::array<Platform::Engine::Vector3, 2> _footCenters;
    Platform::Engine::Handle<Platform::Engine::Transform> _fittedModel;
    std::shared_ptr<Platform::Render::Material> _wood;
    std::shared_ptr<Platform::Render::Material> _shadow;
    float _radius = 1.0f;
    float _top = 0.0f;
};

}  // namespace HN::UI::Screens
