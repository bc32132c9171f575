/*
 * Draws white rounded rectangles and discs pixel by pixel, with the shape held in alpha, and wraps
 * each texture in a sprite. A request first looks for its key in a shared map; on a miss, signed
 * distances become coverage, coverage becomes alpha, and Finish applies the texture and stores the
 * named sprite under that key. The map shares ownership, so a sprite dropped from it lives on
 * while a caller still holds it.
 */
#include "ui/toolkit/HNUISprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/FormatArg.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace HN::UI {

namespace {

using Platform::Render::Sprite;
using Platform::Render::Texture2D;

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::string DecimalText(float value) {
    return Hobnook::Core::FormatArg(static_cast<double>(value)).DefaultText();
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The 8-bit alpha of a coverage: its integer part of 255ths.
Platform::Engine::Color WhiteWithCoverage(float coverage) {
    // Rounding down makes half coverage 127/255, not 128/255.
    const float alpha = std::floor(Clamp01(coverage) * 255.0f) / 255.0f;
    return {1.0f, 1.0f, 1.0f, alpha};
}

std::shared_ptr<Sprite> Finish(const std::shared_ptr<Texture2D>& texture, const std::string& key, float border) {
    texture->Apply(false, true);
    const float side = static_cast<float>(texture->Width());
    std::shared_ptr<Sprite> sprite = Sprite::Create(texture, Platform::Engine::Rect{0.0f, 0.0f, side, side},
                                                    {0.5f, 0.5f}, 100.0f, {border, border, border, border});
    sprite->SetName(key);
    Cache()[key] = sprite;
    return sprite;
}

}  // namespace

int HNUISprites::PixelRadius(float cornerRadius) {
    const int rounded = static_cast<int>(std::nearbyint(cornerRadius));  // halves to even
    // Zero and negative radii also become 2, so no rounded texture is under 12 pixels a side.
    return rounded < 3 ? 2 : rounded;
}

// Uses the requested radius, not the pixel radius: 3.5 and 4.5 both draw with radius 4 but are
// cached apart.
std::string HNUISprites::RoundedRectKey(float cornerRadius, float borderWidth) {
    return "rr_" + DecimalText(cornerRadius) + "_" + DecimalText(borderWidth);
}

float HNUISprites::SdRoundBox(float px, float py, float w, float h, float r) {
    // Folds the point into one quadrant and measures how far it lies past the corner arc's centre.
    // For (0, 29) in a 58 box with r 25, qx is 25 and qy is -4, so the result is 25 - 25 = 0, on
    // the edge.
    const float qx = std::fabs(px - w / 2.0f) + r - w / 2.0f;
    const float qy = std::fabs(py - h / 2.0f) + r - h / 2.0f;
    const float outside = std::sqrt(std::pow(std::max(qx, 0.0f), 2.0f) + std::pow(std::max(qy, 0.0f), 2.0f));
    return std::min(std::max(qx, qy), 0.0f) + outside - r;
}

float HNUISprites::Coverage(float distance, float borderWidth) {
    if (borderWidth <= 0.0f) {
        return Clamp01(0.5f - distance);
    }
    // The ring's middle lies half a border inside the edge: with width 3, distance -1.5 gives 2,
    // clamped to 1, and distance 0 gives 0.5.
    return Clamp01(borderWidth / 2.0f + 0.5f - std::fabs(distance + borderWidth / 2.0f));
}

std::shared_ptr<Sprite> HNUISprites::RoundedRect(float cornerRadius, float borderWidth) {
    const std::string key = RoundedRectKey(cornerRadius, borderWidth);
    if (const auto cached = Cache().find(key); cached != Cache().end() && cached->second) {
        return cached->second;
    }
    const int r = PixelRadius(cornerRadius);
    // Borders of r + 2 leave 4 pixels in the middle to stretch: for r 25, 58 - 2 * 27 = 4.
    const int size = 2 * r + 8;
    auto texture = std::make_shared<Texture2D>(size, size, Platform::Render::TextureFormat::RGBA32, false);
    texture->SetName(key);
    const float side = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = SdRoundBox(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, side, side,
                                       static_cast<float>(r));
            texture->SetPixel(x, y, WhiteWithCoverage(Coverage(d, borderWidth)));
        }
    }
    return Finish(texture, key, static_cast<float>(r + 2));
}

std::shared_ptr<Sprite> HNUISprites::Circle(int radius) {
    const std::string key = "circle_" + std::to_string(radius);
    if (const auto cached = Cache().find(key); cached != Cache().end() && cached->second) {
        return cached->second;
    }
    // A radius of 0 or less yields one fully transparent pixel instead of an empty texture.
    const int size = std::max(2 * radius, 1);
    auto texture = std::make_shared<Texture2D>(size, size, Platform::Render::TextureFormat::RGBA32, false);
    texture->SetName(key);
    const float centre = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            texture->SetPixel(x, y, WhiteWithCoverage(centre - distance + 0.5f));
        }
    }
    return Finish(texture, key, 0.0f);
}

void HNUISprites::ReleaseCacheReferences() {
    Cache().clear();
}

}  // namespace HN::UI
