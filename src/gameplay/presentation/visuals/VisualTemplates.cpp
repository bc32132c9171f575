/*
 * Keeps a process-wide map from resource path to template material, filled by Register() and
 * emptied by Clear().
 */
#include "gameplay/presentation/visuals/VisualTemplates.h"

#include <map>

#include "platform/render/Material.h"

namespace Hobnook::Gameplay::Visual {

namespace {
// Built on first use, so registering during static initialisation works too.
std::map<std::string, std::shared_ptr<const Platform::Render::Material>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Platform::Render::Material>> registry;
    return registry;
}
}  // namespace

void VisualTemplates::Register(const std::string& path, std::shared_ptr<const Platform::Render::Material> material) {
    // A second registration of the same path replaces the first.
    Registry()[path] = std::move(material);
}

std::shared_ptr<const Platform::Render::Material> VisualTemplates::Find(const std::string& path) {
    // Looks up without operator[], which would add an empty entry for a missing path.
    auto found = Registry().find(path);
    return found != Registry().end() ? found->second : nullptr;
}

void VisualTemplates::Clear() {
    Registry().clear();
}

}  // namespace Hobnook::Gameplay::Visual
