#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {

// A picture by resource path (a sprite or a texture); headless, it keeps what
// it would draw.
class Image : public Element {
public:
    std::string TypeName() const override { return "Image"; }

    const std::string& Source() const { return _source; }
    void SetSource(std::string path) { _source = std::move(path); }
    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    // The part of the picture shown, in 0..1 picture coordinates (scrolling backgrounds move it).
    const Engine::Rect& UvRect() const { return _uv; }
    void SetUvRect(const Engine::Rect& uv) { _uv = uv; }
    const Engine::Color& Tint() const { return _tint; }
    void SetTint(const Engine::Color& tint) { _tint = tint; }

    std::optional<std::string> ApplyAttribute(const std::string& key, const std::string& value) override;

private:
    std::string _source;
    ScaleMode _scaleMode = ScaleMode::ScaleToFit;
    Engine::Rect _uv{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Color _tint = Engine::Color::White();
};

}  // namespace Platform::UI::Document
