/*
 * Holds pipeline settings as plain values under a common base that carries the name and the save
 * flag. Code that knows only the base can still duplicate an asset through Clone, which the
 * derived class answers with its own type.
 */
#pragma once

#include <memory>
#include <string>

namespace Platform::Render {

// A render pipeline's settings asset. The game only reads, copies and installs them.
class RenderPipelineAsset {
public:
    explicit RenderPipelineAsset(std::string name) : _name(std::move(name)) {}
    // Virtual because assets are held and destroyed through pointers to the base.
    virtual ~RenderPipelineAsset() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool HideAndDontSave() const { return _hideAndDontSave; }
    void SetHideAndDontSave(bool hidden) { _hideAndDontSave = hidden; }

    // An independent copy of the same kind.
    virtual std::shared_ptr<RenderPipelineAsset> Clone() const = 0;

private:
    std::string _name;
    bool _hideAndDontSave = false;
};

// The universal pipeline's asset: render scale and shadow settings.
class UniversalRenderPipelineAsset : public RenderPipelineAsset {
public:
    explicit UniversalRenderPipelineAsset(std::string name) : RenderPipelineAsset(std::move(name)) {}

    float RenderScale() const { return _renderScale; }
    void SetRenderScale(float scale);  // clamped to 0.1..2
    float ShadowDistance() const { return _shadowDistance; }
    // The comparison is false for NaN as well, so NaN and negative distances both become 0.
    void SetShadowDistance(float distance) { _shadowDistance = distance > 0.0f ? distance : 0.0f; }
    int MainLightShadowmapResolution() const { return _mainLightShadowmapResolution; }
    void SetMainLightShadowmapResolution(int texels) { _mainLightShadowmapResolution = texels; }
    int AdditionalLightsShadowmapResolution() const { return _additionalLightsShadowmapResolution; }
    void SetAdditionalLightsShadowmapResolution(int texels) { _additionalLightsShadowmapResolution = texels; }

    std::shared_ptr<RenderPipelineAsset> Clone() const override {
        // The copy constructor carries over the base's name and hide flag along with the four
        // settings here. They are all values, so later changes to either asset do not reach the
        // other.
        return std::make_shared<UniversalRenderPipelineAsset>(*this);
    }

private:
    float _renderScale = 1.0f;
    float _shadowDistance = 50.0f;
    int _mainLightShadowmapResolution = 2048;
    int _additionalLightsShadowmapResolution = 512;
};

}  // namespace Platform::Render
