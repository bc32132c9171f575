#include "ui/screens/maps/editor/MapEditorFlowLifetime.h"

namespace HN::UI::Screens {

std::int32_t MapEditorFlowLifetime::TryBeginPublish() {
    if (_disposed || _isPublishing) {
        return 0;
    }
    _isPublishing = true;
    return ++_generation;
}

bool MapEditorFlowLifetime::TryFinish(std::int32_t generation) {
    if (!IsCurrent(generation)) {
        return false;
    }
    _isPublishing = false;
    ++_generation;
    return true;
}

bool MapEditorFlowLifetime::IsCurrent(std::int32_t generation) const {
    return !_disposed && generation > 0 && _isPublishing && generation == _generation;
}

void MapEditorFlowLifetime::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    _isPublishing = false;
    ++_generation;
}

}  // namespace HN::UI::Screens
