#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class RectTransform;
}

namespace Hobnook::Ads {

// Sits on a button or label that offers a rewarded ad and reports "ad_offer_shown" once each
// time the offer becomes really visible: available, inside the screen, not clipped away by
// masks and not faded out. Hiding it (or disabling the component, or changing the offer)
// starts a new stretch that is reported again. The test runs after all updates of every
// frame, so it allocates nothing.
//
//     AdOfferExposure::Configure(watchButton.GetGameObject(), "main_menu_free_skin", skinId, canEarn);
class AdOfferExposure : public Platform::Engine::Component {
public:
    // The target's exposure component, added when missing. A new placement or skin is
    // reported afresh.
    static AdOfferExposure* Configure(Platform::Engine::GameObject& target, std::string_view placement,
                                      std::string_view skin, bool available);

    bool IsVisible() const;
    // The smallest screen rectangle round the rect's four world corners. Screen-space canvases
    // put world units on screen pixels, so the camera does not move the points.
    static Platform::Engine::Rect ScreenRect(Platform::UI::Canvas::RectTransform& rect,
                                             const Platform::Engine::Component* camera);
    // Width or height negative when the rectangles do not overlap.
    static Platform::Engine::Rect Intersection(const Platform::Engine::Rect& a,
                                               const Platform::Engine::Rect& b);

    const std::string& Placement() const { return _placement; }
    const std::string& Skin() const { return _skin; }
    bool Available() const { return _available; }
    bool Reported() const { return _reported; }

    void LateUpdate() override;
    void OnDisable() override { _reported = false; }

private:
    // The rect clipped by the screen and every active mask over the object.
    bool ClippedRectIsVisible(Platform::UI::Canvas::RectTransform& rect,
                              const Platform::Engine::Component* camera) const;

    std::string _placement;
    std::string _skin;
    bool _available = false;
    bool _reported = false;
};

}  // namespace Hobnook::Ads
