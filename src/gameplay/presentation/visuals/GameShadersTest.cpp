/*
 * Checks the registry before and after the game's shaders are added: which properties they carry,
 * which render queue they use and that a second registration does not lengthen the lists.
 */
#include "gameplay/presentation/visuals/GameShaders.h"

#include <gtest/gtest.h>

#include "platform/render/Shader.h"

namespace Hobnook::Gameplay::Visual {
namespace {

using Platform::Render::Shader;

TEST(GameShaders, TheGameAddsItsShadersOnTopOfTheStockSet) {
    // The registry is shared by the whole process, so the test resets it here and again at the end
    // to stay independent of other tests.
    Shader::ResetRegistry();
    EXPECT_FALSE(GameShaders::IsRegistered()) << "the render layer knows no game shader";
    GameShaders::Register();
    ASSERT_TRUE(GameShaders::IsRegistered());

    const auto character = Shader::Find(GameShaders::CharacterUnlit);
    for (const char* property :
         {"_BaseMap", "_BaseColor", "_StageShadow", "_StageOrigin", "_OutlineColor", "_OutlineWidth"}) {
        EXPECT_TRUE(character->HasProperty(property)) << property;
        EXPECT_TRUE(Shader::Find(GameShaders::CharacterOutline)->HasProperty(property)) << property;
    }
    EXPECT_EQ(character->RenderQueue(), 2000);
    const auto arrow = Shader::Find(GameShaders::TutorialArrowOverlay);
    EXPECT_EQ(arrow->RenderQueue(), 3000);
    EXPECT_TRUE(arrow->HasProperty("_BaseColor"));
    // The arrow takes only the pipeline's surface, so an outline property must not turn up on it.
    EXPECT_FALSE(arrow->HasProperty("_OutlineWidth"));

    GameShaders::Register();
    EXPECT_EQ(Shader::Find(GameShaders::CharacterUnlit)->Properties().size(), character->Properties().size())
        << "registering again replaces, it does not add twice";
    Shader::ResetRegistry();
}

}  // namespace
}  // namespace Hobnook::Gameplay::Visual
