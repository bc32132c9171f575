/*
 * Builds small bone trees in a live engine runtime and checks which bone gets the hold point, at
 * which local offset, and that a repeated resolve returns the same point. Model makes each tree
 * and a table of cases drives ResolveHoldPoint over it; the last checks cover a missing head, a
 * null root, an empty name and a caller's own offset.
 */
#include "gameplay/player/PlayerHoldPointResolve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

// Builds a chain of bones under a fresh model root; each name is the child of the previous.
Transform* Model(const std::vector<std::string>& chain, const std::vector<std::string>& siblings = {}) {
    Transform* root = &GameObject::Create("Model")->GetTransform();
    Transform* parent = root;
    for (const std::string& name : chain) {
        parent = &GameObject::Create(name, parent)->GetTransform();
    }
    for (const std::string& name : siblings) {
        // Siblings hang directly off the root and come after the chain, so a "Head" here is
        // shallower than a bone at the chain's end.
        GameObject::Create(name, root);
    }
    return root;
}

TEST(PlayerHoldPointResolve, TheHeadTopEndBoneWinsAndTheOffsetFollowsTheBone) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    struct Case {
        std::vector<std::string> chain;
        std::vector<std::string> siblings;
        std::string bone;
        Vector3 offset;
    };
    // The third case puts a plain "Head" right under the root and still expects the deeper
    // head-top end bone: the preferred name decides, not the depth.
    const Case cases[] = {
        {{"Hips", "Spine", "mixamorig:Head", "HeadTop_End"}, {}, "HeadTop_End", Vector3(0.0f, 0.02f, -0.11f)},
        {{"Hips", "Head"}, {}, "Head", Vector3::Zero()},
        {{"Hips", "Spine", "Spine1", "mixamorig_HeadTop_End"}, {"Head"}, "mixamorig_HeadTop_End",
         Vector3(0.0f, 0.02f, -0.11f)},
        {{"Hips", "mixamorig_Head"}, {"mixamorig:Head"}, "mixamorig_Head", Vector3::Zero()},
    };
    for (const Case& c : cases) {
        Transform* root = Model(c.chain, c.siblings);
        Transform* point = PlayerHoldPointResolve::ResolveHoldPoint(root);
        ASSERT_NE(point, nullptr) << c.bone;
        EXPECT_EQ(point->GetGameObject().Name(), PlayerHoldPointResolve::HoldOffsetName);
        EXPECT_EQ(point->Parent()->GetGameObject().Name(), c.bone);
        EXPECT_EQ(point->LocalPosition(), c.offset) << c.bone;
        EXPECT_EQ(PlayerHoldPointResolve::ResolveHoldPoint(root), point) << "the second resolve reuses the point";
        // A count of 1 shows that the second resolve added no duplicate child.
        EXPECT_EQ(point->Parent()->ChildCount(), 1);
    }
    EXPECT_EQ(PlayerHoldPointResolve::ResolveHoldPoint(Model({"Hips", "Spine"})), nullptr) << "no head";
    EXPECT_EQ(PlayerHoldPointResolve::ResolveHoldPoint(nullptr), nullptr);
    EXPECT_EQ(PlayerHoldPointResolve::FindByExactName(Model({"Head"}), ""), nullptr);
    // The caller's offset replaces the zero offset that a "Head" bone would otherwise get.
    Transform* custom = PlayerHoldPointResolve::ResolveHoldPoint(Model({"Head"}), Vector3(0.0f, 0.5f, 0.0f));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->LocalPosition(), Vector3(0.0f, 0.5f, 0.0f));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
