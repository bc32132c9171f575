#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Render {

enum class ShaderPropertyKind { Float, Int, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
};

// A shader known by name, with the properties it declares. Find knows the
// render pipeline's stock shaders; a project adds its own with Register at
// start-up. Property names map to stable ids (PropertyToId).
class Shader {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue = 2000);

    // None for a name no one registered.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds or replaces a shader of that name.
    static std::shared_ptr<Shader> Register(std::string name, std::vector<ShaderProperty> properties,
                                            int renderQueue = 2000);
    // Back to the stock set (between tests).
    static void ResetRegistry();

    static int PropertyToId(std::string_view name);
    // "" for an id PropertyToId never gave.
    static std::string PropertyName(int id);

    const std::string& Name() const { return _name; }
    const std::vector<ShaderProperty>& Properties() const { return _properties; }
    bool HasProperty(std::string_view name) const;
    int RenderQueue() const { return _renderQueue; }

private:
    std::string _name;
    std::vector<ShaderProperty> _properties;
    int _renderQueue;
};

}  // namespace Platform::Render
