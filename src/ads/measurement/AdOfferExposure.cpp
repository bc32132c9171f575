/*
 * Decides every frame whether an ad offer can really be seen and reports the start of each visible
 * stretch. Configure stores the offer on its object; LateUpdate then asks IsVisible, which goes
 * from plain state checks to canvas groups and finally to clipping geometry. The _reported flag
 * carries the result between frames: it is set with the report and cleared by a hidden frame, a
 * disable or a changed offer.
 */
#include "ads/measurement/AdOfferExposure.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Mask.h"
#include "platform/ui/canvas/RectMask2D.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Screen.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Platform::Engine::Component;
using Platform::Engine::GameObject;
using Platform::Engine::Rect;
using namespace Platform::UI::Canvas;

// A canvas group this faint hides the offer whatever the others say.
constexpr float HiddenAlpha = 0.01f;

// Null at the root, which is what ends the upward walks below.
const GameObject* ParentOf(const GameObject& object) {
    const Platform::Engine::Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

// Starts at the object itself and goes up to the root. Alphas are compared one by one and not
// multiplied, so two nested groups at 0.05 do not hide the offer, though together they leave
// 0.0025.
bool AnyGroupFadesOut(const GameObject& object) {
    for (const GameObject* current = &object; current != nullptr; current = ParentOf(*current)) {
        for (const auto& component : current->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->IsAlive() && group->IsActiveAndEnabled() &&
                group->Alpha() <= HiddenAlpha) {
                return true;
            }
        }
    }
    return false;
}

bool IsActiveMask(const Component& component) {
    if (!component.IsAlive() || !component.IsActiveAndEnabled()) {
        return false;
    }
    return dynamic_cast<const RectMask2D*>(&component) != nullptr ||
           dynamic_cast<const Mask*>(&component) != nullptr;
}

}  // namespace

// A change of availability alone does not clear the flag here; the next LateUpdate does that when
// it finds the offer hidden. Switching it off and on again between two frames therefore starts no
// new stretch.
AdOfferExposure* AdOfferExposure::Configure(GameObject& target, std::string_view placement,
                                            std::string_view skin, bool available) {
    AdOfferExposure* exposure = target.GetComponent<AdOfferExposure>();
    if (exposure == nullptr) {
        exposure = target.AddComponent<AdOfferExposure>();
    }
    // Must come before the assignments below, which would make old and new equal.
    if (exposure->_placement != placement || exposure->_skin != skin) {
        exposure->_reported = false;
    }
    exposure->_placement = std::string(placement);
    exposure->_skin = std::string(skin);
    exposure->_available = available;
    return exposure;
}

Rect AdOfferExposure::ScreenRect(RectTransform& rect, const Component* camera) {
    (void)camera;
    const std::array<Platform::Engine::Vector3, 4> corners = rect.GetWorldCorners();
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Platform::Engine::Vector2 point = RectTransformUtility::WorldToScreenPoint(corners[i]);
        // The first corner seeds all four bounds. Starting from the zeros would stretch a rect
        // spanning x 100 to 300 back to 0.
        xMin = i == 0 ? point.x : std::min(xMin, point.x);
        xMax = i == 0 ? point.x : std::max(xMax, point.x);
        yMin = i == 0 ? point.y : std::min(yMin, point.y);
        yMax = i == 0 ? point.y : std::max(yMax, point.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// For x spans 0 to 100 and 200 to 210, the left edge is 200 and the width 100 - 200 = -100.
// Rectangles that only touch get a width or height of 0, so callers test for more than 0.
Rect AdOfferExposure::Intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.XMin(), b.XMin());
    const float y = std::max(a.YMin(), b.YMin());
    return {x, y, std::min(a.XMax(), b.XMax()) - x, std::min(a.YMax(), b.YMax()) - y};
}

bool AdOfferExposure::ClippedRectIsVisible(RectTransform& rect, const Component* camera) const {
    Rect visible = ScreenRect(rect, camera);
    // Written as a negated "greater than" so that a NaN size is refused as well.
    if (!(visible.width > 0.0f && visible.height > 0.0f)) {
        return false;
    }
    visible = Intersection(visible, Rect(0.0f, 0.0f, Screen::Width(), Screen::Height()));
    // Rect masks and stencil masks both clip to their rect headless, and clipping is the same
    // in any order, so one walk up the hierarchy covers both.
    for (const GameObject* current = &GetGameObject(); current != nullptr; current = ParentOf(*current)) {
        for (const auto& component : current->Components()) {
            // The walk includes the offer's own object, so a mask on the button itself clips it
            // too.
            if (!IsActiveMask(*component)) {
                continue;
            }
            auto* maskRect = current->GetComponent<RectTransform>();
            if (maskRect != nullptr) {
                visible = Intersection(visible, ScreenRect(*maskRect, camera));
            }
        }
    }
    return visible.width > 0.0f && visible.height > 0.0f;
}

// Judges the present state without touching _reported, so it can be called at any time. An empty
// skin is allowed; an empty placement is not.
bool AdOfferExposure::IsVisible() const {
    if (!_available || _placement.empty()) {
        return false;
    }
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return false;
    }
    if (AnyGroupFadesOut(GetGameObject())) {
        return false;
    }
    const Component* camera =
        canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera().Get();
    return ClippedRectIsVisible(*rect, camera);
}

// Frames that are visible, visible, hidden, visible give two reports: one for the first frame and
// one for the last.
void AdOfferExposure::LateUpdate() {
    if (!IsVisible()) {
        _reported = false;
        return;
    }
    if (_reported) {
        return;
    }
    _reported = true;
    Hobnook::Telemetry::AnalyticsEvents::TrackAdOfferShown(_placement, _skin);
}

}  // namespace Hobnook::Ads
