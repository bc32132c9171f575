/*
 * Stores and looks up property values by id, with a separate map for floats, colours, vectors and
 * textures. String overloads turn the name into an id first, so both forms reach the same entry.
 * The getters read only what was set on the material and otherwise return a fixed fallback; the
 * shader is asked just for declared properties, its name and its render queue.
 */
#include "platform/render/Material.h"

#include <utility>

namespace Platform::Render {

Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
    if (_shader != nullptr) {
        // The name is copied once, so a later SetShader leaves it unchanged.
        _name = _shader->Name();
    }
}

bool Material::HasProperty(std::string_view name) const {
    if (_shader != nullptr && _shader->HasProperty(name)) {
        return true;
    }
    return HasProperty(Shader::PropertyToId(name));
}

bool Material::HasProperty(int propertyId) const {
    // The shader is asked by name, so the id has to be turned back into one.
    if (_shader != nullptr && _shader->HasProperty(Shader::PropertyName(propertyId))) {
        return true;
    }
    return _floats.count(propertyId) != 0 || _colors.count(propertyId) != 0 || _vectors.count(propertyId) != 0 ||
           _textures.count(propertyId) != 0;
}

float Material::GetFloat(int propertyId) const {
    const auto found = _floats.find(propertyId);
    return found != _floats.end() ? found->second : 0.0f;
}

Color Material::GetColor(int propertyId) const {
    const auto found = _colors.find(propertyId);
    // An unset colour reads as white, so tints multiply to no change.
    return found != _colors.end() ? found->second : Color::White();
}

Vector4 Material::GetVector(int propertyId) const {
    const auto found = _vectors.find(propertyId);
    return found != _vectors.end() ? found->second : Vector4::Zero();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // Creates the slot if needed, with scale one and offset zero, and leaves an existing scale and
    // offset alone.
    _textures[Shader::PropertyToId(name)].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto found = _textures.find(Shader::PropertyToId(name));
    return found != _textures.end() ? found->second.texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    // Setting a scale before any texture creates a slot with a null texture, and HasProperty then
    // answers true.
    _textures[Shader::PropertyToId(name)].scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const auto found = _textures.find(Shader::PropertyToId(name));
    return found != _textures.end() ? found->second.scale : Vector2::One();
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    _textures[Shader::PropertyToId(name)].offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const auto found = _textures.find(Shader::PropertyToId(name));
    return found != _textures.end() ? found->second.offset : Vector2::Zero();
}

std::string Material::MainColorName() const {
    // The shader is asked on every call, so after SetShader the main colour may refer to another
    // property; values stored under the old name are not moved.
    return _shader != nullptr && _shader->HasProperty("_BaseColor") ? "_BaseColor" : "_Color";
}

std::string Material::MainTextureName() const {
    return _shader != nullptr && _shader->HasProperty("_BaseMap") ? "_BaseMap" : "_MainTex";
}

int Material::RenderQueue() const {
    // Zero is a real queue here; any negative value falls back to the shader's queue, or 2000
    // without a shader.
    if (_renderQueue >= 0) {
        return _renderQueue;
    }
    return _shader != nullptr ? _shader->RenderQueue() : 2000;
}

std::string Material::GetTag(const std::string& tag) const {
    const auto found = _tags.find(tag);
    return found != _tags.end() ? found->second : std::string();
}

}  // namespace Platform::Render
