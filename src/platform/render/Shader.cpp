/*
 * Holds one process-wide table of shaders by name and one of property ids, both reached through
 * TheRegistry. The first call to it builds the table with the stock shaders, so lookups need no
 * set-up step. Registering a name again swaps the table's entry, and a reset rebuilds the shader
 * table only. Property ids live apart from the shaders: asking for a name's id does not require a
 * shader that declares it.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Platform::Render {
namespace {

using Kind = ShaderPropertyKind;

std::vector<ShaderProperty> PipelineSurface() {
    return {{"_BaseMap", Kind::Texture}, {"_BaseColor", Kind::Color}, {"_Cutoff", Kind::Float},
            {"_Surface", Kind::Float},   {"_Blend", Kind::Float},     {"_Cull", Kind::Float},
            {"_ZWrite", Kind::Float},    {"_SrcBlend", Kind::Float},  {"_DstBlend", Kind::Float},
            {"_MainTex", Kind::Texture}, {"_Color", Kind::Color}};
}

std::vector<ShaderProperty> ClassicSurface() {
    return {{"_MainTex", Kind::Texture}, {"_Color", Kind::Color}};
}

struct Registry {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> propertyIds;
    // Slot 0 is taken from the start, so the first name gets id 1 and id 0 never belongs to a name
    // given to PropertyToId.
    std::vector<std::string> propertyNames{""};
};

void AddStockShaders(Registry& registry) {
    auto add = [&registry](std::string name, std::vector<ShaderProperty> properties, int queue = 2000) {
        // The name is copied here because the next line still needs it as the key.
        auto shader = std::make_shared<Shader>(name, std::move(properties), queue);
        registry.shaders[std::move(name)] = std::move(shader);
    };
    add("Universal Render Pipeline/Unlit", PipelineSurface());
    add("Universal Render Pipeline/Lit", PipelineSurface());
    add("Universal Render Pipeline/Simple Lit", PipelineSurface());
    add("Universal Render Pipeline/Particles/Unlit", PipelineSurface(), 3000);
    add("Particles/Standard Unlit", ClassicSurface(), 3000);
    add("Standard", ClassicSurface());
    add("Unlit/Color", {{"_Color", Kind::Color}});
    add("Unlit/Texture", {{"_MainTex", Kind::Texture}});
    add("Unlit/Transparent", {{"_MainTex", Kind::Texture}}, 3000);
    add("Sprites/Default", ClassicSurface(), 3000);
    add("UI/Default", ClassicSurface(), 3000);
}

Registry& TheRegistry() {
    // Built on the first call, so static initialisers in other files can use the registry whatever
    // order they run in.
    static Registry registry = [] {
        Registry fresh;
        AddStockShaders(fresh);
        return fresh;
    }();
    return registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : _name(std::move(name)), _properties(std::move(properties)), _renderQueue(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const auto& shaders = TheRegistry().shaders;
    const auto found = shaders.find(name);
    return found != shaders.end() ? found->second : nullptr;
}

std::shared_ptr<Shader> Shader::Register(std::string name, std::vector<ShaderProperty> properties, int renderQueue) {
    auto shader = std::make_shared<Shader>(name, std::move(properties), renderQueue);
    // Code that already holds the replaced shader keeps the old object; only later Find calls
    // return the new one.
    TheRegistry().shaders[std::move(name)] = shader;
    return shader;
}

void Shader::ResetRegistry() {
    Registry& registry = TheRegistry();
    // Property ids are left alone, so ids that callers have cached stay valid across a reset.
    registry.shaders.clear();
    AddStockShaders(registry);
}

int Shader::PropertyToId(std::string_view name) {
    Registry& registry = TheRegistry();
    const auto found = registry.propertyIds.find(name);
    if (found != registry.propertyIds.end()) {
        return found->second;
    }
    // The size before the append is the index the name is about to get, so an id doubles as its
    // position in propertyNames. Names must never be removed or reordered.
    const int id = static_cast<int>(registry.propertyNames.size());
    registry.propertyNames.emplace_back(name);
    registry.propertyIds.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    const auto& names = TheRegistry().propertyNames;
    return id > 0 && id < static_cast<int>(names.size()) ? names[id] : std::string();
}

bool Shader::HasProperty(std::string_view name) const {
    // Compares names only, so a property matches whatever its kind.
    return std::any_of(_properties.begin(), _properties.end(),
                       [name](const ShaderProperty& property) { return property.name == name; });
}

}  // namespace Platform::Render
