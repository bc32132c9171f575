#pragma once

#include <array>
#include <string_view>

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// Finds a character model's head bone by name: each preferred name in turn
// over the whole model, so a head-top end bone deep in the tree beats a head.
class HeadBoneSearch {
public:
    static constexpr std::array<std::string_view, 6> PreferredHeadBoneNames{
        "mixamorig_HeadTop_End", "HeadTop_End",    "mixamorig:HeadTop_End",
        "mixamorig_Head",        "mixamorig:Head", "Head"};

    static Platform::Engine::Transform* FindHeadBone(Platform::Engine::Transform* searchRoot);
};

}  // namespace Hobnook::Gameplay::Player
