/*
 * Checks the axis choice and the placement of sink parts on a small hierarchy built by hand. The
 * yaw table covers the choice itself, and the second test runs a whole layout at the template's
 * yaw and then converts one plate slot at yaw 0, so both mirrorings are exercised.
 */
#include "gameplay/kitchen/SinkVisualLayout.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;

TEST(SinkVisualLayout, TheFacingDecidesWhichPortedAxisFlips) {
    // 45 and -135 are ties and count as true, while 44 and 136 lie one degree past a tie; 270 has
    // to wrap to -90 first.
    const std::pair<float, bool> cases[] = {{90.0f, true}, {-90.0f, true},  {270.0f, true}, {45.0f, true},
                                            {0.0f, false}, {180.0f, false}, {44.0f, false}, {-135.0f, true},
                                            {136.0f, false}};
    for (const auto& [yaw, negateX] : cases) {
        EXPECT_EQ(SinkVisualLayout::UsesNegateLocalX(yaw), negateX) << "yaw " << yaw;
    }
    EXPECT_EQ(SinkVisualLayout::GodotLocalToScene(Vector3(1.0f, 2.0f, 3.0f), 90.0f), Vector3(-1.0f, 2.0f, 3.0f));
    EXPECT_EQ(SinkVisualLayout::GodotLocalToScene(Vector3(1.0f, 2.0f, 3.0f), 0.0f), Vector3(1.0f, 2.0f, -3.0f));
}

TEST(SinkVisualLayout, PartsOfTheModelArePlacedAndMissingOnesSkipped) {
    Platform::Engine::Runtime runtime;
    Platform::Engine::GameObject* root = Platform::Engine::GameObject::Create("Sink");
    Platform::Engine::GameObject* model = Platform::Engine::GameObject::Create("Model", &root->GetTransform());
    // Differs from the searched name in case and has a suffix, and it sits one level deeper, so it
    // takes the loose search to find it.
    Platform::Engine::GameObject* table = Platform::Engine::GameObject::Create("KitchenTable_Sink_Large_01", &model->GetTransform());
    Platform::Engine::GameObject* rack = Platform::Engine::GameObject::Create("DishRack", &model->GetTransform());
    Platform::Engine::GameObject* holder = Platform::Engine::GameObject::Create("Holder", &root->GetTransform());
    // Starts at scale 2 to show that the layout resets it to one.
    holder->GetTransform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));

    SinkVisualLayout::ApplyToSinkRoot(&root->GetTransform(), SinkVisualLayout::TemplateDefaultYaw);
    EXPECT_EQ(table->GetTransform().LocalPosition(), Vector3(-0.773227f, 0.0f, 0.0f)) << "found loosely, any case";
    EXPECT_EQ(rack->GetTransform().Parent(), &root->GetTransform()) << "moved directly under the root";
    EXPECT_EQ(rack->GetTransform().LocalPosition(), Vector3(-1.41473f, 1.17783f, -0.115973f));
    EXPECT_EQ(holder->GetTransform().LocalPosition(), Vector3(-1.72713f, 0.976177f, 0.0f));
    EXPECT_EQ(holder->GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    // A null root must simply return.
    SinkVisualLayout::ApplyToSinkRoot(nullptr, 0.0f);

    // At yaw 0 z is mirrored, so the slot's -0.13346 becomes positive; the identity parent leaves
    // the rest of the offset unchanged.
    const SinkVisualLayout::LocalPose slot = SinkVisualLayout::PlateSlotToScene(
        SinkVisualLayout::DirtySlots()[1], 0.0f, Platform::Engine::Quaternion::Identity());
    EXPECT_EQ(slot.position, Vector3(0.0f, 0.0f, 0.13346f));
    EXPECT_EQ(slot.scale, Vector3(0.8f, 0.8f, 0.8f));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
