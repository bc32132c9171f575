#pragma once

#include <map>
#include <memory>
#include <string>

#include "gameplay/player/appearance/CharacterModelTemplate.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Material.h"

namespace Hobnook::Config {

// The heavy parts of one skin, kept apart from the catalog and loaded when a
// skin is shown: its model, idle and run clips and body material. The content
// set-up registers them by resource path; a path that could leave the
// resource folder is refused.
struct CharacterSkinResources {
    CharacterModelTemplate model;
    Platform::Anim::AnimationClipPtr idleClip;
    Platform::Anim::AnimationClipPtr runClip;
    std::shared_ptr<Platform::Render::Material> bodyMaterial;

    static bool Register(const std::string& path, std::shared_ptr<const CharacterSkinResources> resources);
    // None for an empty, refused or unknown path.
    static std::shared_ptr<const CharacterSkinResources> Load(const std::string& path);
    static void ClearRegistry();
};

}  // namespace Hobnook::Config
