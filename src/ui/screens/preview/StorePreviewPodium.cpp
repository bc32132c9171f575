/*
 * Builds the shop's round stage from generated meshes, fits it to a posed character and keeps a
 * soft shadow under each foot. Create makes the materials and parts once. Fit then derives the
 * radius and top height from the body box, and both must be set before FitFeet sizes the sole
 * shadows from them. FitFeet stores each foot's centre in the model's space; PlaceFootShadows, run
 * at the end of the fit and again by LateUpdate, turns those centres back into podium space as the
 * model moves. Fit also hands the wood material to the StorePreviewLighting on the parent object.
 */
#include "ui/screens/preview/StorePreviewPodium.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "ui/screens/preview/StorePreviewLighting.h"
#include "ui/screens/preview/StorePreviewShaders.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Visual::RuntimeAssetOwner;
using Platform::Engine::Bounds;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::Material;
using Platform::Render::Mesh;

namespace {

// One vertex more than there are segments: the last repeats the first position, so segment 95 can
// join vertex 95 to 96 without wrapping its index back to the start of the ring.
constexpr int RingVertices = StorePreviewPodium::RingSegments + 1;

float RingAngle(int k) {
    return static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(StorePreviewPodium::RingSegments);
}

// The world yaw of a transform: the heading of its forward axis about the vertical.
float WorldYaw(const Transform& transform) {
    const Vector3 forward = transform.Forward();
    // A forward axis pointing straight up or down has no heading, so it counts as yaw 0 instead of
    // an angle made from rounding noise.
    if (forward.x * forward.x + forward.z * forward.z < 1e-12f) {
        return 0.0f;
    }
    // x comes first because yaw 0 looks along +z: a forward of (1, 0, 0) gives 90 degrees.
    return std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

StorePreviewPodium* StorePreviewPodium::Create(Transform* parent) {
    GameObject* object = GameObject::Create(ObjectName, parent);
    object->SetLayer(PreviewLayer);
    StorePreviewPodium* podium = object->AddComponent<StorePreviewPodium>();
    // The materials must exist before the parts, since each Part call takes one. The wood has its
    // own; the five shadow parts share the other and differ only in the opacity and inner radius
    // baked into their meshes.
    podium->_wood = RuntimeAssetOwner::Own(
        object, std::make_shared<Material>(StorePreviewShaders::Load(StorePreviewShaders::Wood)));
    podium->_wood->SetName("Store podium wood");
    podium->_shadow = RuntimeAssetOwner::Own(
        object, std::make_shared<Material>(StorePreviewShaders::Load(StorePreviewShaders::SoftShadow)));
    podium->_shadow->SetName("Store podium soft shadow");
    podium->_platform = podium->Part("BeveledWood", podium->_wood, WoodMesh());
    podium->_contact = podium->Part("FootContact", podium->_shadow, ShadowMesh(0.21f, 0.0f));
    podium->_ground = podium->Part("GroundShadow", podium->_shadow, ShadowMesh(0.22f, 0.64f));
    podium->_groundContact = podium->Part("BaseContact", podium->_shadow, ShadowMesh(0.32f, 0.85f));
    for (int foot = 0; foot < 2; ++foot) {
        podium->_footShadows[static_cast<size_t>(foot)] =
            podium->Part("SoleContact" + std::to_string(foot), podium->_shadow, ShadowMesh(0.58f, 0.1f));
    }
    return podium;
}

Transform* StorePreviewPodium::Part(const std::string& name, std::shared_ptr<Material> material,
                                    std::shared_ptr<Mesh> mesh) {
    GameObject* object = GameObject::Create(name, &GetTransform());
    object->SetLayer(PreviewLayer);
    // The mesh is registered with the podium's object, not with the new child, so it has the same
    // owner as the materials.
    object->AddComponent<Platform::Render::MeshFilter>()->SetSharedMesh(
        RuntimeAssetOwner::Own(&GetGameObject(), std::move(mesh)));
    auto* renderer = object->AddComponent<Platform::Render::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetRenderingLayerMask(PreviewRenderingLayer);
    renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    return &object->GetTransform();
}

std::shared_ptr<Mesh> StorePreviewPodium::WoodMesh() {
    // Each pair is (radius, height) for a podium of radius 1, running from the centre of the
    // underside, out and up the beveled side, and back to the centre of the top. The top lies at
    // height 0, so placing the part at _top puts the surface exactly there, and the underside ends
    // 0.16 radii lower.
    static constexpr float Profile[][2] = {{0.0f, -0.16f},   {0.94f, -0.16f}, {0.985f, -0.145f}, {1.0f, -0.12f},
                                           {1.0f, -0.035f}, {0.985f, -0.012f}, {0.95f, 0.0f},    {0.0f, 0.0f}};
    constexpr int Rings = static_cast<int>(std::size(Profile));
    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(Rings * RingVertices));
    for (const auto& point : Profile) {
        for (int k = 0; k < RingVertices; ++k) {
            const float angle = RingAngle(k);
            vertices.emplace_back(point[0] * std::cos(angle), point[1], point[0] * std::sin(angle));
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>((Rings - 1) * RingSegments * 6));
    for (int ring = 0; ring + 1 < Rings; ++ring) {
        for (int k = 0; k < RingSegments; ++k) {
            const int a = ring * RingVertices + k;
            // Two triangles fill the quad between this ring and the next. On the top face the
            // rings run inwards, and this order turns that face upwards. Where a ring has radius
            // 0, one of the two collapses to nothing.
            triangles.insert(triangles.end(), {a, a + RingVertices, a + 1, a + 1, a + RingVertices, a + RingVertices + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>("Store podium beveled cylinder");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> StorePreviewPodium::ShadowMesh(float opacity, float innerRadius) {
    // 33 rings give 32 steps, so the last ring lies exactly at radius 1.
    constexpr int Rings = 33;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    vertices.reserve(static_cast<size_t>(Rings * RingVertices));
    colors.reserve(vertices.capacity());
    for (int ring = 0; ring < Rings; ++ring) {
        const float radius = static_cast<float>(ring) / 32.0f;
        // x is 0 up to the inner radius and grows to 1 at the rim. An inner radius of 1 would
        // divide by zero, so from there on the whole disc keeps its full opacity.
        const float x = innerRadius >= 1.0f ? 0.0f : std::clamp((radius - innerRadius) / (1.0f - innerRadius), 0.0f, 1.0f);
        // A smooth step with no visible edge at either end. With opacity 0.21 and inner radius 0,
        // ring 16 has radius 0.5, x = 0.5 and fade = 0.75 - 0.25 = 0.5, so its alpha is 0.105.
        const float fade = 3.0f * x * x - 2.0f * x * x * x;
        for (int k = 0; k < RingVertices; ++k) {
            const float angle = RingAngle(k);
            vertices.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
            colors.emplace_back(0.26f, 0.14f, 0.065f, opacity * (1.0f - fade));
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>((Rings - 1) * RingSegments * 6));
    for (int ring = 0; ring + 1 < Rings; ++ring) {
        for (int k = 0; k < RingSegments; ++k) {
            const int a = ring * RingVertices + k;
            // The order is the reverse of the wood's because these rings run outwards from the
            // centre; the disc still faces up.
            triangles.insert(triangles.end(), {a, a + 1, a + RingVertices, a + 1, a + RingVertices + 1, a + RingVertices});
        }
    }
    auto mesh = std::make_shared<Mesh>("Soft radial contact shadow");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

float StorePreviewPodium::RadiusFor(const Bounds& body) {
    const Vector3 size = body.Size();
    return std::max(0.65f * size.x, 0.38f * size.y);
}

Vector3 StorePreviewPodium::FootShadowScale(float largestX, float largestZ, float radius) {
    // The mesh has radius 1, so these scales are the shadow's half sizes. The limits grow with the
    // podium, and the radius must not be negative or the lower one would exceed the upper, which
    // std::clamp does not allow.
    return {std::clamp(1.5f * largestX, 0.13f * radius, 0.32f * radius), 1.0f,
            std::clamp(1.5f * largestZ, 0.13f * radius, 0.34f * radius)};
}

Bounds StorePreviewPodium::GetBounds() const {
    const Vector3 origin = GetTransform().Position();
    Bounds bounds;
    // With the extents below, the box reaches from 0.015 radii above the top to 0.165 below it,
    // just enclosing wood that is 0.16 radii thick.
    bounds.center = Vector3(origin.x, origin.y + _top - 0.075f * _radius, origin.z);
    bounds.extents = Vector3(1.09f * _radius, 0.09f * _radius, 1.09f * _radius);
    return bounds;
}

void StorePreviewPodium::Fit(const Bounds& body, Transform* model) {
    const float r = RadiusFor(body);
    _radius = r;
    // Stored relative to the podium's own position, a hair below the lowest point of the body so
    // that the soles do not share a plane with the wood.
    _top = body.Min().y - GetTransform().Position().y - 0.006f;
    auto place = [](const Platform::Engine::Handle<Transform>& part, const Vector3& position, const Vector3& scale) {
        if (Transform* t = part.Get()) {
            t->SetLocalPosition(position);
            t->SetLocalScale(scale);
        }
    };
    place(_platform, {0.0f, _top, 0.0f}, {r, r, r});
    place(_contact, {0.08f * r, _top + 0.007f, -0.12f * r}, {0.64f * r, 1.0f, 0.48f * r});
    // The two ground shadows lie just under the wood's underside, at different depths (0.006 and
    // 0.004), so they do not share a plane with it or with each other.
    place(_ground, {0.055f * r, _top - 0.16f * r - 0.006f, -0.025f * r}, {1.2f * r, 1.0f, 1.15f * r});
    place(_groundContact, {0.0f, _top - 0.16f * r - 0.004f, 0.0f}, {1.045f * r, 1.0f, 1.055f * r});
    FitFeet(body, model);
    if (Transform* parent = GetTransform().Parent()) {
        GameObject& stage = parent->GetGameObject();
        StorePreviewLighting* lighting = stage.GetComponent<StorePreviewLighting>();
        // Added on the first fit and reused by later ones, so the stage keeps a single lighting
        // component however often it is fitted.
        if (lighting == nullptr) {
            lighting = stage.AddComponent<StorePreviewLighting>();
        }
        lighting->Fit(model, _wood, _radius, _top);
    }
    if (Transform* contact = _contact.Get()) {
        contact->GetGameObject().SetActive(false);
    }
}

void StorePreviewPodium::FitFeet(const Bounds& body, Transform* model) {
    _fittedModel = model;
    std::vector<Vector3> low;
    if (model != nullptr) {
        // Vertices in the lowest 4.5% of the body's height count as feet: a body 2 high standing
        // at 0 takes those below 0.09.
        const float below = body.Min().y + 0.045f * body.Size().y;
        Mesh baked;
        for (auto* skinned : model->GetGameObject().GetComponentsInChildren<Platform::Render::SkinnedMeshRenderer>()) {
            skinned->BakeMesh(baked, true);
            const Transform& space = skinned->GetTransform();
            for (const Vector3& vertex : baked.Vertices()) {
                const Vector3 world = space.TransformPoint(vertex);
                if (world.y < below) {
                    // The height is tested in the world, where the body box is measured, but the
                    // point is kept in model space so that it stays valid when the turntable
                    // turns.
                    low.push_back(model->InverseTransformPoint(world));
                }
            }
        }
    }
    float meanX = 0.0f;
    for (const Vector3& point : low) {
        meanX += point.x;
    }
    // With no model or no low vertices the mean stays 0 instead of dividing by zero, and both feet
    // end up empty.
    meanX = low.empty() ? 0.0f : meanX / static_cast<float>(low.size());
    std::array<std::vector<Vector3>, 2> feet;
    for (const Vector3& point : low) {
        // The mean x splits left from right. A point exactly on the mean goes to foot 1, so
        // vertices that all share one x give a single shadow.
        feet[point.x < meanX ? 0 : 1].push_back(point);
    }
    for (size_t foot = 0; foot < 2; ++foot) {
        Transform* shadow = _footShadows[foot].Get();
        const std::vector<Vector3>& points = feet[foot];
        if (shadow == nullptr) {
            continue;
        }
        // Set both ways, so a shadow hidden by one fit comes back when a later model has that
        // foot.
        shadow->GetGameObject().SetActive(!points.empty());
        if (points.empty()) {
            continue;
        }
        Vector3 centre;
        for (const Vector3& point : points) {
            centre += point;
        }
        centre /= static_cast<float>(points.size());
        _footCenters[foot] = centre;
        float largestX = 0.0f;
        float largestZ = 0.0f;
        for (const Vector3& point : points) {
            // Measured in world units, so the model's scale counts towards the size of the shadow.
            const Vector3 offset = model->TransformVector(point - centre);
            largestX = std::max(largestX, std::fabs(offset.x));
            largestZ = std::max(largestZ, std::fabs(offset.z));
        }
        shadow->SetLocalScale(FootShadowScale(largestX, largestZ, _radius));
    }
    PlaceFootShadows();
}

void StorePreviewPodium::LateUpdate() {
    // Runs after the updates, so a turn made in this frame already shows in the shadows.
    PlaceFootShadows();
}

void StorePreviewPodium::PlaceFootShadows() {
    Transform* model = _fittedModel.Get();
    // Without a model, or once it is gone, the shadows stay where they were.
    if (model == nullptr) {
        return;
    }
    const Quaternion turn = Quaternion::AngleAxis(WorldYaw(*model), Vector3::Up());
    for (size_t foot = 0; foot < 2; ++foot) {
        Transform* shadow = _footShadows[foot].Get();
        if (shadow == nullptr) {
            continue;
        }
        Vector3 local = GetTransform().InverseTransformPoint(model->TransformPoint(_footCenters[foot]));
        // The foot's own height is dropped: the shadow lies flat just above the wood even if the
        // sole is higher.
        local.y = _top + 0.012f;
        shadow->SetLocalPosition(local);
        shadow->SetLocalRotation(turn);
    }
}

}  // namespace HN::UI::Screens
