#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Feel {

// What a player's animator driver shows with its hands.
enum class FeelActionKind : std::uint8_t { None = 0, Chop = 1, Wash = 2 };

// The part of a player's animator driver that the effects layer drives: the
// chop and wash visuals. The players' own driver derives from it.
class FeelAnimatorDriver : public Platform::Engine::Component {
public:
    virtual FeelActionKind CurrentAction() const = 0;
    virtual void PlayChop(Platform::Engine::Transform* cuttingSurface, Platform::Engine::Transform* ingredient,
                          bool finalSwing) = 0;
    // Does nothing while a chop shows or a wash already runs.
    virtual void PlayWash() = 0;
    virtual void StopAction() = 0;
    // Ends the action only when it is the wash.
    virtual void StopWash() = 0;
    // The network object id of its player when that player is alive and spawned, else -1.
    virtual int SpawnedPlayerObjectId() const = 0;
};

}  // namespace Hobnook::Gameplay::Feel
