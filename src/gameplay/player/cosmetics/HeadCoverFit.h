#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Player {

class GeneratedAccessoryAttachment;

// Stretches a hat that covers the whole head (helmets, hoods, the mushroom
// cap) to the skin's recorded head size and lifts it a little.
class HeadCoverFit {
public:
    static constexpr float Lift = 0.08f;  // model units, along the socket's up axis

    static bool IsHeadCover(const std::string& hatId);
    // False (item untouched) for another hat, a skin without a head-cover
    // row, or an item without vertices.
    static bool Apply(Platform::Engine::GameObject* item, const std::string& hatId,
                      GeneratedAccessoryAttachment* socket);
    // The per-axis factor that brings a box of half-size extents, under the
    // item's scale and the socket's scale, to the target size.
    static Platform::Engine::Vector3 Factor(const Platform::Engine::Vector3& size,
                                            const Platform::Engine::Vector3& extents,
                                            const Platform::Engine::Vector3& itemScale, float socketScale);
};

}  // namespace Hobnook::Gameplay::Player
