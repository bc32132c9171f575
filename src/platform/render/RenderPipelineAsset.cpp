/*
 * Limits the render scale to its allowed range.
 */
#include "platform/render/RenderPipelineAsset.h"

#include <algorithm>
#include <cmath>

namespace Platform::Render {

void UniversalRenderPipelineAsset::SetRenderScale(float scale) {
    // NaN would pass through std::clamp unchanged, so non-finite values keep the old scale.
    if (std::isfinite(scale)) {
        _renderScale = std::clamp(scale, 0.1f, 2.0f);
    }
}

}  // namespace Platform::Render
