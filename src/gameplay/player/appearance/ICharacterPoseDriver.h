#pragma once

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// What the character model host needs of the animator driver that sits
// beside a model's animator: to learn the model's bind and idle poses.
class ICharacterPoseDriver {
public:
    virtual ~ICharacterPoseDriver() = default;

    virtual void SetSearchRoot(Platform::Engine::Transform* root) = 0;
    // The limb rotations as the model was authored.
    virtual void CaptureBindLimbRests() = 0;
    // Base pose, head bone, bones and idle rest, after the idle pose was sampled.
    virtual void RecapturePoseAnchors() = 0;
    // Starts a wash that was announced for this player before the driver existed.
    virtual void FlushPendingWash() = 0;
};

}  // namespace Hobnook::Gameplay::Player
