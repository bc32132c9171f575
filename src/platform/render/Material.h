#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace Platform::Render {

using Platform::Engine::Color;
using Platform::Engine::Vector2;
using Platform::Engine::Vector4;

// A shader with values for its properties, keywords, a render queue and tags.
// Values are kept by property id; a property the shader does not declare can
// still be set and read back (HasProperty answers for the shader and for what
// was set). The main colour and texture are "_BaseColor"/"_BaseMap" when the
// shader declares those, else "_Color"/"_MainTex".
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of other's shader and values, named like it.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }
    // Neither saved nor shown in tools; only recorded.
    bool HideAndDontSave() const { return _hideAndDontSave; }
    void SetHideAndDontSave(bool hidden) { _hideAndDontSave = hidden; }

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int propertyId) const;

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToId(name), value); }
    void SetFloat(int propertyId, float value) { _floats[propertyId] = value; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToId(name)); }
    float GetFloat(int propertyId) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToId(name), value); }
    void SetColor(int propertyId, const Color& value) { _colors[propertyId] = value; }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToId(name)); }
    Color GetColor(int propertyId) const;

    void SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToId(name), value); }
    void SetVector(int propertyId, const Vector4& value) { _vectors[propertyId] = value; }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToId(name)); }
    Vector4 GetVector(int propertyId) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;

    Color MainColor() const { return GetColor(MainColorName()); }
    void SetMainColor(const Color& color) { SetColor(MainColorName(), color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTextureName()); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTextureName(), std::move(texture)); }
    std::string MainColorName() const;
    std::string MainTextureName() const;

    void EnableKeyword(std::string keyword) { _keywords.insert(std::move(keyword)); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return _keywords; }

    // -1 means the shader's queue.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    void SetOverrideTag(const std::string& tag, std::string value) { _tags[tag] = std::move(value); }
    // "" when the tag was never set.
    std::string GetTag(const std::string& tag) const;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale = Vector2::One();
        Vector2 offset;
    };

    std::string _name;
    std::shared_ptr<Shader> _shader;
    bool _hideAndDontSave = false;
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::map<int, Vector4> _vectors;
    std::map<int, TextureSlot> _textures;
    std::set<std::string> _keywords;
    int _renderQueue = -1;
    std::map<std::string, std::string> _tags;
};

}  // namespace Platform::Render
