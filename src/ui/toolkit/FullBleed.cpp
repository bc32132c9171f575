/*
 * Sets this node's offsets on each late update to the negated offsets of a safe-area node found
 * above it. The source rect is looked up on first need, so a fitter that is missing at first is
 * simply tried again next frame.
 */
#include "ui/toolkit/FullBleed.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/SafeAreaFitter.h"

namespace HN::UI {

void FullBleed::Awake() {
    _rt = GetComponent<Platform::UI::Canvas::RectTransform>();
}

void FullBleed::LateUpdate() {
    Platform::UI::Canvas::RectTransform* own = _rt.Get();
    if (own == nullptr) {
        return;
    }
    if (!_safeArea) {
        Platform::Engine::Transform* parent = GetTransform().Parent();
        SafeAreaFitter* fitter =
            parent != nullptr ? parent->GetGameObject().GetComponentInParent<SafeAreaFitter>(true) : nullptr;
        if (fitter == nullptr) {
            return;
        }
        _safeArea = fitter->GetComponent<Platform::UI::Canvas::RectTransform>();
    }
    Platform::UI::Canvas::RectTransform* safeArea = _safeArea.Get();
    if (safeArea == nullptr) {
        return;
    }
    // A left inset of 40 is an offset min x of 40 there and becomes -40 here.
    own->SetOffsetMin(safeArea->OffsetMin() * -1.0f);
    own->SetOffsetMax(safeArea->OffsetMax() * -1.0f);
}

}  // namespace HN::UI
