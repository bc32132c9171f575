#pragma once

#include <memory>
#include <string>

namespace Platform::Render {
class Material;
}

namespace Hobnook::Gameplay::Visual {

// The packaged template materials the visuals copy from, by resource path
// ("Shaders/HNOutlineNormal"). The resource loader registers what the package
// holds; a path nobody registered is missing and the visual that needs it
// falls back.
class VisualTemplates {
public:
    static void Register(const std::string& path, std::shared_ptr<const Platform::Render::Material> material);
    static std::shared_ptr<const Platform::Render::Material> Find(const std::string& path);
    static void Clear();
};

}  // namespace Hobnook::Gameplay::Visual
